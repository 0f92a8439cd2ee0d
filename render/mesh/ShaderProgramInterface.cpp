#include "render/mesh/ShaderProgramInterface.h"

#include "render/mesh/CornerOnCube.h"

#include <QOpenGLShaderProgram>
#include <QVector4D>

#include <algorithm>
#include <cmath>

namespace {

// Object3dUtils::O3DStateHidden of the scene model, which this library cannot see.
constexpr int kStateHidden = 16;

const QMatrix4x4 &identityMatrix()
{
    static const QMatrix4x4 identity;
    return identity;
}

} // namespace

ShaderProgramInterface::ShaderProgramInterface() = default;

ShaderProgramInterface::~ShaderProgramInterface() = default;

QOpenGLShaderProgram *ShaderProgramInterface::program() const
{
    return m_program.get();
}

void ShaderProgramInterface::setExcludedIds(const QList<int> &ids)
{
    m_excludedIds = ids;
}

void ShaderProgramInterface::addStateKind(int kind)
{
    m_stateKinds.insert(kind);
}

void ShaderProgramInterface::removeStateKind(int kind)
{
    m_stateKinds.remove(kind);
}

const QSet<int> &ShaderProgramInterface::stateKinds() const
{
    return m_stateKinds;
}

bool ShaderProgramInterface::nextPass()
{
    if (m_remainingPasses <= 0)
        return false;
    --m_remainingPasses;
    return true;
}

bool ShaderProgramInterface::acceptObject(int id, int stateFlags)
{
    if (m_excludedIds.lastIndexOf(id) >= 0) {
        m_currentStateFlags = kStateHidden;
        return false;
    }
    m_currentStateFlags = stateFlags;
    return !(stateFlags & kStateHidden);
}

int ShaderProgramInterface::currentStateFlags() const
{
    return m_currentStateFlags;
}

void ShaderProgramInterface::setNoFade(bool noFade)
{
    m_noFade = noFade;
}

void ShaderProgramInterface::createMatrixStacks(int count)
{
    clearMatrixStacks();
    m_boundVertexSource = 0;
    for (int i = 0; i < count; ++i)
        m_matrixStacks.push_back(std::make_unique<MatrixStack>());
}

void ShaderProgramInterface::clearMatrixStacks()
{
    m_matrixStacks.clear();
    m_boundVertexSource = 0;
}

void ShaderProgramInterface::pushMatrix(const QMatrix4x4 &matrix)
{
    pushMatrix(0, matrix);
}

void ShaderProgramInterface::pushMatrix(int stack, const QMatrix4x4 &matrix)
{
    if (MatrixStack *target = this->stack(stack))
        target->append(matrix);
}

QMatrix4x4 ShaderProgramInterface::popMatrix()
{
    return popMatrix(0);
}

QMatrix4x4 ShaderProgramInterface::popMatrix(int stack)
{
    MatrixStack *target = this->stack(stack);
    if (!target || target->isEmpty())
        return identityMatrix();
    return target->takeLast();
}

const QMatrix4x4 &ShaderProgramInterface::topMatrix() const
{
    return topMatrix(0);
}

const QMatrix4x4 &ShaderProgramInterface::topMatrix(int stack) const
{
    const MatrixStack *target = this->stack(stack);
    if (!target || target->isEmpty())
        return identityMatrix();
    return target->constLast();
}

bool ShaderProgramInterface::hasMatrix() const
{
    return hasMatrix(0);
}

bool ShaderProgramInterface::hasMatrix(int stack) const
{
    const MatrixStack *target = this->stack(stack);
    return target && !target->isEmpty();
}

void ShaderProgramInterface::setProgram(std::unique_ptr<QOpenGLShaderProgram> program)
{
    m_program = std::move(program);
}

ShaderProgramInterface::MatrixStack *ShaderProgramInterface::stack(int index)
{
    if (index < 0 || index >= int(m_matrixStacks.size()))
        return nullptr;
    return m_matrixStacks[index].get();
}

const ShaderProgramInterface::MatrixStack *ShaderProgramInterface::stack(int index) const
{
    if (index < 0 || index >= int(m_matrixStacks.size()))
        return nullptr;
    return m_matrixStacks[index].get();
}

