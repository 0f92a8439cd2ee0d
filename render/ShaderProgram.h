#pragma once

#include "render/mesh/ShaderProgramInterface.h"

#include <QOpenGLFunctions>

// A shader program with the GL state of a frame: viewport and scissor, depth test, back-face
// culling, alpha blending and a white clear; one pass and one matrix stack unless a subclass
// asks for more. Constructed, initialised and used with an OpenGL context current.
//
// A program that fails to compile or link is reported with its log (as a critical message and
// into the GPU log) and initialize returns false; the collection then treats it as absent.
class ShaderProgram : public ShaderProgramInterface, protected QOpenGLFunctions
{
public:
    ShaderProgram();
    ~ShaderProgram() override;

    bool initialize() override;
    void begin(const QRect &viewport) override;
    void end() override;

    int passCount() const override;
    int matrixStackCount() const override;

protected:
    // Runs after a successful link, with the program bound nowhere.
    virtual void onLinked();
};
