/*
 * Checks which signals the mouse tracer and its left and right controls give for a series of mouse
 * events, and when. The play function turns a short text script into calls on a ClockedTracer,
 * whose clock moves when a script or a test tells it to, so timing is exact and needs no real
 * waiting. A TracerLog attached to the same tracer gathers the signals as one line of text, which
 * the tests compare with the expected line, order included. The table test runs each script on a
 * fresh tracer, while the later tests look at thinning, control states and destruction one at a
 * time.
 */
#include "TracerLog.h"

#include "views/Scene3dMouseControl.h"

#include <QtTest>

// Plays a script on the tracer: "press x y L|R|M [modifiers]", "release ...", "double ...",
// "move x y [modifiers]", "wait ms", "cancel"; returns the signals it gave.
QString play(ClockedTracer &tracer, TracerLog &log, const QString &script)
{
    // Empty steps are skipped, so a trailing semicolon does no harm. Missing words read as empty
    // strings and convert to 0, which is why "cancel" needs no numbers.
    for (const QString &step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList word = step.simplified().split(QLatin1Char(' '));
        const QString verb = word.value(0);
        const int x = word.value(1).toInt();
        const int y = word.value(2).toInt();
        if (verb == QLatin1String("wait")) {
            // For "wait" the first number is milliseconds, not a coordinate.
            tracer.advance(x);
        } else if (verb == QLatin1String("cancel")) {
            tracer.mouseCanceled();
        } else if (verb == QLatin1String("move")) {
            // A move names no button, so its modifiers stand one word earlier than those of a
            // press. They are read as hexadecimal, and a missing word gives 0, meaning no
            // modifiers.
            tracer.mousePositionChanged(x, y, Qt::NoButton, word.value(3).toInt(nullptr, 16));
        } else {
            const QString b = word.value(3);
            // A letter other than L or R counts as the middle button.
            const int button = b == QLatin1String("L")   ? Qt::LeftButton
                               : b == QLatin1String("R") ? Qt::RightButton
                                                         : Qt::MiddleButton;
            const int modifiers = word.value(4).toInt(nullptr, 16);
            if (verb == QLatin1String("press"))
                tracer.mousePressed(x, y, button, modifiers);
            else if (verb == QLatin1String("release"))
                tracer.mouseReleased(x, y, button, modifiers);
            else if (verb == QLatin1String("double"))
                tracer.mouseDoubleClicked(x, y, button, modifiers);
        }
    }
    // Taking the text also empties the log, so a test that calls play several times compares just
    // the signals of its last script.
    return log.take();
}

