/*
 * Places one named mesh in an object's frame, colours it and keeps the box around it. The
 * constructors fetch the mesh from the collection and the destructor hands it back there. Drawing
 * reads the transform, colour and mesh without changing the part, while a transform change must be
 * followed by a new box.
 */
#include "render/mesh/Geometry3d.h"

#include "render/mesh/GeometryCollection.h"
#include "render/mesh/GeometryMath.h"
#include "render/mesh/GpuMaxTextureSize.h"
#include "render/mesh/ShaderProgramInterface.h"
#include "render/mesh/TextureImage.h"

#include <QUrl>

Geometry3d::Geometry3d(const QString &geometryName, const QColor &color)
    : Transfer3dCenter(nullptr, nullptr, nullptr, QVector3D(0, 0, 0))
    , m_geometryName(geometryName)
    , m_partColor(color)
    , m_mesh(GeometryCollection::instance()->meshForPart(geometryName))
{
    updateCornerOnCube();
}

Geometry3d::Geometry3d(const Geometry3d &other)
    : Transfer3dCenter(other)
    , m_geometryName(other.m_geometryName)
    , m_partColor(other.m_partColor)
    , m_colorOverridable(other.m_colorOverridable)
    , m_mesh(GeometryCollection::instance()->meshForPart(other.m_geometryName))
    , m_cornerOnCube(other.m_cornerOnCube)
{
    // The same pointer means a shared mesh, which has the texture already.
    if (m_mesh && other.m_mesh && m_mesh != other.m_mesh)
        m_mesh->setTextureImage(other.m_mesh->textureImage());
}

Geometry3d::~Geometry3d()
{
    // This runs before m_mesh drops its own reference, so the release list keeps the mesh alive
    // past the part.
    GeometryCollection::instance()->releaseMesh(m_mesh);
}

void Geometry3d::draw(ShaderProgramInterface *program)
{
    draw(program, nullptr);
}

void Geometry3d::draw(ShaderProgramInterface *program, const QColor *overrideColor)
{
    if (!program || !m_mesh)
        return;
    const QColor color = overrideColor && m_colorOverridable ? QColor(overrideColor->red(),
                                                                      overrideColor->green(),
                                                                      overrideColor->blue(),
                                                                      m_partColor.alpha())
                                                             : m_partColor;
    // A plain mesh of a colour that this pass does not draw costs nothing more.
    if (m_mesh->textureImage().isNull() && !program->drawsColorInThisPass(color))
        return;
    // The early returns stand before this push; one placed between push and pop would leave the
    // transform active for later draws.
    program->pushModelTransform(worldCenterRef(), scaleRef(), rotationRef());
    program->setColor(color);
    m_mesh->draw(program);
    program->popModelTransform();
}

void Geometry3d::setColor(const QColor *color)
{
    if (!m_colorOverridable)
        return;
    if (color)
        m_partColor = QColor(color->red(), color->green(), color->blue(), m_partColor.alpha());
    else if (m_mesh)
        m_partColor = m_mesh->defaultColor();
}

void Geometry3d::setTransform(const QVector3D *position,
                              const QVector3D *scale,
                              const QQuaternion *rotation)
{
    setWorldCenterScaleRotation(position, scale, rotation);
    // The box is computed from the stored transform, so this must come after the transform is set.
    updateCornerOnCube();
}

bool Geometry3d::setTextureFromUrl(const QUrl &file)
{
    if (!m_mesh)
        return false;
    const std::unique_ptr<QImage> image = loadTextureImage(file, gpuMaxTextureSize());
    if (!image)
        return false;
    // The image goes to the mesh, not to the part, so it also concerns other parts holding the
    // same mesh.
    return m_mesh->setTextureImage(*image);
}

QMatrix4x4 Geometry3d::partMatrix() const
{
    return GeometryMath::buildTransformMatrix(&worldCenterRef(),
                                              &scaleRef(),
                                              &rotationRef(),
                                              nullptr);
}

void Geometry3d::updateCornerOnCube()
{
    // Extending only grows a box, so without the reset the old placement would stay inside it. A
    // unit cube turned 45 degrees about z gets a box about 1.414 wide in x and y.
    m_cornerOnCube.reset();
    if (m_mesh)
        m_cornerOnCube.extendByTransformed(m_mesh->boundingCube(), partMatrix());
}
