#include "render/mesh/GeometryTriangles.h"

#include "render/mesh/GeometryGl.h"
#include "render/mesh/GeometryMath.h"
#include "render/mesh/GpuMaxTextureSize.h"
#include "render/mesh/ShaderProgramInterface.h"
#include "render/mesh/TextureImage.h"

#include <algorithm>

namespace {

constexpr int kPlainFloatsPerVertex = 6;
constexpr int kTexturedFloatsPerVertex = 8;
// 16-bit indices address at most this many vertices.
constexpr int kMaxVertexCount = 65536;
// A stand-in whose shape stays this close to the mesh's on screen cannot be told from it:
// with four samples a pixel, an edge moves across at most one sample.
constexpr float kMaxPixelDeviation = 0.25f;

bool isAcceptable(const QVector<QVector3D> &positions,
                  const QVector<QVector3D> &normals,
                  const QVector<QVector2D> *texcoords,
                  const QVector<quint16> &indices)
{
    const int count = positions.size();
    // Refusing an empty index list here is also what allows the result of max_element to be
    // dereferenced below.
    if (count == 0 || indices.isEmpty() || count > kMaxVertexCount)
        return false;
    if (normals.size() != count || (texcoords && texcoords->size() != count))
        return false;
    // An index past the vertices would make the GPU read outside the vertex buffer.
    return *std::max_element(indices.cbegin(), indices.cend()) < count;
}

} // namespace

GeometryTriangles::GeometryTriangles(const QVector<QVector3D> &positions,
                                     const QVector<QVector3D> &normals,
                                     const QVector<quint16> &indices,
                                     const QColor &color,
                                     const QVector3D &translate,
                                     const QVector3D &scale,
                                     const QQuaternion &rotation)
    : GeometryInterface(color)
    , m_textured(false)
    , m_textureDirty(false)
{
    build(positions, normals, nullptr, indices, translate, scale, rotation);
}

GeometryTriangles::GeometryTriangles(const QVector<QVector3D> &positions,
                                     const QVector<QVector3D> &normals,
                                     const QVector<QVector2D> &texcoords,
                                     const QVector<quint16> &indices,
                                     const QImage &image,
                                     const QColor &color,
                                     const QVector3D &translate,
                                     const QVector3D &scale,
                                     const QQuaternion &rotation)
    : GeometryInterface(color)
    , m_textured(true)
    , m_textureDirty(true)
{
    // build sizes its rows by m_textured, so texcoords must be passed exactly when that flag is
    // true; otherwise vertexCount would divide by the wrong row length.
    build(positions, normals, &texcoords, indices, translate, scale, rotation);
    if (!m_vertexData.isEmpty() && !image.isNull())
        fitTextureImage(image, gpuMaxTextureSize(), &m_textureImage);
}

// The copy starts without a GL side, so a textured one is marked dirty even when the source has
// already uploaded its image.
GeometryTriangles::GeometryTriangles(const GeometryTriangles &other)
    : GeometryInterface(other.defaultColor())
    , m_textured(other.m_textured)
    , m_textureDirty(other.m_textured)
    , m_textureImage(other.m_textureImage)
    , m_vertexData(other.m_vertexData)
    , m_indices(other.m_indices)
{
    const CornerOnCube box = other.boundingCube();
    if (!box.isEmpty()) {
        extendLocalBox(box.minimum());
        extendLocalBox(box.maximum());
    }
    for (const CoarserLevel &level : other.m_coarser)
        m_coarser.push_back(
            CoarserLevel{std::make_unique<GeometryTriangles>(*level.mesh), level.deviation});
}

GeometryTriangles::~GeometryTriangles() = default;

const QImage &GeometryTriangles::textureImage() const
{
    return m_textureImage;
}

bool GeometryTriangles::setTextureImage(const QImage &image)
{
    if (!m_textured)
        return true;
    // Fitting into a local image keeps the present image and its dirty flag untouched when the new
    // one is refused.
    QImage fitted;
    if (!fitTextureImage(image, gpuMaxTextureSize(), &fitted))
        return false;
    m_textureImage = fitted;
    m_textureDirty = true;
    return true;
}

