/*
 * Lights and draws meshes in an opaque and a transparent pass, sending the GL as few state changes
 * as it can. For a mesh, the caller pushes its transform and sets a colour or texture; beforeDraw
 * then decides whether the mesh belongs to the current pass and uploads what changed, and
 * afterDraw tidies up. The cached uniform values and the depth-write flag mirror GL state, so they
 * hold only between begin and end. Which pair of shader sources is used is settled in initialize,
 * before linking.
 */
#include "render/ShaderProgramBasic.h"

#include "model/Object3dUtils.h"
#include "render/mesh/GeometryMath.h"

#include <QColor>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QQuaternion>
#include <QVector3D>

#include <cstring>

namespace {

// Stack indices; both must stay below matrixStackCount.
constexpr int kModelStack = 0;
constexpr int kRotationStack = 1;

// The normal is turned by the rotations alone, so translation and scale do not reach it. The
// attribute and uniform names here are the ones onLinked looks up.
const char kClassicVertexShader[] = R"(#ifdef GL_ES
precision mediump int;
precision mediump float;
#endif
uniform mat4 u_viewProjectionMatrix;
uniform mat4 u_modelMatrix;
uniform mat4 u_rotateMatrix;
uniform bool u_useTex;
attribute vec4 a_position;
attribute vec4 a_vertical;
attribute vec2 a_texcoord;
varying vec3 v_vertNormal;
varying vec2 v_texcoord;
void main()
{
    v_texcoord = u_useTex ? a_texcoord : vec2(0.0, 0.0);
    v_vertNormal = normalize((u_rotateMatrix * a_vertical).xyz);
    gl_Position = u_viewProjectionMatrix * u_modelMatrix * a_position;
}
)";

// With nl at 0.5 the factor is 0.2 + 0.8 * 0.5 = 0.6, so a channel of 0.5 becomes 0.3. Facing
// away, nl is negative and the clamp stops the result at black. Light never changes the alpha.
const char kClassicFragmentShader[] = R"(#ifdef GL_ES
precision mediump int;
precision mediump float;
#endif
uniform bool u_useTex;
uniform vec3 u_lightVec;
uniform vec4 u_color;
uniform sampler2D u_texture;
varying vec3 v_vertNormal;
varying vec2 v_texcoord;
void main()
{
    if (u_useTex) {
        gl_FragColor = texture2D(u_texture, v_texcoord);
    } else {
        float nl = dot(v_vertNormal, u_lightVec);
        vec3 rgb = clamp(u_color.rgb * 0.2 + u_color.rgb * 0.8 * nl, 0.0, 1.0);
        gl_FragColor = vec4(rgb, 1.0);
        gl_FragColor.a *= u_color.a;
    }
}
)";

// The same program for GLSL 1.30 and later. The colour is read by the vertex stage and handed
// on unchanged (flat): the fragment stage's uniforms then stay the same within a frame, and
// the software rasteriser copies its whole fragment state for every draw that changes one.
const char kFlatColorVertexShader[] = R"(#version 130
#ifdef GL_ES
precision mediump int;
precision mediump float;
#endif
uniform mat4 u_viewProjectionMatrix;
uniform mat4 u_modelMatrix;
uniform mat4 u_rotateMatrix;
uniform bool u_useTex;
uniform vec4 u_color;
in vec4 a_position;
in vec4 a_vertical;
in vec2 a_texcoord;
out vec3 v_vertNormal;
out vec2 v_texcoord;
flat out vec4 v_color;
void main()
{
    v_color = u_color;
    v_texcoord = u_useTex ? a_texcoord : vec2(0.0, 0.0);
    v_vertNormal = normalize((u_rotateMatrix * a_vertical).xyz);
    gl_Position = u_viewProjectionMatrix * u_modelMatrix * a_position;
}
)";

// The lighting formula is the classic one with v_color for u_color; change both together, or the
// look depends on the context's version.
const char kFlatColorFragmentShader[] = R"(#version 130
#ifdef GL_ES
precision mediump int;
precision mediump float;
#endif
uniform bool u_useTex;
uniform vec3 u_lightVec;
uniform sampler2D u_texture;
in vec3 v_vertNormal;
in vec2 v_texcoord;
flat in vec4 v_color;
void main()
{
    if (u_useTex) {
        gl_FragColor = texture2D(u_texture, v_texcoord);
    } else {
        float nl = dot(v_vertNormal, u_lightVec);
        vec3 rgb = clamp(v_color.rgb * 0.2 + v_color.rgb * 0.8 * nl, 0.0, 1.0);
        gl_FragColor = vec4(rgb, 1.0);
        gl_FragColor.a *= v_color.a;
    }
}
)";

// Draws handed to the GL before they are flushed to it: the software rasteriser starts on a
// frame's triangles only at a flush, and would otherwise wait for the whole walk.
constexpr int kDrawsPerFlush = 512;

} // namespace

ShaderProgramBasic::ShaderProgramBasic() = default;

