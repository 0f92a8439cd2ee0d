/*
 * Drives a drag of a cube through a real tracer and tool, then ends it in one of five ways chosen
 * by the data row. Mouse events go in at the tracer, the tool turns them into a move of the cube's
 * transfer, and the test reads the result from the scene and from ExtPrHistoryRequest. That
 * history is reached through static calls, so it is shared state and is cleared once the scene is
 * set up.
 */
#include "HandleScene.h"

#include "views/Object3dOpMarkOtherVM.h"
#include "views/Scene3dMouseOpMarkerVM.h"
#include "views/Scene3dMouseTracer.h"

#include <QPointer>
#include <QtTest>

#include <memory>

// However a drag of the operate-items tool ends, its history record is closed and what it
// moved is one undo step.
class tst_Scene3dMouseOpMarkerVM : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ViewChain::registerTypes(); }

    void dragEndsWithItsRecord_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("drop") << "drop";
        QTest::newRow("grab cancelled") << "cancel";
        QTest::newRow("tracer taken away") << "take";
        QTest::newRow("tracer destroyed") << "destroy tracer";
        QTest::newRow("tool destroyed") << "destroy tool";
    }

    void dragEndsWithItsRecord()
    {
        QFETCH(QString, ending);
        HandleScene scene;
        scene.look(0, 20);
        const int cube = scene.chain.place(scene.chain.entry("Object::BasicCube"), QVector3D());
        scene.chain.choose({cube});
        Object3dOpMarkOtherVM marks;
        marks.initializeBy(&scene.view);
        // Held by pointer so that one row can destroy the tool in mid-drag, while the marks and
        // the scene still exist.
        auto tool = std::make_unique<Scene3dMouseOpMarkerVM>();
        tool->initializeBy(&scene.view);
        tool->setOpMarkOther(&marks);
        // The pointer turns null when the tracer is deleted, so the delete at the end does nothing
        // in the row that has already destroyed it.
        QPointer<Scene3dMouseTracer> tracer = new Scene3dMouseTracer;
        tool->setMouseTracer(tracer);
        ExtPrHistoryRequest::clearAllRecord(true);
        const QVector3D before = scene.transfer(cube)->worldCenter();

        // A press on the cube's body, then a move far enough to report.
        tracer->mousePressed(400, 300, Qt::LeftButton, 0);
        tracer->setMousePos(QPoint(430, 300), 0, false);
        QCOMPARE(tool->dragMode(), int(Scene3dMouseOpMarkerVM::DragMove));
        QCOMPARE(ExtPrHistoryRequest::openRecordMode(), int(HistoryRecordMode::ValuesSeparate));
        QVERIFY(scene.transfer(cube)->worldCenter().x() > before.x() + 0.5f);

        if (ending == "drop")
            tracer->mouseReleased(430, 300, Qt::LeftButton, 0);
        else if (ending == "cancel")
            tracer->mouseCanceled();
        else if (ending == "take")
            tool->setMouseTracer(nullptr);
        else if (ending == "destroy tracer")
            delete tracer.data();
        else
            tool.reset();
        QCOMPARE(ExtPrHistoryRequest::openRecordMode(), -1);
        if (tool)
            QCOMPARE(tool->dragMode(), int(Scene3dMouseOpMarkerVM::DragNone));
        QVERIFY(ExtPrHistoryRequest::undo());
        QVERIFY((scene.transfer(cube)->worldCenter() - before).length() < 1e-5f);
        // A second undo has to fail: it would succeed if the drag had been split into several
        // steps.
        QVERIFY(!ExtPrHistoryRequest::undo());
        delete tracer.data();
    }
};

QTEST_GUILESS_MAIN(tst_Scene3dMouseOpMarkerVM)
#include "tst_Scene3dMouseOpMarkerVM.moc"
