#pragma once

#include <QObject>

// The holder of the object-level enums that QML reads by the type name; it is never
// instantiated.
class Object3dUtils : public QObject
{
    Q_OBJECT

public:
    // The selection state of a placed object. An object reports exactly one of the values
    // 1 to 16, the current object 4100; the masks and the operation bits serve queries.
    enum Object3dState {
        O3DStateUndef = 0,
        O3DStateBasic = 1,
        O3DStateChoice = 2,
        O3DStateActive = 4,
        O3DStateInactive = 8,
        O3DStateHidden = 16,
        O3DStateMaskWoHidden = 15,
        O3DStateMaskAll = 31,
        O3DStateMask = 4095,
        O3DStateOpOperate = 4096,
        O3DStateOperatedActive = 4100,
        O3DStateOpSelectable = 8192,
        O3DStateOpMask = 61440,
    };
    Q_ENUM(Object3dState)
};
