#include "render/ShaderProgram.h"

#include "render/GeometryTrianglesGl.h"
#include "render/GpuLog.h"

#include <QOpenGLShaderProgram>
#include <QRect>

ShaderProgram::ShaderProgram()
{
    initializeOpenGLFunctions();
    // Meshes get their GL side from here on; a real program is needed to draw them anyway.
    GeometryGl::setMaker(&GeometryTrianglesGl::make);
}

ShaderProgram::~ShaderProgram() = default;

bool ShaderProgram::initialize()
{
    auto linked = std::make_unique<QOpenGLShaderProgram>();
    // A shader that does not compile is not attached, and the rest may still link.
    const bool compiled = linked->addShaderFromSourceCode(QOpenGLShader::Vertex,
                                                          vertexShaderSource())
                          & linked->addShaderFromSourceCode(QOpenGLShader::Fragment,
                                                            fragmentShaderSource());
    const bool ok = compiled && linked->link();
    if (!ok) {
        const QString log = linked->log().trimmed();
        qCritical("The shader program cannot be built: %s", qUtf8Printable(log));
        appendToGpuLog(QStringLiteral("SHADER_PROGRAM_ERROR =") + log);
    }
    setProgram(std::move(linked));
    if (ok)
        onLinked();
    return ok;
}

void ShaderProgram::begin(const QRect &viewport)
{
    glDepthMask(GL_TRUE);
    glEnable(GL_SCISSOR_TEST);
    // The rectangle has inclusive right and bottom edges; its top is the GL y origin.
    const int width = viewport.right() - viewport.left() + 1;
    const int height = viewport.bottom() - viewport.top() + 1;
    glViewport(viewport.left(), viewport.top(), width, height);
    glScissor(viewport.left(), viewport.top(), width, height);
    forgetView();
    rememberViewport(QSize(width, height));
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    // Colours blend by the source alpha; the frame's own alpha stays opaque, or the picture
    // would let the window (or an exported image's background) show through transparent parts.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    createMatrixStacks(matrixStackCount());
    setRemainingPasses(passCount());
    if (program())
        program()->bind();
}

void ShaderProgram::end()
{
    if (program())
        program()->release();
    // Plain meshes leave their vertex source bound for the next draw of the frame; what draws
    // after the frame (Qt Quick, the painter) expects none.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    clearMatrixStacks();
    forgetView();
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
}

int ShaderProgram::passCount() const
{
    return 1;
}

int ShaderProgram::matrixStackCount() const
{
    return 1;
}

void ShaderProgram::onLinked() {}
