#pragma once

#include "render/mesh/ShaderProgramInterface.h"

// A program that needs no OpenGL: every GL operation does nothing, no attribute exists and
// no mesh is ever drawn. Stand-ins of the tests derive from it and record what they need.
class NoGlProgram : public ShaderProgramInterface
{
public:
    bool initialize() override { return true; }
    void begin(const QRect &) override
    {
        createMatrixStacks(matrixStackCount());
        setRemainingPasses(passCount());
    }
    void end() override { clearMatrixStacks(); }
    void setViewProjectionMatrix(const QMatrix4x4 &) override {}
    void setLightVector(const QVector3D &) override {}
    void pushModelTransform(const QVector3D &, const QVector3D &, const QQuaternion &) override {}
    void popModelTransform() override {}
    void setColor(const QColor &) override {}
    void useTexture() override {}
    int positionAttributeLocation() override { return -1; }
    int normalAttributeLocation() override { return -1; }
    int texcoordAttributeLocation() override { return -1; }
    bool beforeDraw() override { return false; }
    void afterDraw() override {}
    const char *vertexShaderSource() const override { return ""; }
    const char *fragmentShaderSource() const override { return ""; }
    int passCount() const override { return 1; }
    int matrixStackCount() const override { return 2; }
};
