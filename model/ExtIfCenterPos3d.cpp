/*
 * Answers geometric questions about an object's box: where a point on its faces or edges lies,
 * which face is turned towards the viewer, and which plane belongs to that face or to a chosen
 * axis. Points are built relative to the placement's pivot and then, on request, carried into the
 * world by scale, rotation and world centre. The facing search finds the corner nearest the viewer
 * and compares just the three faces that meet there, using a fixed table of neighbours and face
 * codes.
 */
#include "model/ExtIfCenterPos3d.h"

#include "framework/Searcher.h"
#include "model/Object3dUtils.h"
#include "model/SceneUtils.h"
#include "render/mesh/GeometryMath.h"

#include <QtMath>

namespace {

// The three faces that meet at each box corner (in CornerOnCube's order): the neighbours A,
// B and C along the box edges, and the faces spanned by (A, B), (B, C) and (C, A). Each
// pair's cross product from the corner is that face's outward normal.
struct CornerFaces
{
    int neighbours[3];
    int faces[3];
};

// The order inside a row matters, as swapping two neighbours would turn the normals inwards. In
// row 0 the corners 1 and 3 span face 6, which is why rows 0 to 3 all list 6.
constexpr CornerFaces kCornerFaces[8] = {
    {{1, 3, 4}, {6, 2, 4}},
    {{2, 0, 5}, {6, 4, 1}},
    {{3, 1, 6}, {6, 1, 3}},
    {{0, 2, 7}, {6, 3, 2}},
    {{5, 0, 7}, {4, 2, 5}},
    {{6, 1, 4}, {1, 4, 5}},
    {{7, 2, 5}, {3, 1, 5}},
    {{4, 3, 6}, {2, 3, 5}},
};

// Face 3 gives 1 << 2 = 0x04, which is BoxMinX. The range test keeps the shift valid and lets code
// 0 mean no face.
int faceFlag(int face)
{
    return face >= 1 && face <= 6 ? 1 << (face - 1) : 0;
}

} // namespace

ExtIfCenterPos3d::ExtIfCenterPos3d(ExtObject *object)
    : m_geometries(object, SearchNormal)
    , m_transfer(object, SearchNormal)
{}

ExtIfCenterPos3d::~ExtIfCenterPos3d() = default;

bool ExtIfCenterPos3d::isValid() const
{
    return m_geometries.isValid() && m_transfer.isValid();
}

QVector3D ExtIfCenterPos3d::pointOnBox(int boxFlags, bool toWorld) const
{
    if (!isValid())
        return QVector3D(0, 0, 0);
    const CornerOnCube &box = m_geometries->cornerOnCube();
    const QVector3D center = m_transfer->center();
    // Both ends are measured from the pivot, which need not be the middle of the box. For a box
    // from (0, 0, 0) to (4, 2, 6) with pivot (2, 1, 0), low is (-2, -1, 0) and high is (2, 1, 6),
    // so BoxMaxX | BoxMaxZ gives (2, 0, 6).
    const QVector3D low = box.minimum() - center;
    const QVector3D high = box.maximum() - center;

    QVector3D point(0, 0, 0);
    // An axis without a flag stays at 0, the pivot's own coordinate. The order of these tests
    // decides conflicts: with both flags of an axis set, the minimum wins for Y and Z and the
    // maximum for X.
    if (boxFlags & BoxMaxY)
        point.setY(high.y());
    if (boxFlags & BoxMinY)
        point.setY(low.y());
    if (boxFlags & BoxMinX)
        point.setX(low.x());
    if (boxFlags & BoxMaxX)
        point.setX(high.x());
    if (boxFlags & BoxMaxZ)
        point.setZ(high.z());
    if (boxFlags & BoxMinZ)
        point.setZ(low.z());
    if (!toWorld)
        return point;

    const QVector3D worldCenter = m_transfer->worldCenter();
    const QVector3D scale = m_transfer->scale();
    const QQuaternion rotation = m_transfer->rotation();
    return GeometryMath::transformPoint(point, &worldCenter, &scale, &rotation, nullptr);
}

QVector3D ExtIfCenterPos3d::pointOnBoxByFaces(int face, int grabbedFace, bool toWorld) const
{
    // Face 1 with grabbed face 4 combines BoxMaxY with the flag of face 3, BoxMinX, and so gives
    // the middle of an edge as seen from the pivot: X and Y are moved, Z is not.
    return pointOnBox(faceFlag(face) | faceFlag(oppositeFace(grabbedFace)), toWorld);
}

int ExtIfCenterPos3d::oppositeFace(int face)
{
    if (face < 1 || face > 6)
        return face;
    // The codes form the pairs 1-2, 3-4 and 5-6, so an odd code goes up by one and an even code
    // down by one.
    return face % 2 == 1 ? face + 1 : face - 1;
}