bool ShaderProgramInterface::drawsUntexturedInThisPass() const
{
    return true;
}

bool ShaderProgramInterface::drawsColorInThisPass(const QColor &) const
{
    return true;
}

void ShaderProgramInterface::rememberViewProjection(const QMatrix4x4 &matrix)
{
    m_viewProjection = matrix;
    m_hasViewProjection = true;
}

void ShaderProgramInterface::forgetView()
{
    m_hasViewProjection = false;
    m_viewportSize = QSize();
}

ShaderProgramInterface::ScreenExtent ShaderProgramInterface::screenExtent(
    const CornerOnCube &box) const
{
    ScreenExtent extent;
    if (!m_hasViewProjection || m_viewportSize.isEmpty() || box.isEmpty() || !hasMatrix(0))
        return extent;
    const QMatrix4x4 &model = topMatrix(0);
    const QMatrix4x4 toClip = m_viewProjection * model;

    // Outside when all eight corners lie beyond one and the same clipping plane: the box is
    // convex, so nothing of it can reach the view volume then.
    const QVector3D lo = box.minimum();
    const QVector3D hi = box.maximum();
    int outsideAll = 0x3f;
    for (int i = 0; i < 8; ++i) {
        const QVector4D corner((i & 1) ? hi.x() : lo.x(),
                               (i & 2) ? hi.y() : lo.y(),
                               (i & 4) ? hi.z() : lo.z(),
                               1.0f);
        const QVector4D p = toClip * corner;
        int outside = 0;
        outside |= p.x() < -p.w() ? 0x01 : 0;
        outside |= p.x() > p.w() ? 0x02 : 0;
        outside |= p.y() < -p.w() ? 0x04 : 0;
        outside |= p.y() > p.w() ? 0x08 : 0;
        outside |= p.z() < -p.w() ? 0x10 : 0;
        outside |= p.z() > p.w() ? 0x20 : 0;
        outsideAll &= outside;
        if (!outsideAll)
            break;
    }
    if (outsideAll) {
        extent.inView = false;
        return extent;
    }

    // The model matrix stretches no length by more than the square root of the largest row
    // sum of its columns' Gram matrix; for the usual rotation and axis scales that is exact.
    const QVector3D columns[3] = {model.column(0).toVector3D(),
                                  model.column(1).toVector3D(),
                                  model.column(2).toVector3D()};
    float gramRowSum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float sum = 0.0f;
        for (int j = 0; j < 3; ++j)
            sum += std::fabs(QVector3D::dotProduct(columns[i], columns[j]));
        gramRowSum = std::max(gramRowSum, sum);
    }
    const float stretch = std::sqrt(gramRowSum);

    // A move d at a point of clip depth w shifts the pixel x by at most
    // width / 2 * (|row 0| + |x / w| * |row 3|) * |d| / w; y alike. Over the box, w is at
    // least that of its nearest point and |x / w| at most (|x| of the centre + radius *
    // |row 0|) / that w, and no more than 1 where the box is in view.
    const QVector3D halfSize = (hi - lo) * 0.5f;
    const QVector3D worldCentre = model.map(lo + halfSize);
    const float worldRadius = stretch * halfSize.length();
    const QVector4D centre = m_viewProjection * QVector4D(worldCentre, 1.0f);
    const float depthSlope = m_viewProjection.row(3).toVector3D().length();
    const float nearestDepth = centre.w() - worldRadius * depthSlope;
    if (!(nearestDepth > 0.0f))
        return extent;
    const auto acrossAxis = [&](float halfPixels, int row, float centreCoordinate) {
        const float slope = m_viewProjection.row(row).toVector3D().length();
        const float reach
            = std::min(1.0f, (std::fabs(centreCoordinate) + worldRadius * slope) / nearestDepth);
        return halfPixels * (slope + reach * depthSlope);
    };
    const float across = std::max(acrossAxis(m_viewportSize.width() * 0.5f, 0, centre.x()),
                                  acrossAxis(m_viewportSize.height() * 0.5f, 1, centre.y()));
    extent.pixelsPerUnit = across * stretch / nearestDepth;
    return extent;
}
