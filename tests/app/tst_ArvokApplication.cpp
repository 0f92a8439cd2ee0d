/*
 * Checks that an exception leaving an event handler is shown in a message box and turned into an
 * exit code. runWithFault() queues timers that throw, starts the event loop and lets another timer
 * record and close the boxes, as no user is there to do it. The tests then compare the recorded
 * boxes and the loop's result, and check the handler for exhausted memory. main creates an
 * ArvokApplication in place of a plain QApplication, so its event handling is what runs.
 */
#include "app/ArvokApplication.h"
#include "app/MsvcSehException.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <stdexcept>

namespace {

// A copy of what a box showed, taken before it is closed, so that the test can compare it after
// the loop has ended.
struct Box
{
    QString title;
    QString text;
    int icon = 0;
    int buttons = 0;
};

// Runs the event loop with the fault thrown at its first event delivery and closes every
// failure box that appears; gives the loop's result.
template<class Throw>
int runWithFault(Throw fault, QList<Box> *boxes, int faults = 1)
{
    // Context of the faults and of the closer's slot: a fault still pending when the loop ends is
    // dropped with this object and cannot fire in a later test.
    QObject context;
    for (int i = 0; i < faults; ++i)
        QTimer::singleShot(0, &context, fault);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &context, [boxes] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            // A closed box can still be among the top-level widgets at a later tick; the
            // visibility check keeps it from being recorded twice.
            if (!box || !box->isVisible())
                continue;
            boxes->append(
                {box->windowTitle(), box->text(), int(box->icon()), int(box->buttons().size())});
            box->accept();
        }
    });
    // Polling every 50 ms also works while a modal box holds an event loop of its own.
    closer.start(50);
    return QCoreApplication::exec();
}

} // namespace

// What escapes an event delivery becomes a critical box and ends the event loop with 1.
class tst_ArvokApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The expected texts are the English ones, so this translation must be installed before a
        // box is built. The application owns the translator.
        auto *translator = new QTranslator(qApp);
        QVERIFY(translator->load(QStringLiteral(":/lang/nax_en.qm")));
        QCoreApplication::installTranslator(translator);
    }

    void escapedExceptionShowsItsBox_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("runtime error") << 0
                                       << "Software exception has occurred.\n"
                                          "The program will be shut down.\nType : x";
        QTest::newRow("allocation") << 1
                                    << "Memory allocation error.\n"
                                       "The program will be shut down.\n";
        QTest::newRow("system") << 2
                                << "Windows exception has occurred.\n"
                                   "The program will be shut down.\nException Code : C0000005";
        QTest::newRow("other type") << 3
                                    << "Software exception has occurred.\n"
                                       "The program will be shut down.\nType : unknown exception";
    }

    void escapedExceptionShowsItsBox()
    {
        QFETCH(int, kind);
        QList<Box> boxes;
        const int result = runWithFault(
            [kind] {
                // The system case throws the exception object directly, so no real access fault is
                // needed. The default case throws an int, which has no description to show, hence
                // "unknown exception" in its row.
                switch (kind) {
                case 0:
                    throw std::runtime_error("x");
                case 1:
                    throw std::bad_alloc();
                case 2:
                    throw MsvcSehException{0xC0000005u, nullptr};
                default:
                    throw 42;
                }
            },
            &boxes);
        QCOMPARE(result, 1);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().title, QStringLiteral("Nordaxis"));
        QTEST(boxes.first().text, "text");
        QCOMPARE(boxes.first().icon, int(QMessageBox::Critical));
        QCOMPARE(boxes.first().buttons, 1);
    }

    void secondFailureDoesNotStackBoxes()
    {
        QList<Box> boxes;
        // Three faults are queued at once. The loop must still end with 1, and one box at most may
        // appear; none at all passes too.
        const int result = runWithFault([] { throw std::runtime_error("again"); }, &boxes, 3);
        QCOMPARE(result, 1);
        QVERIFY(boxes.size() <= 1);
    }

    void memoryDepletionHandlerIsInstalledAndThrows()
    {
        // The handler has to throw: if it returned, operator new would try the allocation again.
        QVERIFY(std::get_new_handler() == &ArvokApplication::handleProgramMemoryDepletion);
        QVERIFY_EXCEPTION_THROWN(ArvokApplication::handleProgramMemoryDepletion(), std::bad_alloc);
    }
};

int main(int argc, char *argv[])
{
    ArvokApplication application(argc, argv);
    tst_ArvokApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ArvokApplication.moc"
