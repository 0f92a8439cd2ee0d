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

    // A face of an object's box as a place for a point on it; bit (code - 1) of the box
    // flags moves a point onto that face. Codes 1 and 2 lie across y, 3 and 4 across x, 5 and
    // 6 across z.
    enum Object3dCenter {
        O3DCenterDefault = 0,
        O3DCenterBack = 1,
        O3DCenterFront = 2,
        O3DCenterLeft = 3,
        O3DCenterRight = 4,
        O3DCenterTop = 5,
        O3DCenterBottom = 6,
        O3DCenterCount = 7,
        O3DCenterUndef = 8,
        O3DCenterNonCenter = 9,
    };
    Q_ENUM(Object3dCenter)

    // A face of an object's box as the one turned to the viewer. Front and back, left and
    // right, top and bottom are swapped against Object3dCenter.
    enum Object3dOperate {
        O3DOperateDefault = 0,
        O3DOperateFront = 1,
        O3DOperateBack = 2,
        O3DOperateRight = 3,
        O3DOperateLeft = 4,
        O3DOperateBottom = 5,
        O3DOperateTop = 6,
        O3DOperateCount = 7,
        O3DOperateUndef = 8,
        O3DOperateNonOperation = 9,
    };
    Q_ENUM(Object3dOperate)
};
