#include "render/mesh/BuiltinMeshModels.h"

#include "render/mesh/GeometryTriangleStrip.h"

#include <QColor>
#include <QPointF>

#include <algorithm>

namespace {

const QColor kLightGrey(192, 192, 192);

using Face = QVector<QVector3D>;

// Builds a model from closed convex pieces for one triangle strip. Each face is a planar
// convex polygon of 3, 4 or 6 vertices with its own vertices and unit normal (flat shading);
// its winding is turned so that the normal points away from the centre of its piece, which
// makes every face of a convex piece face outwards. Every face becomes one strip piece whose
// first and last index are repeated, so the pieces stay apart and each starts on an even
// position of the strip: a triangle as k, k, k, k+1, k+2, k+2, a quad as k, k, k+1, k+3, k+2,
// k+2 and a hexagon as k, k, k+1, ..., k+5, k+5.
class PieceStrip
{
public:
    void addPiece(const QVector<Face> &faces)
    {
        QVector3D centre;
        int count = 0;
        for (const Face &face : faces) {
            for (const QVector3D &point : face)
                centre += point;
            count += face.size();
        }
        centre /= count;
        for (const Face &face : faces)
            addFace(face, centre);
    }

    std::unique_ptr<GeometryInterface> build() const
    {
        return std::make_unique<GeometryTriangleStrip>(m_positions,
                                                       m_normals,
                                                       m_indices,
                                                       kLightGrey,
                                                       QVector3D(0, 0, 0),
                                                       QVector3D(1, 1, 1),
                                                       QQuaternion());
    }

private:
    static QVector3D newellNormal(const Face &face)
    {
        QVector3D normal;
        for (int i = 0; i < face.size(); ++i) {
            const QVector3D &a = face.at(i);
            const QVector3D &b = face.at((i + 1) % face.size());
            normal += QVector3D((a.y() - b.y()) * (a.z() + b.z()),
                                (a.z() - b.z()) * (a.x() + b.x()),
                                (a.x() - b.x()) * (a.y() + b.y()));
        }
        return normal;
    }

    void addFace(Face face, const QVector3D &pieceCentre)
    {
        QVector3D centroid;
        for (const QVector3D &point : face)
            centroid += point;
        centroid /= face.size();
        QVector3D normal = newellNormal(face);
        if (QVector3D::dotProduct(normal, centroid - pieceCentre) < 0) {
            std::reverse(face.begin(), face.end());
            normal = -normal;
        }
        normal.normalize();

        // The stored order makes the strip's triangles wind counter-clockwise.
        const int k = m_positions.size();
        QVector<int> order;
        switch (face.size()) {
        case 3:
            order = {0, 1, 2};
            m_indices << k << k << k << k + 1 << k + 2 << k + 2;
            break;
        case 4:
            order = {0, 3, 2, 1};
            m_indices << k << k << k + 1 << k + 3 << k + 2 << k + 2;
            break;
        case 6:
            order = {1, 0, 2, 5, 3, 4};
            m_indices << k << k;
            for (int i = 1; i <= 5; ++i)
                m_indices << k + i;
            m_indices << k + 5;
            break;
        default:
            Q_ASSERT_X(false, "PieceStrip", "faces have 3, 4 or 6 vertices");
            return;
        }
        for (const int i : order) {
            m_positions << face.at(i);
            m_normals << normal;
        }
    }

