#include "render/mesh/ShaderProgramInterface.h"

ShaderProgramInterface::~ShaderProgramInterface() = default;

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
