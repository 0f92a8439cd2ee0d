#pragma once

#include "render/ShaderProgram.h"

// The one program of the 3D scene, "Basic": 20 % ambient and 80 % diffuse light from the
// viewer on the part colour, or the texture unlit. Two passes: opaque meshes in the first,
// transparent ones (alpha below 255, faded inactive objects included) in the second without
// depth writes, both in tree order. Two matrix stacks: model matrices and the rotations that
// turn the normals.
class ShaderProgramBasic : public ShaderProgram
{
public:
    static constexpr float kFadeFactor = 0.65f;

    ShaderProgramBasic();
    ~ShaderProgramBasic() override;

    bool initialize() override;
    void begin(const QRect &viewport) override;

    void setViewProjectionMatrix(const QMatrix4x4 &matrix) override;
    void setLightVector(const QVector3D &vector) override;

    void pushModelTransform(const QVector3D &translate,
                            const QVector3D &scale,
                            const QQuaternion &rotation) override;
    void popModelTransform() override;
    void setColor(const QColor &color) override;
    void useTexture() override;

    int positionAttributeLocation() override;
    int normalAttributeLocation() override;
    int texcoordAttributeLocation() override;
    bool beforeDraw() override;
    void afterDraw() override;
    void end() override;
    bool drawsUntexturedInThisPass() const override;
    bool drawsColorInThisPass(const QColor &color) const override;

    const char *vertexShaderSource() const override;
    const char *fragmentShaderSource() const override;
    int passCount() const override;
    int matrixStackCount() const override;

    bool isTexturing() const { return m_texturing; }
    // The sources in use read the colour in the vertex stage (GLSL 1.30 and later).
    bool readsColorPerVertex() const { return m_flatColor; }
    bool isTransparent() const { return m_transparent; }

protected:
    void onLinked() override;

private:
    int enabledAttribute(int location);
    // The colour as this object shows it: faded when it is inactive.
    QColor shownColor(const QColor &color) const;
    // Uploads a uniform only when its value differs, bit for bit, from the one set last in
    // this frame: the driver revalidates the program state for every upload.
    void setColorUniform(const QColor &color);
    void setMatrixUniform(int location, const QMatrix4x4 &matrix, QMatrix4x4 &last, bool &known);
    void forgetUniformValues();

    bool m_texturing = false;
    bool m_transparent = false;
    // The colour's alpha is 0: blended so, the mesh would change no pixel, and it writes no
    // depth in the pass that would draw it.
    bool m_invisible = false;
    bool m_flatColor = false;
    // What u_useTex was last set to in this frame; -1 before the first draw.
    int m_useTexSet = -1;
    int m_drawsSinceFlush = 0;
    // Depth writes are off for a run of transparent draws; on again before the next opaque
    // draw and at the end of the frame.
    bool m_depthWritesOff = false;
    // The last uniform values set in this frame (none known before the first).
    QMatrix4x4 m_modelSet;
    QMatrix4x4 m_rotateSet;
    float m_colorSet[4] = {0, 0, 0, 0};
    bool m_modelKnown = false;
    bool m_rotateKnown = false;
    bool m_colorKnown = false;

    // Looked up once after linking; -1 when the linker dropped the name.
    int m_positionLocation = -1;
    int m_normalLocation = -1;
    int m_texcoordLocation = -1;
    int m_viewProjectionLocation = -1;
    int m_modelLocation = -1;
    int m_rotateLocation = -1;
    int m_useTexLocation = -1;
    int m_lightLocation = -1;
    int m_colorLocation = -1;
};
