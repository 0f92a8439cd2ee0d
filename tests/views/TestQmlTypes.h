/*
 * Makes C++ types available to QML test scenes and owns one loaded window for the length of a
 * test. A test program registers the types before its first window, because the QML documents
 * import them by module and name while they load. The window object then loads a document and
 * hands out its items by object name. On destruction it puts the process-wide operation mode and
 * the override cursor back, so that the next test does not inherit them.
 */
#pragma once

#include "ClockedTracer.h"
#include "RecordingTool.h"

#include "framework/ExtIfBase.h"
#include "framework/Trunk.h"
#include "model/ExtPrFloor.h"
#include "model/SceneUtils.h"
#include "views/ArvokCursorShape.h"
#include "views/CursorSwitcher.h"
#include "views/FloorMapVM.h"
#include "views/HistoryDeleter.h"
#include "views/HistoryRecordRequest.h"
#include "views/OperationModeController.h"
#include "views/Scene3dMouseSlideAndRotateVM.h"
#include "views/Scene3dMouseTracer.h"
#include "views/SceneViewZoomCalculatorVM.h"
#include "views/UndoRedoControl.h"
#include "views/ViewModel.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml>
#include <QtTest>

// Sets the document's floor state, recorded for undo when a record is open.
class FloorStateEditor : public ViewModel
{
    Q_OBJECT

public:
    using ViewModel::ViewModel;

    // Callable from QML. The floor component is looked up at each call, and without one the call
    // does nothing.
    Q_INVOKABLE void setFloorState(int state)
    {
        ExtIfBase<ExtPrFloor> floor(getExtObj(), 0);
        if (floor.isValid())
            floor->setFloorState(state);
    }
};

// The program's types that the test windows use, under the program's module, and the test's
// own stand-ins under a module of their own.
inline void registerTestQmlTypes()
{
    qmlRegisterType<AppOptionTrunk>("Arvok", 1, 0, "AppOptionTrunk");
    qmlRegisterType<DocOptionTrunk>("Arvok", 1, 0, "DocOptionTrunk");
    qmlRegisterType<LayoutableItemsTrunk>("Arvok", 1, 0, "LayoutableItemsTrunk");
    qmlRegisterType<Object3dMasterTrunk>("Arvok", 1, 0, "Object3dMasterTrunk");
    qmlRegisterType<Scene3dViewTrunk>("Arvok", 1, 0, "Scene3dViewTrunk");
    // QML can use the enum values and the name of an uncreatable type but cannot create one. The
    // controller's instance reaches QML through a context property instead.
    qmlRegisterUncreatableType<OperationModeController>("Arvok",
                                                        1,
                                                        0,
                                                        "OperationModeController",
                                                        QString());
    qmlRegisterType<Scene3dMouseTracer>("Arvok", 1, 0, "Scene3dMouseTracer");
    qmlRegisterType<Scene3dMouseSlideAndRotateVM>("Arvok", 1, 0, "Scene3dMouseSlideAndRotateVM");
    qmlRegisterType<FloorMapVM>("Arvok", 1, 0, "FloorMapVM");
    qmlRegisterType<SceneViewZoomCalculatorVM>("Arvok", 1, 0, "SceneViewZoomCalculatorVM");
    qmlRegisterUncreatableType<SceneUtils>("Arvok", 1, 0, "SceneUtils", QString());
    qmlRegisterUncreatableType<ArvokCursorShape>("Arvok", 1, 0, "ArvokCursorShape", QString());
    qmlRegisterType<CursorSwitcher>("Arvok", 1, 0, "CursorSwitcher");
    qmlRegisterType<UndoRedoControl>("Arvok", 1, 0, "UndoRedoControl");
    qmlRegisterType<HistoryRecordRequest>("Arvok", 1, 0, "HistoryRecordRequest");
    qmlRegisterType<HistoryDeleter>("Arvok", 1, 0, "HistoryDeleter");
    qmlRegisterType<ClockedTracer>("ArvokTest", 1, 0, "ClockedTracer");
    qmlRegisterType<RecordingTool>("ArvokTest", 1, 0, "RecordingTool");
    qmlRegisterType<FloorStateEditor>("ArvokTest", 1, 0, "FloorStateEditor");
}

// One test window loaded from the test's resources, with the operation mode controller as
// the program sets it.
class TestWindow
{
public:
    // A document that does not load, or whose first root object is not a window, leaves window()
    // null, so a test checks that before it goes on.
    explicit TestWindow(const QString &url)
    {
        // Set before the load, because bindings look the name up while the document is being
        // created.
        m_engine.rootContext()->setContextProperty(QStringLiteral("operationModeController"),
                                                   OperationModeController::instance());
        m_engine.load(QUrl(url));
        if (!m_engine.rootObjects().isEmpty())
            m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().constFirst());
    }
    ~TestWindow()
    {
        // The window goes first: the engine is a member and is destroyed only after this body, so
        // the QML objects still have it while they are torn down.
        delete m_window;
        OperationModeController::instance()->setOperationMode(OperationModeController::OperateItems);
        // Each restore takes one cursor off the stack, so the loop ends with none left, however
        // many the test pushed.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    QQuickWindow *window() const { return m_window; }

    template<class T = QObject>
    T *find(const char *name) const
    {
        // Searches the whole tree below the window, not the window itself; null when no object of
        // that name and type exists.
        return m_window ? m_window->findChild<T *>(QLatin1String(name)) : nullptr;
    }

    // Where the test run keeps its pictures.
    static QString screenshotPath(const QString &name)
    {
        QString folder = qEnvironmentVariable("NAX_SCREENSHOT_DIR");
        // An unset variable and an empty one are alike here: both lead to the folder of the
        // executable.
        if (folder.isEmpty())
            folder = QCoreApplication::applicationDirPath();
        return QDir(folder).filePath(name);
    }

private:
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
};
