#pragma once

#include "render/mesh/StateKind.h"

#include <QSize>

#include <QList>
#include <QMatrix4x4>
#include <QSet>
#include <QVector>

#include <limits>
#include <memory>
#include <vector>

class CornerOnCube;
class QColor;
class QOpenGLShaderProgram;
class QQuaternion;
class QRect;
class QVector3D;

// The shader program as the meshes, the drawable parts and the tree walk see it: the shared
// state of a frame, the pass counter, the object filter and the matrix stacks. Subclasses add
// the GL state of a frame and the program's own sources, attributes and uniforms.
//
// Every call happens in a render step with the program's context current. The matrix stacks
// exist only between begin and end; a stack index outside them is ignored by push, and pop
// and top give the identity there.
class ShaderProgramInterface
{
public:
    ShaderProgramInterface();
    virtual ~ShaderProgramInterface();

    ShaderProgramInterface(const ShaderProgramInterface &) = delete;
    ShaderProgramInterface &operator=(const ShaderProgramInterface &) = delete;

    // Compiles and links; false leaves a program that must not be used.
    virtual bool initialize() = 0;
    virtual QOpenGLShaderProgram *program() const;
    virtual void begin(const QRect &viewport) = 0;
    virtual void end() = 0;

    virtual void setExcludedIds(const QList<int> &ids);
    virtual void addStateKind(int kind);
    virtual void removeStateKind(int kind);
    virtual const QSet<int> &stateKinds() const;
    virtual bool nextPass();

    virtual void setViewProjectionMatrix(const QMatrix4x4 &matrix) = 0;
    virtual void setLightVector(const QVector3D &vector) = 0;

    // False, with the state flags set to hidden, for an excluded id; else false only for
    // hidden state flags. The walk reads currentStateFlags afterwards.
    virtual bool acceptObject(int id, int stateFlags);
    virtual int currentStateFlags() const;
    virtual void setNoFade(bool noFade);

    virtual void pushModelTransform(const QVector3D &translate,
                                    const QVector3D &scale,
                                    const QQuaternion &rotation)
        = 0;
    virtual void popModelTransform() = 0;
    virtual void setColor(const QColor &color) = 0;
    virtual void useTexture() = 0;

    virtual int positionAttributeLocation() = 0;
    virtual int normalAttributeLocation() = 0;
    virtual int texcoordAttributeLocation() = 0;
    // False when the mesh about to be drawn belongs to another pass.
    virtual bool beforeDraw() = 0;
    virtual void afterDraw() = 0;

    virtual void createMatrixStacks(int count);
    virtual void clearMatrixStacks();
    virtual void pushMatrix(const QMatrix4x4 &matrix);
    virtual void pushMatrix(int stack, const QMatrix4x4 &matrix);
    virtual QMatrix4x4 popMatrix();
    virtual QMatrix4x4 popMatrix(int stack);
    virtual const QMatrix4x4 &topMatrix() const;
    virtual const QMatrix4x4 &topMatrix(int stack) const;
    virtual bool hasMatrix() const;
    virtual bool hasMatrix(int stack) const;

    virtual const char *vertexShaderSource() const = 0;
    virtual const char *fragmentShaderSource() const = 0;
    virtual int passCount() const = 0;
    virtual int matrixStackCount() const = 0;

    // False when beforeDraw would refuse an untextured mesh in the colour last set, so that
    // the mesh can skip its draw altogether. True unless a subclass knows better.
    virtual bool drawsUntexturedInThisPass() const;
    // The same for a colour about to be set: false when an untextured mesh of that colour
    // would draw nothing in this pass. True unless a subclass knows better.
    virtual bool drawsColorInThisPass(const QColor &color) const;

    // What the vertex attribute arrays point at, as the meshes name their vertex sources; 0
    // while unknown. Frames start and end with it unknown, with the matrix stacks.
    quint64 boundVertexSource() const { return m_boundVertexSource; }
    void setBoundVertexSource(quint64 source) { m_boundVertexSource = source; }

    int remainingPasses() const { return m_remainingPasses; }
    bool isNoFade() const { return m_noFade; }
    const QList<int> &excludedIds() const { return m_excludedIds; }

    // Where a box given in the space of the top model matrix lands in the frame's view:
    // whether any of it can reach the viewport, and at most how many pixels one unit of that
    // space spans on screen anywhere in the box. Both err on the side of "in view" and
    // "large". Without a view (outside a frame, or before the view-projection matrix is set)
    // every box is in view with no bound on its size.
    struct ScreenExtent
    {
        bool inView = true;
        float pixelsPerUnit = std::numeric_limits<float>::infinity();
    };
    ScreenExtent screenExtent(const CornerOnCube &box) const;

protected:
    void setProgram(std::unique_ptr<QOpenGLShaderProgram> program);
    void setRemainingPasses(int passes) { m_remainingPasses = passes; }
    // The frame's view as the subclasses set it up; forgetView ends it.
    void rememberViewport(const QSize &size) { m_viewportSize = size; }
    void rememberViewProjection(const QMatrix4x4 &matrix);
    void forgetView();

private:
    using MatrixStack = QVector<QMatrix4x4>;

    MatrixStack *stack(int index);
    const MatrixStack *stack(int index) const;

    std::unique_ptr<QOpenGLShaderProgram> m_program;
    std::vector<std::unique_ptr<MatrixStack>> m_matrixStacks;
    int m_remainingPasses = 0;
    QList<int> m_excludedIds;
    QSet<int> m_stateKinds{StateKind::PyramidFieldOfView, StateKind::FisheyeFieldOfView};
    int m_currentStateFlags = 1;
    bool m_noFade = false;
    QSize m_viewportSize;
    QMatrix4x4 m_viewProjection;
    bool m_hasViewProjection = false;
    quint64 m_boundVertexSource = 0;
};
