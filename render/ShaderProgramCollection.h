#pragma once

#include <QString>

#include <map>
#include <memory>

class ShaderProgramInterface;

// The shader programs by name; the scene has one, "Basic". A process-wide singleton: the
// render-resource container creates it empty at start-up, the first renderer builds the
// programs with its context current and the last one deletes them.
//
// instance and teardown run under the collection mutex; the other operations run in a render
// step with a context current. A program that fails to compile or link has been reported by
// its initialize and is not kept, so findProgram does not find it.
class ShaderProgramCollection
{
public:
    static ShaderProgramCollection *instance();
    // Deletes every program and the collection.
    static void teardown();

    virtual ~ShaderProgramCollection();

    ShaderProgramCollection(const ShaderProgramCollection &) = delete;
    ShaderProgramCollection &operator=(const ShaderProgramCollection &) = delete;

    // Deletes every program, then creates and initialises "Basic".
    virtual void rebuildPrograms();
    // Null when no usable program has the name.
    ShaderProgramInterface *findProgram(const QString &name) const;
    void deleteAllPrograms();
    int programCount() const { return int(m_programs.size()); }

protected:
    ShaderProgramCollection();

    void addProgram(const QString &name, std::unique_ptr<ShaderProgramInterface> program);
    // Initialises every program and drops those that fail.
    void initializePrograms();

private:
    std::map<QString, std::unique_ptr<ShaderProgramInterface>> m_programs;
};
