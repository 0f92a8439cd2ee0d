#pragma once

#include "framework/ExtObjectBuilder.h"
#include "framework/MetaTypes.h"
#include "framework/WorkingFolderPath.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// What every fuzz target needs once: an application object, the registered components and
// designs, and a working folder of its own inside a folder that nothing else may touch.
namespace FuzzSupport {

inline QTemporaryDir &root()
{
    static QTemporaryDir dir;
    return dir;
}

inline QString workFolder()
{
    return root().filePath(QStringLiteral("work"));
}

inline void initialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QCoreApplication app(*argc, *argv);
    registerFrameworkMetaTypes();
    registerModelComponents();
    ExtObjectBuilder::createExtObjForAppOption(ExtObjectBuilder::OwnerAppOptionTrunk);
    registerObject3dDesigns(Object3dFactory::instance());
    QDir().mkpath(workFolder());
    setWorkingFolderPath(workFolder());
}

// Empties the working folder and stops the run when anything appeared beside it.
inline void checkAndClear()
{
    const QStringList beside = QDir(root().path())
                                   .entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                              | QDir::NoDotAndDotDot);
    if (beside != QStringList{QStringLiteral("work")}) {
        std::fprintf(stderr,
                     "written outside the working folder: %s\n",
                     qPrintable(beside.join(QLatin1Char(' '))));
        std::abort();
    }
    QDir work(workFolder());
    for (const QString &name :
         work.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        work.remove(name);
}

} // namespace FuzzSupport
