/*
 * Exercises the dialog-backed progress object and its null counterpart, which share the calls
 * setRange, step, finish and wasCanceled. The first two tests reach through dialog() to the Qt
 * widget to read its value and press its button. The data-driven last one steps the null object
 * past its range. QTEST_MAIN supplies the application object that widgets need.
 */
#include "render/NullProgressDialog.h"
#include "render/ProgressDialog.h"

#include <QAbstractButton>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

class tst_ProgressDialog : public QObject
{
    Q_OBJECT

private slots:
    void valueLagsOneStepBehind()
    {
        ProgressDialog progress;
        QProgressDialog *dialog = progress.dialog();
        QCOMPARE(dialog->labelText(), QStringLiteral("Please wait a moment."));
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
        progress.setRange(0, 4);
        QList<int> values;
        for (int i = 0; i < 4; ++i) {
            progress.step();
            values.append(dialog->value());
            QVERIFY(!progress.wasCanceled());
        }
        // A step shows the number of steps before it: four steps over 0 to 4 give 0, 1, 2, 3, and
        // only finish() reaches 4.
        QCOMPARE(values, QList<int>({0, 1, 2, 3}));
        progress.finish();
        // Reaching the maximum completes the dialog, which resets it.
        QVERIFY(dialog->value() == 4 || dialog->value() == -1);
    }

    void abortCancels()
    {
        ProgressDialog progress;
        progress.setRange(0, 10);
        progress.step();
        progress.dialog()->show();
        QPushButton *abort = progress.dialog()->findChild<QPushButton *>();
        QVERIFY(abort);
        QCOMPARE(abort->text(), QStringLiteral("Abort"));
        QTest::mouseClick(abort, Qt::LeftButton);
        QVERIFY(progress.wasCanceled());
    }

    void nullNeverCancels_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::newRow("empty") << 0;
        QTest::newRow("some") << 5;
    }

    void nullNeverCancels()
    {
        QFETCH(int, maximum);
        NullProgressDialog progress;
        progress.setRange(0, maximum);
        // Two steps more than the range holds: maximum 0 still steps twice and maximum 5 seven
        // times, so overrunning is covered in both rows.
        for (int i = 0; i < maximum + 2; ++i) {
            progress.step();
            QVERIFY(!progress.wasCanceled());
        }
        progress.finish();
        QVERIFY(!progress.wasCanceled());
    }
};

QTEST_MAIN(tst_ProgressDialog)
#include "tst_ProgressDialog.moc"
