/*
 * Feeds hand-made mouse events into a tracer, without a window, and compares the handler calls
 * that a recording tool writes down. The mask given to the tool selects which events reach its
 * handlers, and setMouseTracer moves its connections from one tracer to another. A tool that loses
 * its tracer during a drag still gets a drop, whether the tracer is taken away or destroyed.
 * Reading the record with take also empties it, so some tests call it midway to discard calls they
 * do not compare.
 */
#include "RecordingTool.h"

#include "views/Scene3dMouseTracer.h"

#include <QtTest>

// Every kind of event of both buttons, with moves that are always reported.
void playEverything(Scene3dMouseTracer &tracer)
{
    // The positions tell the gestures apart: left click and double click at 1,1 and a left drag
    // from 2,2 to 3,3, then the same for the right button at 4,4 and from 5,5 to 6,6.
    tracer.mousePressed(1, 1, Qt::LeftButton, 0);
    tracer.mouseReleased(1, 1, Qt::LeftButton, 0);
    tracer.mousePressed(1, 1, Qt::LeftButton, 0);
    tracer.mouseDoubleClicked(1, 1, Qt::LeftButton, 0);
    tracer.mouseReleased(1, 1, Qt::LeftButton, 0);
    tracer.mousePressed(2, 2, Qt::LeftButton, 0);
    tracer.setMousePos(QPoint(3, 3), 0, false);
    tracer.mouseReleased(3, 3, Qt::LeftButton, 0);
    tracer.mousePressed(4, 4, Qt::RightButton, 0);
    tracer.mouseReleased(4, 4, Qt::RightButton, 0);
    tracer.mousePressed(4, 4, Qt::RightButton, 0);
    tracer.mouseDoubleClicked(4, 4, Qt::RightButton, 0);
    tracer.mouseReleased(4, 4, Qt::RightButton, 0);
    tracer.mousePressed(5, 5, Qt::RightButton, 0);
    tracer.setMousePos(QPoint(6, 6), 0, false);
    tracer.mouseReleased(6, 6, Qt::RightButton, 0);
}

class tst_Scene3dMouseBaseVM : public QObject
{
    Q_OBJECT

private slots:
    void masksSelectTheHandlers_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("expected");

