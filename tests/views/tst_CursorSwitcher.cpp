/*
 * Checks that a switch of the cursor puts the right shape or image on the application's stack of
 * override cursors and that further switches replace it instead of piling up. The stack belongs to
 * the application, not to the switcher, so it is emptied before each test.
 */
#include "KeepLibrariesMapped.h"

#include "views/ArvokCursorShape.h"
#include "views/CursorSwitcher.h"

#include <QGuiApplication>
#include <QtTest>

namespace {

// The depth of the override-cursor stack, emptied on the way.
int popOverrides()
{
    int depth = 0;
    // overrideCursor() is null once the stack is empty, which ends the loop.
    while (QGuiApplication::overrideCursor()) {
        QGuiApplication::restoreOverrideCursor();
        ++depth;
    }
    return depth;
}

} // namespace

class tst_CursorSwitcher : public QObject
{
    Q_OBJECT

private slots:
    void init() { popOverrides(); }
    void cleanupTestCase() { keepLibrariesMapped(); }

    void qtShapes_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("shape");
        QTest::newRow("arrow") << int(Qt::ArrowCursor) << int(Qt::ArrowCursor);
        QTest::newRow("cross") << int(Qt::CrossCursor) << int(Qt::CrossCursor);
        QTest::newRow("closed hand") << int(Qt::ClosedHandCursor) << int(Qt::ClosedHandCursor);
        // An id that stands for neither a Qt shape nor an image falls back to the arrow.
        QTest::newRow("unknown image id") << 10010 << int(Qt::ArrowCursor);
    }

    void qtShapes()
    {
        QFETCH(int, id);
        QFETCH(int, shape);
        CursorSwitcher switcher;
        switcher.switchCursorShape(id);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(int(QGuiApplication::overrideCursor()->shape()), shape);
    }

    void images_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("image");
        // The hot spot is the pixel that points: near the top left corner at (1, 1) for some
        // images, the middle at (12, 12) of 24 by 24 pixels for the others.
        QTest::addColumn<QPoint>("hotSpot");
        using A = ArvokCursorShape;
        QTest::newRow("add") << int(A::AddObject) << "cursor_placement_n" << QPoint(1, 1);
        QTest::newRow("operation")
            << int(A::Operation) << "cursor_manipulationmode_n" << QPoint(1, 1);
        QTest::newRow("open hand") << int(A::HandOpen) << "cursor_handmode_n" << QPoint(12, 12);
        QTest::newRow("rotation") << int(A::Rotation) << "cursor_rotationmode_n" << QPoint(12, 12);
        QTest::newRow("scale setting")
            << int(A::ScaleSetting) << "cursor_scalemode_n" << QPoint(12, 12);
        QTest::newRow("closed hand") << int(A::HandClose) << "cursor_handmode_c" << QPoint(12, 12);
        QTest::newRow("rotating") << int(A::RotatingOperation) << "cursor_rotation_n"
                                  << QPoint(1, 1);
        QTest::newRow("scaling") << int(A::ScalingOperation) << "cursor_scaling_n" << QPoint(1, 1);
        QTest::newRow("moving") << int(A::MoveOperation) << "cursor_move_n" << QPoint(1, 1);
    }

    void images()
    {
        QFETCH(int, id);
        QFETCH(QString, image);
        QFETCH(QPoint, hotSpot);
        const QImage expected(QStringLiteral(":/images/%1.png").arg(image));
        // A missing resource would give a null image of size 0 by 0, so this also proves that the
        // expected picture was loaded.
        QCOMPARE(expected.size(), QSize(24, 24));
        CursorSwitcher switcher;
        switcher.switchCursorShape(id);
        const QCursor *cursor = QGuiApplication::overrideCursor();
        // Stops here if no override was set, before the pointer is used.
        QVERIFY(cursor);
        QCOMPARE(cursor->shape(), Qt::BitmapCursor);
        QCOMPARE(cursor->hotSpot(), hotSpot);
        // Both sides are brought to one format, because the way through a pixmap can change it and
        // images of different formats do not compare equal.
        QCOMPARE(cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 expected.convertToFormat(QImage::Format_ARGB32));
    }

    void switchesReplaceTheOverride()
    {
        CursorSwitcher switcher;
        switcher.switchCursorShape(Qt::CrossCursor);
        switcher.switchCursorShape(ArvokCursorShape::HandOpen);
        // Called without an id, the switch goes to the arrow.
        switcher.switchCursorShape();
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        // Three switches leave a single entry, so one restore is enough to bring the normal cursor
        // back.
        QCOMPARE(popOverrides(), 1);
    }

    void initRestoresTheCursorBeforeTheSwitch()
    {
        CursorSwitcher switcher;
        switcher.switchCursorShape(ArvokCursorShape::Rotation);
        switcher.initCursorShape();
        // The switcher's own entry was the only one, so taking it off leaves no override at all.
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

// Override cursors and pixmaps need a GUI application.
QTEST_MAIN(tst_CursorSwitcher)
#include "tst_CursorSwitcher.moc"
