/*
 * Draws triangle meshes through GL, creating their GL data on the first draw. Plain meshes take a
 * range in the shared GeometryBufferPool, while textured ones own two buffers and a texture.
 * draw() resolves the GL functions for the current context, drops data made in another share
 * group, builds what is missing and then takes the pooled or the textured path. The two paths
 * share the program's bound vertex source: it holds the serial of the page the attributes point
 * at, or 0 when the next pooled draw must point them again.
 */
#include "render/GeometryTrianglesGl.h"

#include "render/mesh/GeometryTriangles.h"
#include "render/mesh/ShaderProgramInterface.h"

#include <QOpenGLContext>
#include <QOpenGLShaderProgram>

namespace {

// Shrinking goes on while either side is at least the floor, so the last size tried has both sides
// below it.
constexpr int kShrinkFloor = 1000;
constexpr qreal kShrinkFactor = 0.75;
constexpr GLenum kTextureCompressionHint = 0x84EF;
constexpr GLint kCompressedRgba = 0x84EE;

QOpenGLContextGroup *currentShareGroup()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? context->shareGroup() : nullptr;
}

} // namespace

GeometryTrianglesGl::GeometryTrianglesGl() = default;

GeometryTrianglesGl::~GeometryTrianglesGl()
{
    deleteNames();
}

std::unique_ptr<GeometryGl> GeometryTrianglesGl::make()
{
    return std::make_unique<GeometryTrianglesGl>();
}

// Returns before creating anything when there is no context or program, so a later draw can still
// set the mesh up.
void GeometryTrianglesGl::draw(GeometryTriangles &mesh, ShaderProgramInterface *program)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    QOpenGLContextGroup *group = context ? context->shareGroup() : nullptr;
    if (!group || !program)
        return;
    // Function pointers are resolved per context, even between contexts that share their buffers.
    if (context != m_functionsContext) {
        initializeOpenGLFunctions();
        m_functionsContext = context;
    }
    // Clears m_created, so the block below builds the mesh again in the current group.
    if (m_created && group != m_shareGroup)
        forget();
    if (!m_created) {
        initializeGl(mesh, program);
        // The first upload has just been tried; without this drawTextured() would repeat it at
        // once. A failed upload is likewise not retried until the mesh marks its texture dirty
        // again.
        mesh.markTextureUploaded();
        // The uploads bound buffers of their own.
        program->setBoundVertexSource(0);
    }
    if (m_textured)
        drawTextured(mesh, program);
    else
        drawFromPool(program);
}

// Draws the mesh's part of the page's index buffer. The range is null when the mesh is empty, has
// more vertices than a page holds, or no pool was available.
void GeometryTrianglesGl::drawFromPool(ShaderProgramInterface *program)
{
    if (m_range.isNull()) {
        // Nothing to draw; the program still sees the draw, as for an empty mesh.
        program->beforeDraw();
        program->afterDraw();
        return;
    }
    // The vertex arrays stay on the page from one plain draw to the next within a frame.
    if (program->boundVertexSource() != m_range.page) {
        // The test compares page serials and not buffer names, since GL may reuse the name of a
        // deleted buffer for another page.
        glBindBuffer(GL_ARRAY_BUFFER, m_range.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_range.indexBuffer);
        // Three position floats, then three normal floats, 24 bytes in all. The stride is fixed,
        // so plain meshes must be stored with exactly 6 floats per vertex.
        constexpr int stride = 6 * int(sizeof(float));
        pointAttribute(program->positionAttributeLocation(), 3, stride, 0);
        pointAttribute(program->normalAttributeLocation(), 3, stride, 3);
        program->setBoundVertexSource(m_range.page);
    }
    // The last argument is a byte offset into the bound index buffer: first index 36 gives 72. The
    // pool already shifted the indices to the mesh's place in the page. When beforeDraw()
    // declines, afterDraw() still runs.
    if (program->beforeDraw())
        glDrawElements(GL_TRIANGLES,
                       m_range.indexCount,
                       GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void *>(m_range.firstIndex * sizeof(quint16)));
    program->afterDraw();
}

// Reads from the buffer bound to GL_ARRAY_BUFFER at the time of the call, so that must be bound
// first. Stride and offset differ in unit: stride is in bytes, firstFloat in floats.
void GeometryTrianglesGl::pointAttribute(int location, int floats, int stride, int firstFloat)
{
    // A location of -1: the program has no such attribute.
    if (location < 0)
        return;
    glVertexAttribPointer(GLuint(location),
                          floats,
                          GL_FLOAT,
                          GL_FALSE,
                          stride,
                          reinterpret_cast<const void *>(firstFloat * sizeof(float)));
}