        // One entry is right although the left button is pressed three times: neither the double
        // click nor the drag ends in another click.
        QTest::newRow("add tool: left click only") << 0x0001 << "leftClicked 1,1";
        // The mask is 0x0100 for positions plus 0x00CC for the drag starts and drops of both
        // buttons. Clicks and double clicks still show up, but only as positions.
        QTest::newRow("slide and rotate")
            << 0x01CC
            << "pos 1,1 | pos 1,1 | pos 1,1 | pos 1,1 | pos 1,1 | pos 2,2 | leftDragStart 2,2 | "
               "pos 3,3 | pos 3,3 | leftDropped 3,3 | pos 4,4 | pos 4,4 | pos 4,4 | pos 4,4 | "
               "pos 4,4 | pos 5,5 | rightDragStart 5,5 | pos 6,6 | pos 6,6 | rightDropped 6,6";
        // A double click event counts as neither a press nor a release, so each button has three
        // of both.
        QTest::newRow("presses and releases")
            << 0xF000
            << "leftPressed 1,1 | leftReleased 1,1 | leftPressed 1,1 | leftReleased 1,1 | "
               "leftPressed 2,2 | leftReleased 3,3 | rightPressed 4,4 | rightReleased 4,4 | "
               "rightPressed 4,4 | rightReleased 4,4 | rightPressed 5,5 | rightReleased 6,6";
        QTest::newRow("double clicks and right clicks")
            << 0x0032 << "leftDoubleClicked 1,1 | rightClicked 4,4 | rightDoubleClicked 4,4";
        QTest::newRow("unused bits select nothing") << 0x0E00 << "";
    }

    void masksSelectTheHandlers()
    {
        QFETCH(int, mask);
        QFETCH(QString, expected);
        Scene3dMouseTracer tracer;
        RecordingTool tool(mask);
        tool.setMouseTracer(&tracer);
        playEverything(tracer);
        QCOMPARE(tool.take(), expected);
    }

    void everyEventInOrder()
    {
        Scene3dMouseTracer tracer;
        RecordingTool tool;
        tool.setMouseTracer(&tracer);
        tracer.mousePressed(2, 2, Qt::LeftButton, 0);
        // The release is one pixel away from the press, which is enough for a drag: it starts at
        // the press point and is dropped in the same event. Within an event the position comes
        // before the button and the button before the drag.
        tracer.mouseReleased(3, 2, Qt::LeftButton, 0);
        QCOMPARE(tool.take(),
                 QStringLiteral("pos 2,2 | leftPressed 2,2 | leftDragStart 2,2 | pos 3,2 | "
                                "leftReleased 3,2 | leftDropped 3,2"));
    }

    void sameTracerTwiceConnectsOnce()
    {
        Scene3dMouseTracer tracer;
        RecordingTool tool(0x0001);
        QSignalSpy changed(&tool, &Scene3dMouseBaseVM::mouseTracerChanged);
        tool.setMouseTracer(&tracer);
        // The second call must neither signal a change nor connect again; doubled connections
        // would record the click twice.
        tool.setMouseTracer(&tracer);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(tool.mouseTracer(), &tracer);
        tracer.mousePressed(1, 1, Qt::LeftButton, 0);
        tracer.mouseReleased(1, 1, Qt::LeftButton, 0);
        QCOMPARE(tool.take(), QStringLiteral("leftClicked 1,1"));
    }

    void nullDisconnectsEverything()
    {
        Scene3dMouseTracer tracer;
        RecordingTool tool;
        QSignalSpy changed(&tool, &Scene3dMouseBaseVM::mouseTracerChanged);
        tool.setMouseTracer(&tracer);
        tool.setMouseTracer(nullptr);
        // Setting the tracer and removing it are one change each.
        QCOMPARE(changed.count(), 2);
        QVERIFY(!tool.mouseTracer());
        playEverything(tracer);
        QCOMPARE(tool.take(), QString());
    }

    void switchingTracersMovesTheConnections()
    {
        Scene3dMouseTracer first;
        Scene3dMouseTracer second;
        RecordingTool tool(0x0001);
        tool.setMouseTracer(&first);
        tool.setMouseTracer(&second);
        // The first tracer still works but must no longer reach the tool, so only the click at 2,2
        // is recorded.
        first.mousePressed(1, 1, Qt::LeftButton, 0);
        first.mouseReleased(1, 1, Qt::LeftButton, 0);
        second.mousePressed(2, 2, Qt::LeftButton, 0);
        second.mouseReleased(2, 2, Qt::LeftButton, 0);
        QCOMPARE(tool.take(), QStringLiteral("leftClicked 2,2"));
    }

    // The tool that loses the tracer in the middle of a drag gets its drop then; the tool that
    // takes over gets the drop of the release.
    void losingTheTracerDuringADragDrops()
    {
        Scene3dMouseTracer tracer;
        RecordingTool leaving(0x00CC);
        RecordingTool taking(0x00CC);
        leaving.setMouseTracer(&tracer);
        tracer.mousePressed(1, 1, Qt::RightButton, 0);
        tracer.setMousePos(QPoint(5, 5), 0, false);
        // A second move makes the last position 7,5 differ from the first moved one, 5,5, so the
        // record shows which of them the drop carries.
        tracer.setMousePos(QPoint(7, 5), 0, false);
        leaving.setMouseTracer(nullptr);
        taking.setMouseTracer(&tracer);
        tracer.mouseReleased(8, 5, Qt::RightButton, 0);
        QCOMPARE(leaving.take(), QStringLiteral("rightDragStart 1,1 | rightDropped 7,5"));
        QCOMPARE(taking.take(), QStringLiteral("rightDropped 8,5"));
    }

    void losingTheTracerWithoutADragSendsNothing()
    {
        Scene3dMouseTracer tracer;
        RecordingTool tool;
        tool.setMouseTracer(&tracer);
        // A press without a move is not yet a drag, so there is no drop to send when the tracer
        // goes.
        tracer.mousePressed(1, 1, Qt::LeftButton, 0);
        tool.take();
        tool.setMouseTracer(nullptr);
        QCOMPARE(tool.take(), QString());
    }

    void destroyedTracerDropsAndClears()
    {
        auto *tracer = new Scene3dMouseTracer;
        // Positions plus the left drag's start and drop.
        RecordingTool tool(0x010C);
        tool.setMouseTracer(tracer);
        tracer->mousePressed(1, 1, Qt::LeftButton, 0);
        tracer->setMousePos(QPoint(4, 4), 0, false);
        tool.take();
        QSignalSpy changed(&tool, &Scene3dMouseBaseVM::mouseTracerChanged);
        delete tracer;
        // The drop is sent while the tracer is being destroyed and still carries its last
        // position. Afterwards the tool holds no dangling pointer, and setting null again is no
        // change.
        QCOMPARE(tool.take(), QStringLiteral("leftDropped 4,4"));
        QVERIFY(!tool.mouseTracer());
        QCOMPARE(changed.count(), 1);
        tool.setMouseTracer(nullptr);
        QCOMPARE(changed.count(), 1);
    }

    void pickRectIsCentred()
    {
        RecordingTool tool;
        QCOMPARE(tool.pickSize(), QSize(21, 21));
        // Both corners belong to a QRect, so 40 to 60 is 21 pixels with 50 in the middle; the odd
        // size is what allows an exact centre.
        QCOMPARE(tool.pickRect(QPoint(50, 40)), QRect(QPoint(40, 30), QPoint(60, 50)));
    }

    void objectTypeForLayoutableType_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");
        QTest::newRow("camera") << 1 << 0;
        QTest::newRow("person") << 2 << 2;
        QTest::newRow("car or solid") << 3 << 3;
        QTest::newRow("none") << 0 << 4;
        // A kind outside the known ones gives the same type as none, 4.
        QTest::newRow("unknown") << 7 << 4;
    }

    void objectTypeForLayoutableType()
    {
        QFETCH(int, kind);
        QFETCH(int, type);
        // The leading colons are needed: this test method has the same name and would hide the
        // function under test.
        QCOMPARE(::objectTypeForLayoutableType(kind), type);
    }
};

// The tracer is driven by direct calls, so a core application without a display is enough.
QTEST_GUILESS_MAIN(tst_Scene3dMouseBaseVM)
#include "tst_Scene3dMouseBaseVM.moc"
