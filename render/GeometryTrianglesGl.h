#pragma once

#include "render/GeometryBufferPool.h"
#include "render/mesh/GeometryGl.h"

#include <QImage>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QSize>

#include <functional>

class QOpenGLContext;
class QOpenGLContextGroup;

// The GL side of a GeometryTriangles mesh. A plain mesh takes a range of its share group's
// buffer pool, so that consecutive plain draws need no new vertex arrays; a textured one has a
// vertex and an index buffer of its own with static usage and one texture without mipmaps.
// Made at the mesh's first draw in the context then current; drawing in a context of another
// share group makes them anew there.
//
// The destructor deletes its own names, and gives its pool range back, only while a context of
// their share group is current; otherwise it leaves the names to that group, which deletes
// them with its last context, and gives back only the pool's bookkeeping.
class GeometryTrianglesGl : public GeometryGl, protected QOpenGLFunctions
{
public:
    // One upload of level 0 of the bound texture; returns the GL error it caused.
    using TextureUpload = std::function<GLenum(const QImage &image, GLint internalFormat)>;

    GeometryTrianglesGl();
    ~GeometryTrianglesGl() override;

    static std::unique_ptr<GeometryGl> make();

    void draw(GeometryTriangles &mesh, ShaderProgramInterface *program) override;

    bool isCreated() const { return m_created; }
    // The buffer that holds the mesh's vertices: a page of the pool for a plain mesh.
    GLuint vertexBuffer() const { return m_textured ? m_vertexBuffer : m_range.vertexBuffer; }
    GLuint textureId() const { return m_textureId; }
    // The size the texture went up at; invalid while no upload succeeded.
    QSize uploadedTextureSize() const { return m_uploadedSize; }

    // Tries compressed, then uncompressed, then uncompressed at 0.75 of the size after each
    // failure until both sides are below 1000. False when no try took; the size of the one
    // that did goes to uploadedSize.
    static bool uploadWithFallbacks(const QImage &image,
                                    const TextureUpload &upload,
                                    QSize *uploadedSize);

    // The triangles of a strip as a list, in strip order and with the strip's winding, leaving
    // out the zero-area joins between pieces (those that repeat an index): the software
    // rasteriser pays for every triangle it is handed, joins included.
    static QVector<quint16> stripAsTriangles(const QVector<quint16> &strip);

private:
    void initializeGl(GeometryTriangles &mesh, ShaderProgramInterface *program);
    void uploadBuffers(const GeometryTriangles &mesh);
    bool uploadTexture(const QImage &image, ShaderProgramInterface *program);
    void drawFromPool(ShaderProgramInterface *program);
    // Points a float attribute at the bound vertex buffer.
    void pointAttribute(int location, int floats, int stride, int firstFloat);
    void drawTextured(GeometryTriangles &mesh, ShaderProgramInterface *program);
    void forget();
    void deleteNames();

    // The functions are those of one context, which may go while its group stays.
    QPointer<QOpenGLContext> m_functionsContext;
    QPointer<QOpenGLContextGroup> m_shareGroup;
    std::weak_ptr<GeometryBufferPool> m_pool;
    GeometryBufferPool::Range m_range;
    bool m_created = false;
    bool m_textured = false;
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    GLuint m_textureId = 0;
    GLenum m_drawMode = GL_TRIANGLES;
    GLsizei m_drawCount = 0;
    QSize m_uploadedSize;
};
