#pragma once

#include <QObject>

// The holder of the two modes of the scale screen's tool bar, which QML reads by the type
// name; it is never instantiated.
class ScaleTracerMode : public QObject
{
    Q_OBJECT

public:
    enum ToolButton {
        ScaleMode = 0,
        SlideMode = 1,
    };
    Q_ENUM(ToolButton)
};
