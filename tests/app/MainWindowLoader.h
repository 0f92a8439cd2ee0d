#pragma once

#include "app/RegisterQmlTypes.h"
#include "app/Translation.h"
#include "framework/ExtObject.h"
#include "framework/Trunk.h"
#include "framework/TrunkExtObject.h"
#include "render/CollectionContainer.h"
#include "views/OperationModeController.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QUrl>
#include <QtTest>

#include <functional>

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

// The level object of the window's 3D master trunk; null when there is none.
inline ExtObject *masterLevel(QQuickWindow *window)
{
    auto *master = window->findChild<Trunk *>(QStringLiteral("o3dMasterTrunk"));
    return master ? master->getExtObj().data() : nullptr;
}

// Whether the cursor is the program's bitmap cursor drawn in ":/images/<image>.png".
inline bool sameCursorImage(const QCursor *cursor, const QString &image)
{
    if (!cursor || cursor->shape() != Qt::BitmapCursor)
        return false;
    const QImage expected = QImage(QStringLiteral(":/images/%1.png").arg(image))
                                .convertToFormat(QImage::Format_ARGB32);
    return cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32) == expected;
}

// A mouse move with the button held, as a user drags (QTest's moves carry no buttons).
inline void moveWithButton(QQuickWindow *window,
                           const QPoint &at,
                           Qt::MouseButton button,
                           Qt::KeyboardModifiers modifiers)
{
    QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, button, modifiers);
    QGuiApplication::sendEvent(window, &move);
}

// A drag in steps 40 ms apart, slow enough that the tracer passes every move on; `during`
// runs before the button is let go.
inline void dragInSteps(QQuickWindow *window,
                        const QPoint &from,
                        const QPoint &to,
                        Qt::MouseButton button,
                        Qt::KeyboardModifiers modifiers,
                        int steps,
                        const std::function<void()> &during = {})
{
    QTest::mousePress(window, button, modifiers, from);
    for (int i = 1; i <= steps; ++i) {
        moveWithButton(window, from + (to - from) * i / steps, button, modifiers);
        QTest::qWait(40);
    }
    if (during)
        during();
    QTest::mouseRelease(window, button, modifiers, to);
    QTest::qWait(40);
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
