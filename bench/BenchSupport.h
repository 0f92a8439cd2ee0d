#pragma once

#include "framework/ExtObjectBuilder.h"
#include "framework/MetaTypes.h"
#include "framework/TrunkExtObject.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <cstdio>

// The value after an option ("--threads 4"); empty when the option is missing.
inline QString optionValue(const QStringList &arguments, const QString &option)
{
    const int at = arguments.indexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

// "--threads N" sizes the global pool.
inline void applyThreadsOption(const QStringList &arguments)
{
    const int threads = optionValue(arguments, QStringLiteral("--threads")).toInt();
    if (threads > 0)
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
}

// The scene model's types, its application level and its object designs, as the program
// sets them up; null, said on stderr, when the designs cannot be registered. The level lives
// as long as the pointer.
inline QSharedPointer<TrunkExtObject> setUpSceneModel()
{
    registerFrameworkMetaTypes();
    registerModelComponents();
    auto appOption = ExtObjectBuilder::createExtObjForAppOption(
        ExtObjectBuilder::OwnerAppOptionTrunk);
    if (!registerObject3dDesigns(Object3dFactory::instance())) {
        std::fprintf(stderr, "the object designs could not be registered\n");
        return {};
    }
    return appOption;
}
