#pragma once

#include "app/RegisterQmlTypes.h"
#include "app/Translation.h"
#include "render/CollectionContainer.h"
#include "views/OperationModeController.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QUrl>

// The program's main window, loaded with the start-up steps main runs before it; null when
// main.qml yields no window.
inline QQuickWindow *loadMainWindow(QQmlApplicationEngine **engine, QObject *owner)
{
    registerQmlTypes();
    CollectionContainer::instance();
    setupTranslator(QCoreApplication::instance());
    *engine = new QQmlApplicationEngine(owner);
    (*engine)->rootContext()->setContextProperty(QStringLiteral("operationModeController"),
                                                 OperationModeController::instance());
    (*engine)->load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    if ((*engine)->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>((*engine)->rootObjects().first());
}

// Where the window tests save the screenshots to look at.
inline QString screenshotPath(const QString &name)
{
    QString folder = qEnvironmentVariable("NAX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    return folder + QLatin1Char('/') + name;
}
