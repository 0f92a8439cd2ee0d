#pragma once

#include "app/RegisterQmlTypes.h"
#include "app/Translation.h"
#include "render/CollectionContainer.h"
#include "views/OperationModeController.h"

#include <QApplication>
#include <QCoreApplication>
#include <QList>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QUrl>
#include <QtTest>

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

// The first item of the name below the item, through the visual tree: what a repeater makes
// has no object parent.
inline QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Every item of the name below the item, in the order of the visual tree.
inline void collectItems(QQuickItem *item, const QString &name, QList<QQuickItem *> *found)
{
    if (item->objectName() == name)
        found->append(item);
    for (QQuickItem *child : item->childItems())
        collectItems(child, name, found);
}

// Keeps the warnings printed while it lives, and passes every message on.
class WarningRecorder
{
public:
    WarningRecorder()
        : m_previous(qInstallMessageHandler(&WarningRecorder::record))
    {
        s_current = this;
    }
    ~WarningRecorder()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    WarningRecorder(const WarningRecorder &) = delete;
    WarningRecorder &operator=(const WarningRecorder &) = delete;

    const QStringList &warnings() const { return m_warnings; }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        WarningRecorder *recorder = s_current;
        if (!recorder)
            return;
        if (type == QtWarningMsg)
            recorder->m_warnings.append(message);
        if (recorder->m_previous)
            recorder->m_previous(type, context, message);
    }

    inline static WarningRecorder *s_current = nullptr;
    QtMessageHandler m_previous;
    QStringList m_warnings;
};

// The main of a window test: the render loop and shared contexts the program sets at start.
// The window gets none of the test's arguments, as it would open them as a document.
#define NAX_MAIN_WINDOW_TEST_MAIN(TestClass) \
    int main(int argc, char *argv[]) \
    { \
        qputenv("QSG_RENDER_LOOP", "basic"); \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); \
        int applicationArgc = 1; \
        QApplication application(applicationArgc, argv); \
        TestClass test; \
        return QTest::qExec(&test, argc, argv); \
    }