void GeometryTriangles::addCoarserLevel(std::unique_ptr<GeometryTriangles> mesh, float deviation)
{
    // Written as a negated comparison so that NaN is refused along with negative values; a NaN
    // would break the ordering that levelFor relies on.
    if (!mesh || mesh->m_textured || !(deviation >= 0.0f))
        return;
    // Inserting before the first smaller deviation keeps the list descending; of two equal
    // deviations the one added earlier stays in front and is the one chosen.
    const auto at = std::find_if(m_coarser.begin(),
                                 m_coarser.end(),
                                 [deviation](const CoarserLevel &level) {
                                     return level.deviation < deviation;
                                 });
    m_coarser.insert(at, CoarserLevel{std::move(mesh), deviation});
}

const GeometryTriangles *GeometryTriangles::levelFor(float pixelsPerUnit) const
{
    return const_cast<GeometryTriangles *>(this)->levelFor(pixelsPerUnit);
}

// The first match is the coarsest that will do. With deviations 0.5 and 0.1 at 2 pixels per unit,
// the products are 1.0 and 0.2, so the second is drawn; at 3 pixels per unit 0.3 fails too and the
// mesh itself is used.
GeometryTriangles *GeometryTriangles::levelFor(float pixelsPerUnit)
{
    for (const CoarserLevel &level : m_coarser) {
        if (level.deviation * pixelsPerUnit <= kMaxPixelDeviation)
            return level.mesh.get();
    }
    return this;
}

void GeometryTriangles::draw(ShaderProgramInterface *program)
{
    if (!program || (!m_textured && !program->drawsUntexturedInThisPass()))
        return;
    const ShaderProgramInterface::ScreenExtent extent = program->screenExtent(boundingCube());
    if (!extent.inView)
        return;
    levelFor(extent.pixelsPerUnit)->drawOwn(program);
}

void GeometryTriangles::drawOwn(ShaderProgramInterface *program)
{
    // Made once per mesh and only when that mesh is drawn, so unused levels hold no GL side; if
    // make returns null, the next draw tries again.
    if (!m_gl)
        m_gl = GeometryGl::make();
    if (m_gl)
        m_gl->draw(*this, program);
}

GLenum GeometryTriangles::primitiveMode() const
{
    return GL_TRIANGLES;
}

int GeometryTriangles::floatsPerVertex() const
{
    return m_textured ? kTexturedFloatsPerVertex : kPlainFloatsPerVertex;
}

int GeometryTriangles::vertexCount() const
{
    // A textured mesh with 24 floats has 24 / 8 = 3 vertices; a refused mesh gives 0.
    return m_vertexData.size() / floatsPerVertex();
}

void GeometryTriangles::build(const QVector<QVector3D> &positions,
                              const QVector<QVector3D> &normals,
                              const QVector<QVector2D> *texcoords,
                              const QVector<quint16> &indices,
                              const QVector3D &translate,
                              const QVector3D &scale,
                              const QQuaternion &rotation)
{
    if (!isAcceptable(positions, normals, texcoords, indices))
        return;

    // Normals are only turned: the shader normalises them, and scaling must not reach them.
    const QMatrix4x4 model
        = GeometryMath::buildTransformMatrix(&translate, &scale, &rotation, nullptr);
    const QMatrix4x4 turn = GeometryMath::buildTransformMatrix(nullptr, nullptr, &rotation, nullptr);
    m_vertexData.reserve(positions.size() * floatsPerVertex());
    for (int i = 0; i < positions.size(); ++i) {
        const QVector3D p = model.map(positions.at(i));
        const QVector3D n = turn.mapVector(normals.at(i));
        // The box grows by the transformed point, so it lies in the same space as the stored
        // vertices.
        extendLocalBox(p);
        m_vertexData << p.x() << p.y() << p.z() << n.x() << n.y() << n.z();
        if (texcoords)
            m_vertexData << texcoords->at(i).x() << texcoords->at(i).y();
    }
    m_indices = indices;
}
