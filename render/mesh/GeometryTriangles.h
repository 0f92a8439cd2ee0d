#pragma once

#include "render/mesh/GeometryInterface.h"

#include <QQuaternion>
#include <QVector2D>
#include <QVector3D>
#include <QVector>

#include <memory>
#include <vector>

class GeometryGl;

// A mesh of indexed triangles. Per vertex the data holds x, y, z, nx, ny, nz and, in the
// textured kind, u, v. The arrays are taken only when positions and indices are not empty,
// the per-vertex lists have one entry per position and every index names a vertex; otherwise
// the mesh stays empty and draws nothing.
//
// The GL side (GeometryGl) is made at the first draw; it uploads the texture image at the next
// draw after each setTextureImage.
class GeometryTriangles : public GeometryInterface
{
    Q_OBJECT

public:
    GeometryTriangles(const QVector<QVector3D> &positions,
                      const QVector<QVector3D> &normals,
                      const QVector<quint16> &indices,
                      const QColor &color,
                      const QVector3D &translate,
                      const QVector3D &scale,
                      const QQuaternion &rotation);
    // The image is fitted into the GPU's limit; a null image leaves the mesh untextured until
    // setTextureImage gives it one.
    GeometryTriangles(const QVector<QVector3D> &positions,
                      const QVector<QVector3D> &normals,
                      const QVector<QVector2D> &texcoords,
                      const QVector<quint16> &indices,
                      const QImage &image,
                      const QColor &color,
                      const QVector3D &translate,
                      const QVector3D &scale,
                      const QQuaternion &rotation);
    // The same mesh data (shared until either side changes it) without the GL side.
    explicit GeometryTriangles(const GeometryTriangles &other);
    ~GeometryTriangles() override;

    const QImage &textureImage() const override;
    // A plain mesh ignores the image and says true. A textured one fits it into the GPU's
    // limit and marks it for upload at the next draw.
    bool setTextureImage(const QImage &image) override;
    void draw(ShaderProgramInterface *program) override;
    virtual GLenum primitiveMode() const;

    // A coarser stand-in for this mesh, drawn instead of it wherever its shape comes within a
    // quarter of a pixel of this one's on screen: deviation is the farthest any point of the
    // stand-in lies from this mesh's surface, in model units. Stand-ins are plain meshes of
    // their own; they draw with this mesh's box, colour and pass.
    void addCoarserLevel(std::unique_ptr<GeometryTriangles> mesh, float deviation);
    // The mesh drawn for a view in which one model unit spans pixelsPerUnit pixels.
    const GeometryTriangles *levelFor(float pixelsPerUnit) const;

    bool isTextured() const { return m_textured; }
    bool isTextureDirty() const { return m_textureDirty; }
    // The GL side has taken the present image.
    void markTextureUploaded() { m_textureDirty = false; }
    GeometryGl *gl() const { return m_gl.get(); } // null until the first draw
    int floatsPerVertex() const;
    int vertexCount() const;
    const QVector<float> &vertexData() const { return m_vertexData; }
    const QVector<quint16> &indices() const { return m_indices; }

private:
    struct CoarserLevel
    {
        std::unique_ptr<GeometryTriangles> mesh;
        float deviation;
    };

    GeometryTriangles *levelFor(float pixelsPerUnit);
    void drawOwn(ShaderProgramInterface *program);
    void build(const QVector<QVector3D> &positions,
               const QVector<QVector3D> &normals,
               const QVector<QVector2D> *texcoords,
               const QVector<quint16> &indices,
               const QVector3D &translate,
               const QVector3D &scale,
               const QQuaternion &rotation);

    bool m_textured;
    bool m_textureDirty;
    QImage m_textureImage;
    QVector<float> m_vertexData;
    QVector<quint16> m_indices;
    std::unique_ptr<GeometryGl> m_gl;
    // Coarsest first.
    std::vector<CoarserLevel> m_coarser;
};