    QVector<QVector3D> m_positions;
    QVector<QVector3D> m_normals;
    QVector<quint16> m_indices;
};

// How the end caps of a prism are split into strip faces.
enum class CapFaces { QuadsAndTriangle, Hexagon };

Face capFace(const Face &polygon, int first, int count)
{
    Face face = {polygon.at(0)};
    for (int i = first; i < first + count - 1; ++i)
        face << polygon.at(i);
    return face;
}

// A convex polygon as a fan of quads from its first vertex, with a triangle when one is left.
QVector<Face> splitCap(const Face &polygon, CapFaces style)
{
    if (style == CapFaces::Hexagon && polygon.size() == 6)
        return {polygon};
    QVector<Face> faces;
    int i = 1;
    for (; i + 2 < polygon.size(); i += 2)
        faces << capFace(polygon, i, 4);
    if (i + 1 < polygon.size())
        faces << capFace(polygon, i, 3);
    return faces;
}

// The convex polygon moved along the extrusion vector, closed by both caps.
QVector<Face> prism(const Face &polygon, const QVector3D &extrusion, CapFaces style)
{
    Face shifted;
    for (const QVector3D &point : polygon)
        shifted << point + extrusion;
    QVector<Face> faces = splitCap(polygon, style) + splitCap(shifted, style);
    for (int i = 0; i < polygon.size(); ++i) {
        const int j = (i + 1) % polygon.size();
        faces << Face{polygon.at(i), polygon.at(j), shifted.at(j), shifted.at(i)};
    }
    return faces;
}

// A profile in the y-z plane, extruded across x.
QVector<Face> prismAcrossX(const QVector<QPointF> &profile, float x0, float x1, CapFaces style)
{
    Face polygon;
    for (const QPointF &point : profile)
        polygon << QVector3D(x0, point.x(), point.y());
    return prism(polygon, QVector3D(x1 - x0, 0, 0), style);
}

// A profile in the x-y plane, extruded upwards.
QVector<Face> prismUpwards(const QVector<QPointF> &profile, float z0, float z1, CapFaces style)
{
    Face polygon;
    for (const QPointF &point : profile)
        polygon << QVector3D(point.x(), point.y(), z0);
    return prism(polygon, QVector3D(0, 0, z1 - z0), style);
}

Face horizontalRect(const QRectF &rect, float z)
{
    return {QVector3D(rect.left(), rect.top(), z),
            QVector3D(rect.right(), rect.top(), z),
            QVector3D(rect.right(), rect.bottom(), z),
            QVector3D(rect.left(), rect.bottom(), z)};
}

// Two horizontal rectangles, x and y as in QRectF (x from left to right, y from top to
// bottom), joined by their corresponding edges. The side faces are planar because the
// matching edges are parallel.
QVector<Face> frustum(const QRectF &bottom, float z0, const QRectF &top, float z1)
{
    const Face low = horizontalRect(bottom, z0);
    const Face high = horizontalRect(top, z1);
    QVector<Face> faces = {low, high};
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        faces << Face{low.at(i), low.at(j), high.at(j), high.at(i)};
    }
    return faces;
}

QRectF spanXY(float x0, float x1, float y0, float y1)
{
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

// A person's outer box and the sizes of its pieces. The torso spans the depth (x), the arms
// the width (y), legs and head the height.
struct PersonShape
{
    QVector3D minimum; // back, right side, soles
    QVector3D maximum; // front, left side, top of the head
    // Heights as fractions of the whole height.
    float crotch = 0.47f;
    float shoulder = 0.83f;
    float armBottom = 0.42f;
    // Metres.
    float torsoHalfWidth = 0;
    float legOffset = 0;
    float legHalfWidthTop = 0;
    float legHalfWidthBottom = 0;
    float legHalfDepthBottom = 0;
    float armHalfDepth = 0;
    float headRadius = 0;
    // The child's strip starts with the head, so its index list differs from the adults'.
    bool headFirst = false;
};

std::unique_ptr<GeometryInterface> buildPerson(const PersonShape &s)
{
    const float xBack = s.minimum.x();
    const float xFront = s.maximum.x();
    const float zFloor = s.minimum.z();
    const float zTop = s.maximum.z();
    const float height = zTop - zFloor;
    const float zCrotch = zFloor + s.crotch * height;
    const float zShoulder = zFloor + s.shoulder * height;
    const float zArm = zFloor + s.armBottom * height;
    const float xMid = 0.5f * (xBack + xFront);
    const float halfDepth = 0.5f * (xFront - xBack);
    const float w = s.torsoHalfWidth;

    QVector<QVector<Face>> pieces;
    for (const float side : {-1.0f, 1.0f}) {
        const float y = side * s.legOffset;
        pieces << frustum(spanXY(xMid - s.legHalfDepthBottom,
                                 xMid + s.legHalfDepthBottom,
                                 y - s.legHalfWidthBottom,
                                 y + s.legHalfWidthBottom),
                          zFloor,
                          spanXY(xMid - 0.8f * halfDepth,
                                 xMid + 0.8f * halfDepth,
                                 y - s.legHalfWidthTop,
                                 y + s.legHalfWidthTop),
                          zCrotch);
    }
    // A flat chest and back; the sides run to an edge.
    const QVector<QPointF> torso = {{xFront, -0.6f * w},
                                    {xFront, 0.6f * w},
                                    {xMid, w},
                                    {xBack, 0.6f * w},
                                    {xBack, -0.6f * w},
                                    {xMid, -w}};
    pieces << prismUpwards(torso, zCrotch - 0.02f * height, zShoulder, CapFaces::QuadsAndTriangle);
    const QRectF rightArm = spanXY(xMid - s.armHalfDepth, xMid + s.armHalfDepth, s.minimum.y(), -w);
    const QRectF leftArm = spanXY(xMid - s.armHalfDepth, xMid + s.armHalfDepth, w, s.maximum.y());
    pieces << frustum(rightArm, zArm, rightArm, zShoulder - 0.01f * height)
           << frustum(leftArm, zArm, leftArm, zShoulder - 0.01f * height);

    QVector<QPointF> head;
    for (const QPointF &corner : QVector<QPointF>{{1, 0},
                                                  {0.5, 0.866},
                                                  {-0.5, 0.866},
                                                  {-1, 0},
                                                  {-0.5, -0.866},
                                                  {0.5, -0.866}}) {
        head << QPointF(xMid + s.headRadius * corner.x(), s.headRadius * corner.y());
    }
    const QVector<Face> headPiece = prismUpwards(head, zShoulder, zTop, CapFaces::Hexagon);
    if (s.headFirst)
        pieces.prepend(headPiece);
    else
        pieces << headPiece;

    PieceStrip strip;
    for (const QVector<Face> &piece : pieces)
        strip.addPiece(piece);
    return strip.build();
}

} // namespace