class tst_Scene3dMouseTracer : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");

        QTest::newRow("click") << "press 5 5 L; release 5 5 L"
                               << "pos 5,5 | leftPressed 5,5 | pos 5,5 | leftReleased 5,5 | "
                                  "leftClicked 5,5";
        // The drag box is one pixel, so going from 5 to 6 is enough. The drag is noticed at the
        // release and is reported first, at the press position, before the new position and the
        // drop.
        QTest::newRow("release one pixel away is a drag")
            << "press 5 5 L; release 6 5 L"
            << "pos 5,5 | leftPressed 5,5 | leftDragged 5,5 | pos 6,5 | leftReleased 6,5 | "
               "leftDropped 6,5";
        // The move to 8,5 comes in the same millisecond as the press: its position is held back,
        // yet it starts the drag. After 34 ms 10,5 gets through, 11,5 is held back again, and the
        // release reports 12,5 at once.
        QTest::newRow("drag with thinned moves")
            << "press 5 5 L; move 8 5; move 9 5; wait 34; move 10 5; move 11 5; release 12 5 L"
            << "pos 5,5 | leftPressed 5,5 | leftDragged 5,5 | pos 10,5 | pos 12,5 | "
               "leftReleased 12,5 | leftDropped 12,5";
        // The double click arrives after a second press, so that press is still reported. The
        // release after it gives no second click.
        QTest::newRow("double click")
            << "press 5 5 L; release 5 5 L; press 5 5 L; double 5 5 L; release 5 5 L"
            << "pos 5,5 | leftPressed 5,5 | pos 5,5 | leftReleased 5,5 | leftClicked 5,5 | "
               "pos 5,5 | leftPressed 5,5 | pos 5,5 | leftDoubleClicked 5,5 | pos 5,5 | "
               "leftReleased 5,5";
        // The wait of 40 ms lets the position 20,20 through, which shows that it is the drag that
        // is suppressed and not the move. The release then gives neither a drop nor a click.
        QTest::newRow("after a double click moves start no drag")
            << "press 5 5 L; release 5 5 L; press 5 5 L; double 5 5 L; wait 40; move 20 20; "
               "release 20 20 L"
            << "pos 5,5 | leftPressed 5,5 | pos 5,5 | leftReleased 5,5 | leftClicked 5,5 | "
               "pos 5,5 | leftPressed 5,5 | pos 5,5 | leftDoubleClicked 5,5 | pos 20,20 | "
               "pos 20,20 | leftReleased 20,20";
        QTest::newRow("middle button reports the position only") << "press 5 5 M; release 5 5 M"
                                                                 << "pos 5,5 | pos 5,5";
        // The two buttons keep separate states: the right drag starts from its own press at 7,5,
        // and the left drag is not announced a second time.
        QTest::newRow("right drag during a left drag")
            << "press 5 5 L; wait 34; move 7 5; press 7 5 R; wait 34; move 9 5; release 9 5 R; "
               "release 9 5 L"
            << "pos 5,5 | leftPressed 5,5 | leftDragged 5,5 | pos 7,5 | pos 7,5 | "
               "rightPressed 7,5 | rightDragged 7,5 | pos 9,5 | pos 9,5 | rightReleased 9,5 | "
               "rightDropped 9,5 | pos 9,5 | leftReleased 9,5 | leftDropped 9,5";
        QTest::newRow("right click") << "press 3 4 R; release 3 4 R"
                                     << "pos 3,4 | rightPressed 3,4 | pos 3,4 | "
                                        "rightReleased 3,4 | rightClicked 3,4";
        // 4000000 is the hexadecimal value of Qt::ControlModifier and 2000000 that of
        // Qt::ShiftModifier. The click carries the modifiers of the release, not those of the
        // press.
        QTest::newRow("modifiers travel with every signal")
            << "press 5 5 L 4000000; release 5 5 L 2000000"
            << "pos 5,5 +4000000 | leftPressed 5,5 +4000000 | pos 5,5 +2000000 | "
               "leftReleased 5,5 +2000000 | leftClicked 5,5 +2000000";
        QTest::newRow("release without a press") << "release 5 5 L"
                                                 << "pos 5,5 | leftReleased 5,5";
        QTest::newRow("moves without a button are only thinned positions")
            << "press 0 0 M; wait 40; move 1 1; move 2 2; wait 40; move 3 3"
            << "pos 0,0 | pos 1,1 | pos 3,3";
        // The move to 8,8 was held back as a position, but the cancel still releases and drops
        // there. The real release that follows counts as one without a press.
        QTest::newRow("cancelled drag ends with its drop")
            << "press 5 5 L; move 8 8; cancel; release 8 8 L"
            << "pos 5,5 | leftPressed 5,5 | leftDragged 5,5 | leftReleased 8,8 | "
               "leftDropped 8,8 | pos 8,8 | leftReleased 8,8";
        QTest::newRow("cancelled press gives no click")
            << "press 5 5 R; cancel"
            << "pos 5,5 | rightPressed 5,5 | rightReleased 5,5";
        QTest::newRow("cancel without a press does nothing") << "cancel"
                                                             << "";
    }

    void sequences()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        ClockedTracer tracer;
        TracerLog log(&tracer);
        QCOMPARE(play(tracer, log, script), expected);
    }

    // After a report at t, moves up to t + 33 ms are held back; a press is passed on at once
    // and starts the interval again.
    void thinningInterval()
    {
        ClockedTracer tracer;
        TracerLog log(&tracer);
        // The steps fall at 0, 10, 30, 33 and 34 ms, so 4,0 is the first move to pass. The press
        // at 40 ms restarts the interval: the move at 50 ms is held back and the one at 74 ms, 34
        // ms later, passes.
        QCOMPARE(play(tracer,
                      log,
                      "press 0 0 M; wait 10; move 1 0; wait 20; move 2 0; wait 3; move 3 0; "
                      "wait 1; move 4 0; wait 6; press 5 0 M; wait 10; move 6 0; wait 24; "
                      "move 7 0"),
                 QStringLiteral("pos 0,0 | pos 4,0 | pos 5,0 | pos 7,0"));
    }

    void clockRunningBackwardsReports()
    {
        ClockedTracer tracer;
        TracerLog log(&tracer);
        tracer.setClockMs(1000);
        play(tracer, log, "press 0 0 M");
        // The time since the last report is now -990 ms. Taken as a short interval, it would hold
        // moves back until the clock had passed 1000 again.
        tracer.setClockMs(10);
        QCOMPARE(play(tracer, log, "move 1 1"), QStringLiteral("pos 1,1"));
    }

    void setMousePosWithoutCheckAlwaysReports()
    {
        ClockedTracer tracer;
        TracerLog log(&tracer);
        play(tracer, log, "press 0 0 M");
        tracer.setMousePos(QPoint(1, 1), 0, false);
        // The clock stands still here, so this call with the default check is held back, while its
        // neighbours pass because they switch the check off.
        tracer.setMousePos(QPoint(2, 2), 0);
        tracer.setMousePos(QPoint(3, 3), 0, false);
        QCOMPARE(log.take(), QStringLiteral("pos 1,1 | pos 3,3"));
    }

    void controlStates()
    {
        ClockedTracer tracer;
        TracerLog log(&tracer);
        Scene3dMouseControl *left = tracer.leftControl();
        QCOMPARE(left->dragBox(), QSize(1, 1));
        play(tracer, log, "press 5 5 L");
        QCOMPARE(left->pressState(), int(Scene3dMouseControl::Pressed));
        QCOMPARE(left->dragState(), int(Scene3dMouseControl::NoDrag));
        play(tracer, log, "move 6 6");
        QVERIFY(left->isDragging());
        QCOMPARE(left->pressPos(), QPoint(5, 5));
        QCOMPARE(left->currentPos(), QPoint(6, 6));
        // Both controls follow the pointer, including the one whose button is up, and they do so
        // even for a move whose position signal is held back.
        QCOMPARE(tracer.rightControl()->currentPos(), QPoint(6, 6));
        play(tracer, log, "release 6 6 L; press 6 6 L; double 6 6 L");
        QCOMPARE(left->pressState(), int(Scene3dMouseControl::DoubleClicked));
        // A double click blocks dragging until the button is released, which sets the drag state
        // back to NoDrag.
        QCOMPARE(left->dragState(), int(Scene3dMouseControl::NoDragAllowed));
        play(tracer, log, "release 6 6 L");
        QCOMPARE(left->pressState(), int(Scene3dMouseControl::Released));
        QCOMPARE(left->dragState(), int(Scene3dMouseControl::NoDrag));
    }

    void destroyedDuringADragDrops()
    {
        // The tracer lives on the heap so that it can be deleted while the log is still there to
        // receive the signals given during destruction.
        auto *tracer = new ClockedTracer;
        TracerLog log(tracer);
        play(*tracer, log, "press 5 5 R; move 9 9");
        log.take();
        delete tracer;
        QCOMPARE(log.take(), QStringLiteral("rightReleased 9,9 | rightDropped 9,9"));
    }
};

QTEST_GUILESS_MAIN(tst_Scene3dMouseTracer)
#include "tst_Scene3dMouseTracer.moc"
