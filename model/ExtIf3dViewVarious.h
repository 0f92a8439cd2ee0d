#pragma once

#include "framework/ExtIfBase.h"
#include "model/ExtPr3dView.h"

#include <QQuaternion>
#include <QSize>
#include <QVector3D>

// Sets up a 3D view in one call: the orbiting overview of the floor, or the view through a
// placed camera. Made on the stack, bound to the view's object, for one call; GUI thread only.
//
// Every operation returns false on an unbound handle, and when the view refuses the values
// (see ExtPr3dView); a refused camera view leaves the view as it was.
class ExtIf3dViewVarious : public ExtIfBase<ExtPr3dView>
{
public:
    explicit ExtIf3dViewVarious(ExtObject *viewObject);

    // The stored word, 0 on an unbound handle.
    int setViewFlags(int flags);
    bool setViewportSize(const QSize &size);
    bool setPerspective(bool perspective);
    // The eye stands at centre + rotation * (0, 0, distance), up is rotation * (0, 1, 0).
    bool setOrbitView(double fovy,
                      const QVector3D &center,
                      double distance,
                      const QQuaternion &rotation,
                      double aspect,
                      double nearPlane,
                      double farPlane);
    // Degrees. The eye is at the position, looking along the direction, tilted down by the
    // depression; viewAngle is the horizontal angle, spread over the viewport's width (16:9
    // when a side is not positive; the view then keeps its own viewport). Past 90 degrees a
    // camera without auto-flip shows its picture upside down.
    bool setCameraView(const QSize &viewport,
                       float depression,
                       bool autoFlip,
                       const QVector3D &position,
                       float direction,
                       float viewAngle);
};
