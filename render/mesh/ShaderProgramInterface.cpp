#include "render/mesh/ShaderProgramInterface.h"

#include <QOpenGLShaderProgram>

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
    for (int i = 0; i < count; ++i)
        m_matrixStacks.push_back(std::make_unique<MatrixStack>());
}

void ShaderProgramInterface::clearMatrixStacks()
{
    m_matrixStacks.clear();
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