std::unique_ptr<GeometryInterface> buildSedanBodyMesh()
{
    PieceStrip strip;
    // Lower body with a sloping nose, the cabin on top, a lip on the trunk lid.
    strip.addPiece(prismAcrossX({{-2.3275, 0.1886},
                                 {2.3288, 0.1886},
                                 {2.3288, 0.60},
                                 {1.95, 0.80},
                                 {-2.3275, 0.80}},
                                -0.91f,
                                0.91f,
                                CapFaces::QuadsAndTriangle));
    strip.addPiece(frustum(spanXY(-0.84f, 0.84f, -1.55f, 1.05f),
                           0.80f,
                           spanXY(-0.72f, 0.72f, -0.95f, 0.25f),
                           1.3906f));
    strip.addPiece(prismAcrossX({{-2.3275, 0.80}, {-1.85, 0.80}, {-2.3275, 0.88}},
                                -0.88f,
                                0.88f,
                                CapFaces::QuadsAndTriangle));
    return strip.build();
}

std::unique_ptr<GeometryInterface> buildTruckBodyMesh()
{
    PieceStrip strip;
    // Cargo box behind a cab with a sloping front.
    strip.addPiece(frustum(spanXY(-0.8975f, 0.8975f, -3.2741f, 0.85f),
                           0.3768f,
                           spanXY(-0.8975f, 0.8975f, -3.2741f, 0.85f),
                           2.9622f));
    strip.addPiece(frustum(spanXY(-0.86f, 0.86f, 0.95f, 2.6526f),
                           0.3768f,
                           spanXY(-0.86f, 0.86f, 0.95f, 2.20f),
                           2.35f));
    return strip.build();
}

std::unique_ptr<GeometryInterface> buildHumanMesh()
{
    PersonShape s;
    s.minimum = QVector3D(-0.1094f, -0.2896f, 0.0006f);
    s.maximum = QVector3D(0.1081f, 0.289f, 1.4703f);
    s.torsoHalfWidth = 0.2f;
    s.legOffset = 0.09f;
    s.legHalfWidthTop = 0.085f;
    s.legHalfWidthBottom = 0.06f;
    s.legHalfDepthBottom = 0.06f;
    s.armHalfDepth = 0.045f;
    s.headRadius = 0.1f;
    return buildPerson(s);
}

std::unique_ptr<GeometryInterface> buildWomanMesh()
{
    PersonShape s;
    s.minimum = QVector3D(-0.1058f, -0.2788f, 0.0006f);
    s.maximum = QVector3D(0.1038f, 0.2788f, 1.3703f);
    s.armBottom = 0.43f;
    s.torsoHalfWidth = 0.19f;
    s.legOffset = 0.085f;
    s.legHalfWidthTop = 0.095f;
    s.legHalfWidthBottom = 0.05f;
    s.legHalfDepthBottom = 0.05f;
    s.armHalfDepth = 0.04f;
    s.headRadius = 0.095f;
    return buildPerson(s);
}

std::unique_ptr<GeometryInterface> buildChildMesh()
{
    PersonShape s;
    s.minimum = QVector3D(-0.0797f, -0.1906f, 0);
    s.maximum = QVector3D(0.08f, 0.1906f, 1.035f);
    s.crotch = 0.42f;
    s.shoulder = 0.78f;
    s.torsoHalfWidth = 0.13f;
    s.legOffset = 0.06f;
    s.legHalfWidthTop = 0.058f;
    s.legHalfWidthBottom = 0.042f;
    s.legHalfDepthBottom = 0.045f;
    s.armHalfDepth = 0.03f;
    s.headRadius = 0.075f;
    s.headFirst = true;
    return buildPerson(s);
}