int findFacingFacePlane(ExtObject *object,
                        const QMatrix4x4 &viewMatrix,
                        QVector3D &planeNormal,
                        double &planeDistance,
                        bool restricted,
                        const QMatrix4x4 *parentMatrix)
{
    if (!object)
        return Object3dUtils::O3DOperateUndef;
    const ExtIfBase<ExtPrGeometries3d> geometries(object, SearchNormal);
    const ExtIfBase<ExtPrTransfer3d> transfer(object, SearchNormal);
    if (!geometries.isValid() || !transfer.isValid())
        return Object3dUtils::O3DOperateUndef;

    const QVector3D worldCenter = transfer->worldCenter();
    const QVector3D scale = transfer->scale();
    const QQuaternion rotation = transfer->rotation();
    const QVector<QVector3D> relative = geometries->cornerOnCube().cornersRelativeTo(
        transfer->center());

    // Unscaled, so that each face's normal comes out along the face's own axis.
    const QMatrix4x4 turned
        = GeometryMath::buildTransformMatrix(&worldCenter, nullptr, &rotation, parentMatrix);
    QVector<QVector3D> corners;
    int nearest = 0;
    float nearestDepth = 0;
    // The index of a corner also picks its row in kCornerFaces, so cornersRelativeTo must give the
    // eight corners in the table's order. On equal depths the first corner stays.
    for (int i = 0; i < relative.size(); ++i) {
        corners.append(turned.map(relative.at(i)));
        const float depth = viewMatrix.map(corners.last()).z();
        if (i == 0 || depth < nearestDepth) {
            nearest = i;
            nearestDepth = depth;
        }
    }
    // Depth grows away from the viewer, so -Z in view space points back at them. Mapping it as a
    // point gives a direction only because the view matrix is a pure rotation; a translation in it
    // would be added to the result.
    const QVector3D towardsViewer = viewMatrix.inverted().map(QVector3D(0, 0, -1));

    const CornerFaces &meeting = kCornerFaces[nearest];
    const QVector3D &corner = corners.at(nearest);
    int face = Object3dUtils::O3DOperateUndef;
    QVector3D faceNormal;
    QVector3D sideNormal;
    // The face whose normal makes the smallest angle with the direction to the viewer wins.
    // Comparisons with a NaN angle fail, so the face can stay undefined, and the function then
    // returns before it writes the outputs.
    float bestAngle = float(M_PI);
    for (int k = 0; k < 3; ++k) {
        const QVector3D first = corners.at(meeting.neighbours[k]) - corner;
        const QVector3D second = corners.at(meeting.neighbours[(k + 1) % 3]) - corner;
        const QVector3D normal = QVector3D::crossProduct(first, second);
        const float angle = GeometryMath::angleBetweenVectors3d(normal, towardsViewer);
        if (angle < bestAngle) {
            bestAngle = angle;
            face = meeting.faces[k];
            faceNormal = normal;
        }
        // Kept apart from the winner because the restricted answer for any side view uses the
        // front or back normal, even when another side face had the smaller angle.
        if (meeting.faces[k] == Object3dUtils::O3DOperateFront
            || meeting.faces[k] == Object3dUtils::O3DOperateBack) {
            sideNormal = normal;
        }
    }
    if (face == Object3dUtils::O3DOperateUndef)
        return face;

    if (restricted) {
        const bool fromAboveOrBelow = face == Object3dUtils::O3DOperateBottom
                                      || face == Object3dUtils::O3DOperateTop;
        planeNormal = fromAboveOrBelow ? faceNormal : sideNormal;
        planeDistance = 0;
        // The real face is folded into two codes here: bottom is reported as top, and every side
        // as front.
        return fromAboveOrBelow ? Object3dUtils::O3DOperateTop : Object3dUtils::O3DOperateFront;
    }

    // The scale left out of the corners above is applied here, since the plane has to pass through
    // the corner where the scaled box really has it.
    const QVector3D placed = GeometryMath::transformPoint(relative.at(nearest),
                                                          &worldCenter,
                                                          &scale,
                                                          &rotation,
                                                          parentMatrix);
    GeometryMath::planeFromNormalAndPoint(faceNormal, placed, planeNormal, planeDistance);
    return face;
}

void dominantAxisPlane(int axis,
                       const QVector3D &point,
                       QVector3D &planeNormal,
                       double &planeDistance)
{
    // The distance is the point's coordinate along a unit normal: for the point (3, 4, 5) the XZ
    // case gives normal (0, 1, 0) and distance 4. The default case overwrites the outputs too, so
    // no earlier plane remains in them.
    switch (axis) {
    case SceneUtils::S3dvCtxXY:
        planeNormal = QVector3D(0, 0, 1);
        planeDistance = point.z();
        break;
    case SceneUtils::S3dvCtxXZ:
        planeNormal = QVector3D(0, 1, 0);
        planeDistance = point.y();
        break;
    case SceneUtils::S3dvCtxYZ:
        planeNormal = QVector3D(1, 0, 0);
        planeDistance = point.x();
        break;
    default:
        planeNormal = QVector3D(0, 0, 0);
        planeDistance = 0;
        break;
    }
}
