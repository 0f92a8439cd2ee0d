/*
 * Owns the shader programs by name and hands out borrowed pointers to them. rebuildPrograms
 * empties the map, adds "Basic" and initialises it; a program that fails is erased, so findProgram
 * returns null for it. Rebuilding needs a current OpenGL context, since constructing a program
 * resolves GL functions.
 */
#include "render/ShaderProgramCollection.h"

#include "render/ShaderProgramBasic.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

// Guards the creation and removal of the instance, not the map inside it.
QMutex s_mutex;
ShaderProgramCollection *s_instance = nullptr;

} // namespace

ShaderProgramCollection::ShaderProgramCollection() = default;

ShaderProgramCollection::~ShaderProgramCollection() = default;

ShaderProgramCollection *ShaderProgramCollection::instance()
{
    const QMutexLocker locker(&s_mutex);
    if (!s_instance)
        s_instance = new ShaderProgramCollection;
    return s_instance;
}

void ShaderProgramCollection::teardown()
{
    const QMutexLocker locker(&s_mutex);
    if (!s_instance)
        return;
    s_instance->deleteAllPrograms();
    delete s_instance;
    s_instance = nullptr;
}

void ShaderProgramCollection::rebuildPrograms()
{
    // Destroys the old programs, so pointers from earlier findProgram calls end here.
    deleteAllPrograms();
    addProgram(QStringLiteral("Basic"), std::make_unique<ShaderProgramBasic>());
    initializePrograms();
}

ShaderProgramInterface *ShaderProgramCollection::findProgram(const QString &name) const
{
    const auto found = m_programs.find(name);
    return found == m_programs.end() ? nullptr : found->second.get();
}

void ShaderProgramCollection::deleteAllPrograms()
{
    m_programs.clear();
}

void ShaderProgramCollection::addProgram(const QString &name,
                                         std::unique_ptr<ShaderProgramInterface> program)
{
    if (program)
        m_programs[name] = std::move(program);
}

void ShaderProgramCollection::initializePrograms()
{
    for (auto it = m_programs.begin(); it != m_programs.end();) {
        if (it->second->initialize())
            ++it;
        else
            it = m_programs.erase(it);
    }
}
