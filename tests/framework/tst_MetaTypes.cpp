/*
 * Checks that registering the framework's metatypes makes miid_t known by name and gives MiIdList
 * the same id as QList<int>.
 */
#include "framework/MetaTypes.h"
#include "framework/MiId.h"

#include <QtTest>

class tst_MetaTypes : public QObject
{
    Q_OBJECT

private slots:
    void registersNames()
    {
        registerFrameworkMetaTypes();
        QVERIFY(QMetaType::type("miid_t") != QMetaType::UnknownType);
        QCOMPARE(QMetaType::type("MiIdList"), QMetaType::type("QList<int>"));
    }
};

QTEST_GUILESS_MAIN(tst_MetaTypes)
#include "tst_MetaTypes.moc"
