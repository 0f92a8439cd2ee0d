#pragma once

#include <QObject>

// The holder of the view-level enums that QML reads by the type name; it is never
// instantiated.
class SceneUtils : public QObject
{
    Q_OBJECT

public:
    // The world plane that faces the viewer most: the one whose normal is closest to the
    // line of sight.
    enum S3dvCtx {
        S3dvCtxXY = 0,
        S3dvCtxXZ = 1,
        S3dvCtxYZ = 2,
    };
    Q_ENUM(S3dvCtx)
};
