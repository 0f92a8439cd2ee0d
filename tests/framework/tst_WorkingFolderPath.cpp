/*
 * Checks that the working folder path is empty at first, returns the path last set, and is empty
 * again after a null string is set.
 */
#include "framework/WorkingFolderPath.h"

#include <QtTest>

class tst_WorkingFolderPath : public QObject
{
    Q_OBJECT

private slots:
    void emptyUntilSetThenHoldsThePath()
    {
        QVERIFY(workingFolderPath().isEmpty());
        setWorkingFolderPath(QStringLiteral("/tmp/nordaxis/123"));
        QCOMPARE(workingFolderPath(), QStringLiteral("/tmp/nordaxis/123"));
        setWorkingFolderPath(QString());
        QVERIFY(workingFolderPath().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_WorkingFolderPath)
#include "tst_WorkingFolderPath.moc"