// Binds the mesh's own buffers for one draw and unbinds them afterwards.
void GeometryTrianglesGl::drawTextured(GeometryTriangles &mesh, ShaderProgramInterface *program)
{
    // Must come before the texture is bound below, because uploadTexture() leaves texture 0 bound.
    if (mesh.isTextureDirty()) {
        uploadTexture(mesh.textureImage(), program);
        mesh.markTextureUploaded();
    }

    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    const int stride = mesh.floatsPerVertex() * int(sizeof(float));
    pointAttribute(program->positionAttributeLocation(), 3, stride, 0);
    pointAttribute(program->normalAttributeLocation(), 3, stride, 3);
    const int texcoord = program->texcoordAttributeLocation();
    // Texture coordinates follow position and normal, from byte 24, so a textured vertex needs at
    // least 8 floats.
    pointAttribute(texcoord, 2, stride, 6);
    glBindTexture(GL_TEXTURE_2D, m_textureId);
    // A texture that never went up leaves the plate lit in its own colour.
    if (!mesh.textureImage().isNull() && m_uploadedSize.isValid())
        program->useTexture();
    if (program->beforeDraw())
        glDrawElements(m_drawMode, m_drawCount, GL_UNSIGNED_SHORT, nullptr);
    program->afterDraw();

    // A texture-coordinate array left enabled would make the next plain mesh read past the end
    // of this mesh's buffer.
    if (texcoord >= 0)
        glDisableVertexAttribArray(GLuint(texcoord));
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // The attributes now point at this mesh's own buffers, so the next pooled mesh must set them
    // again even if it lies on the page used before.
    program->setBoundVertexSource(0);
}