ShaderProgramBasic::~ShaderProgramBasic() = default;

bool ShaderProgramBasic::initialize()
{
    // GLSL 1.30 comes with OpenGL 3.0; an older context gets the classic sources.
    const QOpenGLContext *context = QOpenGLContext::currentContext();
    // Set before the base class initialises, since that asks for the sources. Versions compare as
    // pairs: 2.1 is below (3, 0) and takes the classic sources, 3.3 takes the flat ones.
    m_flatColor = context && !context->isOpenGLES()
                  && context->format().version() >= qMakePair(3, 0);
    return ShaderProgram::initialize();
}

void ShaderProgramBasic::begin(const QRect &viewport)
{
    ShaderProgram::begin(viewport);
    // -1 equals neither 0 nor 1, so the first draw of the frame uploads the flag.
    m_useTexSet = -1;
    m_drawsSinceFlush = 0;
    // Matches the GL, as the base class has just switched depth writes on.
    m_depthWritesOff = false;
    forgetUniformValues();
}

void ShaderProgramBasic::end()
{
    // A frame that ends on transparent draws leaves the mask off, and a later depth clear would
    // then have no effect.
    if (m_depthWritesOff) {
        glDepthMask(GL_TRUE);
        m_depthWritesOff = false;
    }
    forgetUniformValues();
    ShaderProgram::end();
}

void ShaderProgramBasic::setViewProjectionMatrix(const QMatrix4x4 &matrix)
{
    rememberViewProjection(matrix);
    if (program())
        program()->setUniformValue(m_viewProjectionLocation, matrix);
}

void ShaderProgramBasic::setLightVector(const QVector3D &vector)
{
    // Normalised so that the distance to the eye does not scale the light: at 10 units, nl could
    // otherwise reach 10. A zero vector stays zero and leaves only the ambient part.
    if (program())
        program()->setUniformValue(m_lightLocation, vector.normalized());
}

void ShaderProgramBasic::pushModelTransform(const QVector3D &translate,
                                            const QVector3D &scale,
                                            const QQuaternion &rotation)
{
    // Both stacks are pushed and popped together, so testing one answers for both. The outermost
    // transform has no base.
    const bool nested = hasMatrix(kModelStack);
    const QMatrix4x4 *base = nested ? &topMatrix(kModelStack) : nullptr;
    const QMatrix4x4 model = GeometryMath::buildTransformMatrix(&translate, &scale, &rotation, base);
    const QMatrix4x4 *turnBase = nested ? &topMatrix(kRotationStack) : nullptr;
    const QMatrix4x4 turn
        = GeometryMath::buildTransformMatrix(nullptr, nullptr, &rotation, turnBase);
    // Pushed only after both products are built, because the base pointers refer to the current
    // stack tops.
    pushMatrix(kModelStack, model);
    pushMatrix(kRotationStack, turn);
}

void ShaderProgramBasic::popModelTransform()
{
    popMatrix(kModelStack);
    popMatrix(kRotationStack);
}

void ShaderProgramBasic::setColor(const QColor &color)
{
    // Fading comes before the pass is chosen: an opaque colour on an inactive object gets alpha
    // 0.65 and moves to the transparent pass.
    const QColor shown = shownColor(color);
    m_transparent = shown.alpha() < 255;
    m_invisible = shown.alpha() == 0;
    setColorUniform(shown);
}

void ShaderProgramBasic::useTexture()
{
    // A textured mesh counts as opaque whatever alpha its image holds, so it is drawn in the first
    // pass. The flag lasts until afterDraw.
    m_texturing = true;
    m_transparent = false;
    m_invisible = false;
    setColorUniform(QColor(Qt::white));
}

int ShaderProgramBasic::positionAttributeLocation()
{
    return enabledAttribute(m_positionLocation);
}

int ShaderProgramBasic::normalAttributeLocation()
{
    return enabledAttribute(m_normalLocation);
}

int ShaderProgramBasic::texcoordAttributeLocation()
{
    glEnable(GL_TEXTURE_2D);
    return enabledAttribute(m_texcoordLocation);
}

// Returns false when the mesh is not for this pass. The colour or texture must be set beforehand,
// as the choice rests on the flags they leave, and a transform must be on the stacks.
bool ShaderProgramBasic::beforeDraw()
{
    if (remainingPasses() == 1) {
        if (m_transparent)
            return false;
    } else {
        if (!m_transparent || m_invisible)
            return false;
    }
    const bool depthWrites = remainingPasses() == 1 || !m_transparent;
    // The flag has the opposite sense, so equality means the GL is in the wrong state. Wanting
    // writes (true) while they are off (true) switches them on; a run of similar draws changes
    // nothing.
    if (depthWrites == m_depthWritesOff) {
        glDepthMask(depthWrites ? GL_TRUE : GL_FALSE);
        m_depthWritesOff = !depthWrites;
    }
    if (QOpenGLShaderProgram *linked = program()) {
        setMatrixUniform(m_modelLocation, topMatrix(kModelStack), m_modelSet, m_modelKnown);
        setMatrixUniform(m_rotateLocation, topMatrix(kRotationStack), m_rotateSet, m_rotateKnown);
        // Both stages read it: set only when it changes, so that the fragment stage's
        // uniforms stay as they are from one draw to the next.
        if (m_useTexSet != int(m_texturing)) {
            linked->setUniformValue(m_useTexLocation, GLint(m_texturing));
            m_useTexSet = int(m_texturing);
        }
    }
    ++m_drawsSinceFlush;
    return true;
}

