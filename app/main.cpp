/*
 * Brings the program up, runs the event loop and takes it down again. Folders of dead instances
 * are swept before this process makes its own, and the translator is set up before the QML is
 * loaded, so that its texts can appear in the chosen language. The working folder and the log are
 * locals, so they last until main() returns.
 */
#include "app/ArvokApplication.h"
#include "app/ArvokLog.h"
#include "app/FontSubstitutes.h"
#include "app/GpuWarning.h"
#include "app/RegisterQmlTypes.h"
#include "app/StartUpAttributes.h"
#include "app/TestFaultHook.h"
#include "app/Translation.h"
#include "app/WorkingFolder.h"
#include "framework/ExtIfBase.h"
#include "model/ExtPrSettings.h"
#include "render/CollectionContainer.h"
#include "render/GpuInformation.h"
#include "views/OperationModeController.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QUrl>
#include <QtDebug>

int main(int argc, char *argv[])
{
    setStartUpAttributes();
    ArvokApplication application(argc, argv);
    ArvokLog log;
    QCoreApplication::setApplicationVersion(QStringLiteral(NAX_VERSION));
    installFontSubstitutes();

    initializeGpuInformation();
    WorkingFolder::removeStaleFolders();
    // The process id gives a name of digits alone, the form that removeStaleFolders() recognises.
    WorkingFolder workingFolder(QString::number(QCoreApplication::applicationPid()));
    registerQmlTypes();
    CollectionContainer::instance();
    ExtIfBaseWithFixedEntryPoint<ExtPrSettings> settings;
    setupTranslator(&application);
    warnIfGpuInsufficient();

    auto *engine = new QQmlApplicationEngine;
    engine->rootContext()->setContextProperty(QStringLiteral("operationModeController"),
                                              OperationModeController::instance());
    engine->load(TestFaultHook::mainUrl(QUrl(QStringLiteral("qrc:/qml/main.qml"))));

    const QList<QObject *> roots = engine->rootObjects();
    auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    int exitCode = -1;
    // No root object, or a first root that is not a window, ends the run with -1.
    if (!window) {
        if (settings.isValid())
            settings->save();
        CollectionContainer::destroyInstance();
    } else {
        window->show();
        TestFaultHook::arm(window);
        exitCode = QApplication::exec();
        if (exitCode == 0) {
            // The engine goes first and takes its QML objects with it, before the settings are
            // saved and the container is destroyed.
            delete engine;
            if (settings.isValid())
                settings->save();
            CollectionContainer::destroyInstance();
        } else {
            qCritical() << "main"
                        << ":rtnvalue=" << exitCode;
            if (settings.isValid())
                settings->save();
        }
    }
    return exitCode;
}
