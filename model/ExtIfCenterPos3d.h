#pragma once

#include "framework/ExtIfBase.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrTransfer3d.h"

#include <QMatrix4x4>
#include <QVector3D>

// Points on the box of an object's geometries (its CornerOnCube, in the object's frame),
// relative to the pivot of its placement or in world coordinates. A short-lived value made on
// the GUI thread for one question; an object without geometries or placement gives an invalid
// value whose points are all (0, 0, 0).
class ExtIfCenterPos3d
{
public:
    // Box flags, one per Object3dUtils::Object3dCenter face: bit (code - 1).
    enum BoxFlag {
        BoxMaxY = 0x01,
        BoxMinY = 0x02,
        BoxMinX = 0x04,
        BoxMaxX = 0x08,
        BoxMaxZ = 0x10,
        BoxMinZ = 0x20,
    };

    // Binds with the normal search.
    explicit ExtIfCenterPos3d(ExtObject *object);
    virtual ~ExtIfCenterPos3d();

    bool isValid() const;

    // The pivot with each flagged coordinate moved onto its face of the box; a later flag of
    // the same axis wins. In world coordinates the placement's pivot, scale and rotation
    // apply.
    QVector3D pointOnBox(int boxFlags, bool toWorld) const;
    // pointOnBox with the face and the face opposite the grabbed one (Object3dCenter codes;
    // 0 and codes above 6 add nothing), so (0, 0) gives the pivot.
    QVector3D pointOnBoxByFaces(int face, int grabbedFace, bool toWorld) const;

    // The face code across the box from the given one; codes outside 1 to 6 stay.
    static int oppositeFace(int face);

private:
    ExtIfBase<ExtPrGeometries3d> m_geometries;
    ExtIfBase<ExtPrTransfer3d> m_transfer;
};

// The face of the object's box turned most towards the viewer, as an
// Object3dUtils::Object3dOperate code, with the plane of that face (normal not of unit
// length). The view matrix is the view's rotation matrix, whose depth grows away from the
// viewer. Restricted, the answer is only 6 (seen from above or below) or 1 (from a side) with
// a plane through the world origin. 8, with the outputs left alone, when the object is null or
// lacks geometries or placement.
int findFacingFacePlane(ExtObject *object,
                        const QMatrix4x4 &viewMatrix,
                        QVector3D &planeNormal,
                        double &planeDistance,
                        bool restricted,
                        const QMatrix4x4 *parentMatrix = nullptr);

// The world plane facing a SceneUtils::S3dvCtx axis through the point; any other code gives a
// zero normal and distance 0.
void dominantAxisPlane(int axis,
                       const QVector3D &point,
                       QVector3D &planeNormal,
                       double &planeDistance);