bool ShaderProgramBasic::drawsUntexturedInThisPass() const
{
    // The first pass draws the opaque meshes, the second the transparent ones.
    return (remainingPasses() == 1) != m_transparent && !m_invisible;
}

bool ShaderProgramBasic::drawsColorInThisPass(const QColor &color) const
{
    const int alpha = shownColor(color).alpha();
    // Gives the answer setColor and beforeDraw would reach for an untextured mesh, without
    // changing any state. Alpha 255 belongs to the first pass, 1 to 254 to the second, 0 to
    // neither.
    return alpha > 0 && (remainingPasses() == 1) == (alpha == 255);
}

QColor ShaderProgramBasic::shownColor(const QColor &color) const
{
    QColor shown = color;
    if (!isNoFade() && (currentStateFlags() & Object3dUtils::O3DStateInactive))
        shown.setAlphaF(shown.alphaF() * kFadeFactor);
    return shown;
}

void ShaderProgramBasic::afterDraw()
{
    // Only draws that passed beforeDraw count: 1300 of them in a frame flush after 512 and 1024.
    if (m_drawsSinceFlush >= kDrawsPerFlush) {
        glFlush();
        m_drawsSinceFlush = 0;
    }
    if (m_texturing) {
        glDisable(GL_TEXTURE_2D);
        m_texturing = false;
    }
}

void ShaderProgramBasic::setColorUniform(const QColor &color)
{
    QOpenGLShaderProgram *linked = program();
    if (!linked)
        return;
    // As QOpenGLShaderProgram hands a colour to the GL.
    const float value[4]
        = {float(color.redF()), float(color.greenF()), float(color.blueF()), float(color.alphaF())};
    // Comparing bits can at worst cause a needless upload, as for 0.0 against -0.0, but never
    // skips a needed one.
    if (m_colorKnown && std::memcmp(value, m_colorSet, sizeof(value)) == 0)
        return;
    linked->setUniformValue(m_colorLocation, value[0], value[1], value[2], value[3]);
    std::memcpy(m_colorSet, value, sizeof(value));
    m_colorKnown = true;
}

// After this the next upload of each of these values goes through. u_useTex is tracked apart and
// reset in begin.
void ShaderProgramBasic::forgetUniformValues()
{
    m_modelKnown = false;
    m_rotateKnown = false;
    m_colorKnown = false;
}

void ShaderProgramBasic::setMatrixUniform(int location,
                                          const QMatrix4x4 &matrix,
                                          QMatrix4x4 &last,
                                          bool &known)
{
    // Exact, where a tolerant comparison could drop a very small movement. The caller has already
    // checked that a program exists.
    if (known && std::memcmp(matrix.constData(), last.constData(), 16 * sizeof(float)) == 0)
        return;
    program()->setUniformValue(location, matrix);
    last = matrix;
    known = true;
}

const char *ShaderProgramBasic::vertexShaderSource() const
{
    return m_flatColor ? kFlatColorVertexShader : kClassicVertexShader;
}

const char *ShaderProgramBasic::fragmentShaderSource() const
{
    return m_flatColor ? kFlatColorFragmentShader : kClassicFragmentShader;
}

int ShaderProgramBasic::passCount() const
{
    return 2;
}

int ShaderProgramBasic::matrixStackCount() const
{
    return 2;
}

void ShaderProgramBasic::onLinked()
{
    // A newly linked program starts with default uniform values, so nothing remembered from the
    // previous one applies.
    forgetUniformValues();
    QOpenGLShaderProgram *linked = program();
    m_positionLocation = linked->attributeLocation("a_position");
    m_normalLocation = linked->attributeLocation("a_vertical");
    m_texcoordLocation = linked->attributeLocation("a_texcoord");
    m_viewProjectionLocation = linked->uniformLocation("u_viewProjectionMatrix");
    m_modelLocation = linked->uniformLocation("u_modelMatrix");
    m_rotateLocation = linked->uniformLocation("u_rotateMatrix");
    m_useTexLocation = linked->uniformLocation("u_useTex");
    m_lightLocation = linked->uniformLocation("u_lightVec");
    m_colorLocation = linked->uniformLocation("u_color");
}

int ShaderProgramBasic::enabledAttribute(int location)
{
    // A location of -1 is passed back without being enabled, which tells the caller that the
    // shader has no such input.
    if (location >= 0 && program())
        program()->enableAttributeArray(location);
    return location;
}
