/*
 * Pins the numbers behind the listed keys of four CameraOpEnum enumerations. values_data() makes
 * one row per key, and values() looks up enumeration and key by text through the static
 * meta-object, so a renamed, moved or unregistered key fails at run time.
 */
#include "model/CameraOpEnum.h"
#include "model/CameraOpInfo.h"

#include <QMetaEnum>
#include <QtTest>

#include <type_traits>

// The drag interface compiles on its forward declarations alone.
static_assert(std::is_abstract<CameraOpInfo>::value, "CameraOpInfo is an interface");
static_assert(std::has_virtual_destructor<CameraOpInfo>::value, "deleted through the interface");

class tst_CameraOpEnum : public QObject
{
    Q_OBJECT

private slots:
    // QML reads the values by these keys.
    void values_data()
    {
        QTest::addColumn<QByteArray>("enumName");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("value");

        // The expected value is the key's position in its list, so each list has to follow the
        // enumeration without gaps: CameraOpCtxLookAt stands fourth and must be 3.
        const auto rows = [](const char *enumName, const QList<QByteArray> &keys) {
            for (int value = 0; value < keys.size(); ++value)
                QTest::newRow(keys.at(value).constData())
                    << QByteArray(enumName) << keys.at(value) << value;
        };
        rows("CameraOpContext",
             {"CameraOpCtxOff",
              "CameraOpCtxWaitting",
              "CameraOpCtxCenter",
              "CameraOpCtxLookAt",
              "CameraOpCtxSideLineA",
              "CameraOpCtxSideLineB",
              "CameraOpCtxViewLine",
              "CameraOpCtxViewField",
              "CameraOpCtxHemisphereLine_AAAB",
              "CameraOpCtxHemisphereLine_ABBA",
              "CameraOpCtxHemisphereField"});
        rows("CameraOpPlane",
             {"CameraOpPlaneUndef", "CameraOpPlaneOverview", "CameraOpPlaneSideview"});
        // The last key counts the marks: eight marks at 0 to 7 make CameraOpMarkNumber 8, so a new
        // mark belongs before it.
        rows("CameraOpMark",
             {"CameraOpMarkCenter",
              "CameraOpMarkLookAt",
              "CameraOpMarkA",
              "CameraOpMarkB",
              "CameraOpMarkViewAA",
              "CameraOpMarkViewAB",
              "CameraOpMarkViewBA",
              "CameraOpMarkViewBB",
              "CameraOpMarkNumber"});
        rows("CameraOpMarkHemisphere",
             {"CameraOpMarkHemisphereAA",
              "CameraOpMarkHemisphereAB",
              "CameraOpMarkHemisphereBA",
              "CameraOpMarkHemisphereBB",
              "CameraOpMarkHemisphereNumber"});
    }

    void values()
    {
        QFETCH(QByteArray, enumName);
        QFETCH(QByteArray, key);
        QFETCH(int, value);

        const QMetaObject &meta = CameraOpEnum::staticMetaObject;
        const int index = meta.indexOfEnumerator(enumName.constData());
        // An unknown name gives -1, and QVERIFY returns here before that index is used.
        QVERIFY(index >= 0);
        // keyToValue() answers -1 for an unknown key, so the flag is what tells a missing key from
        // a real value.
        bool found = false;
        QCOMPARE(meta.enumerator(index).keyToValue(key.constData(), &found), value);
        QVERIFY(found);
    }
};

QTEST_GUILESS_MAIN(tst_CameraOpEnum)
#include "tst_CameraOpEnum.moc"