// Tries the full size compressed, then uncompressed, then ever smaller uncompressed copies. A
// 4000x3000 image that keeps failing goes through 3000x2250, 2250x1688, 1688x1266 and 1266x950 to
// 950x713, then gives up. The size reported is that of the copy that went up, or an invalid QSize
// on failure.
bool GeometryTrianglesGl::uploadWithFallbacks(const QImage &image,
                                              const TextureUpload &upload,
                                              QSize *uploadedSize)
{
    if (uploadedSize)
        *uploadedSize = QSize();
    if (image.isNull() || image.sizeInBytes() == 0)
        return false;
    // The image goes to the callback as it is, so it must already have the pixel layout the
    // callback expects; only the shrunken copies are converted.
    if (upload(image, kCompressedRgba) == GL_NO_ERROR) {
        if (uploadedSize)
            *uploadedSize = image.size();
        return true;
    }
    QImage tried = image;
    for (;;) {
        if (upload(tried, GL_RGBA) == GL_NO_ERROR) {
            if (uploadedSize)
                *uploadedSize = tried.size();
            return true;
        }
        if (tried.width() < kShrinkFloor && tried.height() < kShrinkFloor)
            return false;
        const QSize smaller(qMax(1, qRound(tried.width() * kShrinkFactor)),
                            qMax(1, qRound(tried.height() * kShrinkFactor)));
        // Scales from the original each time, so the losses of repeated scaling do not add up.
        tried = image.scaled(smaller, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .convertToFormat(QImage::Format_RGBA8888);
        if (tried.isNull())
            return false;
    }
}

// Turns a strip into separate triangles with the same facing: 0 1 2 3 becomes 0 1 2 and 2 1 3.
// Fewer than three indices give an empty list.
QVector<quint16> GeometryTrianglesGl::stripAsTriangles(const QVector<quint16> &strip)
{
    QVector<quint16> triangles;
    triangles.reserve(qMax(0, strip.size() - 2) * 3);
    for (int k = 0; k + 2 < strip.size(); ++k) {
        const quint16 a = strip.at(k);
        const quint16 b = strip.at(k + 1);
        const quint16 c = strip.at(k + 2);
        // Triangles with a repeated index have no area and are left out, but k still counts them,
        // so facing stays right after a join: 0 1 2 2 3 3 4 5 gives 0 1 2 and 4 3 5.
        if (a == b || b == c || a == c)
            continue;
        // Every second triangle of a strip runs the other way round; its first two vertices
        // swap so that it keeps the front face the strip gives it.
        if (k % 2 == 0)
            triangles << a << b << c;
        else
            triangles << b << a << c;
    }
    return triangles;
}

// Needs a current context with its functions resolved, which draw() sees to. The group is recorded
// so that later calls can tell whether the names made here are usable.
void GeometryTrianglesGl::initializeGl(GeometryTriangles &mesh, ShaderProgramInterface *program)
{
    m_shareGroup = currentShareGroup();
    m_textured = mesh.isTextured();
    if (m_textured) {
        glGenBuffers(1, &m_vertexBuffer);
        glGenBuffers(1, &m_indexBuffer);
        uploadBuffers(mesh);
        // The name is made even without an image, so that one set later has a texture to go into.
        glGenTextures(1, &m_textureId);
        if (!mesh.textureImage().isNull())
            uploadTexture(mesh.textureImage(), program);
    } else {
        const std::shared_ptr<GeometryBufferPool> pool = GeometryBufferPool::forCurrentContext();
        m_pool = pool;
        // drawFromPool() draws everything as GL_TRIANGLES, so strips are converted before they are
        // stored.
        const bool strip = mesh.primitiveMode() == GL_TRIANGLE_STRIP;
        if (pool)
            m_range = pool->add(mesh.vertexData(),
                                mesh.floatsPerVertex(),
                                strip ? stripAsTriangles(mesh.indices()) : mesh.indices());
    }
    // Set even if the pool gave no range, so a mesh that does not fit is not tried again at each
    // draw.
    m_created = true;
}

void GeometryTrianglesGl::uploadBuffers(const GeometryTriangles &mesh)
{
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 GLsizeiptr(mesh.vertexData().size() * sizeof(float)),
                 mesh.vertexData().constData(),
                 GL_STATIC_DRAW);
    const bool strip = mesh.primitiveMode() == GL_TRIANGLE_STRIP;
    const QVector<quint16> indices = strip ? stripAsTriangles(mesh.indices()) : mesh.indices();
    // Strips are stored as triangles and drawn as such; any other mode is passed on unchanged.
    m_drawMode = strip ? GLenum(GL_TRIANGLES) : mesh.primitiveMode();
    m_drawCount = GLsizei(indices.size());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 GLsizeiptr(indices.size() * sizeof(quint16)),
                 indices.constData(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Returns true for a plain mesh, which has no texture to upload. Otherwise the result tells
// whether some size of the image went up.
bool GeometryTrianglesGl::uploadTexture(const QImage &image, ShaderProgramInterface *program)
{
    if (!m_textured)
        return true;
    // Cleared first, so that after a failure drawTextured() sees an invalid size and does not call
    // useTexture().
    m_uploadedSize = QSize();
    if (image.isNull() || image.sizeInBytes() == 0)
        return false;
    glActiveTexture(GL_TEXTURE0);
    if (program && program->program())
        program->program()->setUniformValue("u_texture", 0);
    // Put back afterwards: Qt Quick uploads its glyphs with the alignment it expects, and
    // text typed after a floor plan was shown came out garbled.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, m_textureId);
    glHint(kTextureCompressionHint, GL_DONT_CARE);
    // Errors left by earlier calls must not count against this upload.
    while (glGetError() != GL_NO_ERROR) {
    }
    const bool uploaded = uploadWithFallbacks(
        image,
        [this](const QImage &level, GLint internalFormat) {
            glTexImage2D(GL_TEXTURE_2D,
                         0,
                         internalFormat,
                         level.width(),
                         level.height(),
                         0,
                         GL_RGBA,
                         GL_UNSIGNED_BYTE,
                         level.constBits());
            // The first error is kept and the rest are drained, or a leftover would make the next,
            // smaller attempt look failed too.
            GLenum error = glGetError();
            while (glGetError() != GL_NO_ERROR) {
            }
            return error;
        },
        &m_uploadedSize);
    if (uploaded) {
        // Only level 0 is uploaded. GL's default minifying filter needs mipmaps, and without them
        // the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        qWarning("A texture of %dx%d could not be uploaded", image.width(), image.height());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    return uploaded;
}

void GeometryTrianglesGl::forget()
{
    // The old names belong to contexts that are not current; their group deletes them. The
    // pool range is only bookkeeping and goes back.
    if (const std::shared_ptr<GeometryBufferPool> pool = m_pool.lock())
        pool->remove(m_range);
    m_pool.reset();
    m_range = GeometryBufferPool::Range();
    m_created = false;
    // Zeroed without being deleted: in the group now current the same numbers may name other
    // objects.
    m_vertexBuffer = m_indexBuffer = m_textureId = 0;
    m_uploadedSize = QSize();
}

// Gives the pool range back in any case, but deletes the mesh's own names only while their share
// group is current; otherwise they are left to the group. Does nothing if no data was created or
// forget() has already run.
void GeometryTrianglesGl::deleteNames()
{
    if (!m_created)
        return;
    // The pool deletes a page only while a context of its group is current.
    if (const std::shared_ptr<GeometryBufferPool> pool = m_pool.lock())
        pool->remove(m_range);
    m_range = GeometryBufferPool::Range();
    // A plain mesh ends here, as its buffers belong to the pool. The null test keeps a vanished
    // group from matching the null of having no current context.
    if (!m_textured || !m_shareGroup || currentShareGroup() != m_shareGroup)
        return;
    // Functions resolved for a context that went cannot be called.
    if (QOpenGLContext::currentContext() != m_functionsContext)
        initializeOpenGLFunctions();
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
    if (m_textureId)
        glDeleteTextures(1, &m_textureId);
    m_created = false;
}
