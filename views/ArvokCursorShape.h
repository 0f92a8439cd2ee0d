#pragma once

#include <QObject>

// The holder of the ids of the program's own cursor images, which QML reads by the type
// name; it is never instantiated. Ids up to START are Qt's cursor shapes.
class ArvokCursorShape : public QObject
{
    Q_OBJECT

public:
    enum CursorShape {
        START = 10000,
        AddObject = 10001,
        Operation = 10002,
        HandOpen = 10003,
        Rotation = 10004,
        ScaleSetting = 10005,
        HandClose = 10006,
        RotatingOperation = 10007,
        ScalingOperation = 10008,
        MoveOperation = 10009,
    };
    Q_ENUM(CursorShape)
};
