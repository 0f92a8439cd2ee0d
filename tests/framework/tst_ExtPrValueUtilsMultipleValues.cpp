#include "framework/ExtPrValueUtils.h"
#include "framework/ExtPrValueUtilsMultipleValues.h"
#include "framework/ExtPrValueUtilsVector3D.h"

#include <QtTest>

#include <memory>

namespace {

std::unique_ptr<ExtPrValueUtilsMultipleValues> createVector()
{
    return ExtPrValueUtilsMultipleValues::create(ExtPrValueUtils::Vector3D);
}

} // namespace

class tst_ExtPrValueUtilsMultipleValues : public QObject
{
    Q_OBJECT

private slots:
    void create_data()
    {
        QTest::addColumn<int>("valueType");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("vector") << int(ExtPrValueUtils::Vector3D) << QStringList{"x", "y", "z"};
        QTest::newRow("quaternion")
            << int(ExtPrValueUtils::Quaternion) << QStringList{"scalar", "x", "y", "z"};
    }
    void create()
    {
        QFETCH(int, valueType);
        QFETCH(QStringList, names);
        const auto value = ExtPrValueUtilsMultipleValues::create(valueType);
        QVERIFY(value);
        QCOMPARE(value->componentCount(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(value->componentName(i), names.at(i));
            QCOMPARE(value->componentValueType(i), int(ExtPrValueUtils::Float));
        }
        // Created reset: reading starts at the first component.
        QString name;
        QVERIFY(value->currentComponentName(name));
        QCOMPARE(name, names.first());
    }

    void createRefusesSingleValueTypes_data()
    {
        QTest::addColumn<int>("valueType");
        QTest::newRow("float") << int(ExtPrValueUtils::Float);
        QTest::newRow("text") << int(ExtPrValueUtils::Text);
        QTest::newRow("file path") << int(ExtPrValueUtils::FilePath);
        QTest::newRow("code 0") << 0;
    }
    void createRefusesSingleValueTypes()
    {
        QFETCH(int, valueType);
        QVERIFY(!ExtPrValueUtilsMultipleValues::create(valueType));
    }

    void components_data()
    {
        QTest::addColumn<int>("valueType");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("vector") << int(ExtPrValueUtils::Vector3D) << "1,-2.5,0.1"
                                << QStringList{"x", "y", "z"} << QStringList{"1", "-2.5", "0.1"};
        QTest::newRow("quaternion")
            << int(ExtPrValueUtils::Quaternion) << "1,0,0,0" << QStringList{"scalar", "x", "y", "z"}
            << QStringList{"1", "0", "0", "0"};
    }

    // The document writer: the whole text in, then one named part per call.
    void writerOrder_data() { components_data(); }
    void writerOrder()
    {
        QFETCH(int, valueType);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QFETCH(QStringList, parts);
        const auto value = ExtPrValueUtilsMultipleValues::create(valueType);
        QVERIFY(value->setFromText(text));
        QStringList writtenNames;
        QStringList writtenParts;
        QString name;
        QString part;
        while (value->nextComponent(name, part)) {
            writtenNames << name;
            writtenParts << part;
        }
        QCOMPARE(writtenNames, names);
        QCOMPARE(writtenParts, parts);
        QString whole;
        QVERIFY(value->toText(whole));
        QCOMPARE(whole, text);
    }

    // The document reader: the expected name, then that part, until all are set.
    void readerOrder_data() { components_data(); }
    void readerOrder()
    {
        QFETCH(int, valueType);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QFETCH(QStringList, parts);
        const auto value = ExtPrValueUtilsMultipleValues::create(valueType);
        QString name;
        int index = 0;
        while (value->currentComponentName(name)) {
            QVERIFY(index < names.size());
            QCOMPARE(name, names.at(index));
            QString whole;
            QVERIFY(!value->toText(whole));
            QVERIFY(value->setNextComponent(name, parts.at(index)));
            ++index;
        }
        QCOMPARE(index, names.size());
        QVERIFY(!value->setNextComponent(names.last(), parts.last()));
        QString whole;
        QVERIFY(value->toText(whole));
        QCOMPARE(whole, text);
    }

    void setNextComponentRefuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("the name after the expected") << "y"
                                                     << "1";
        QTest::newRow("name in another case") << "X"
                                              << "1";
        QTest::newRow("unknown name") << "w"
                                      << "1";
        QTest::newRow("not a number") << "x"
                                      << "abc";
        QTest::newRow("not finite") << "x"
                                    << "nan";
        QTest::newRow("empty text") << "x"
                                    << "";
    }
    void setNextComponentRefuses()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        const auto value = createVector();
        QVERIFY(!value->setNextComponent(name, text));
        QString expected;
        QVERIFY(value->currentComponentName(expected));
        QCOMPARE(expected, QStringLiteral("x"));
        // Nothing was set: the full sequence still reads from the start.
        QVERIFY(value->setNextComponent(QStringLiteral("x"), QStringLiteral("1")));
        QVERIFY(value->setNextComponent(QStringLiteral("y"), QStringLiteral("2")));
        QVERIFY(value->setNextComponent(QStringLiteral("z"), QStringLiteral("3")));
        QString whole;
        QVERIFY(value->toText(whole));
        QCOMPARE(whole, QStringLiteral("1,2,3"));
    }

    void nothingIsGivenOutBeforeAllAreSet()
    {
        const auto value = createVector();
        QString name;
        QString text;
        QVERIFY(!value->nextComponent(name, text));
        QVERIFY(value->setNextComponent(QStringLiteral("x"), QStringLiteral("1")));
        QVERIFY(value->setNextComponent(QStringLiteral("y"), QStringLiteral("2")));
        QVERIFY(!value->nextComponent(name, text));
        QVERIFY(!value->toText(text));
        QVERIFY(name.isEmpty());
        QVERIFY(text.isEmpty());
    }

    void setFromTextRefuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("too few parts") << "1,2";
        QTest::newRow("too many parts") << "1,2,3,4";
        QTest::newRow("empty part") << "1,,3";
        QTest::newRow("not finite part") << "1,2,inf";
    }
    void setFromTextRefuses()
    {
        QFETCH(QString, text);
        const auto value = createVector();
        QVERIFY(!value->setFromText(text));
        QString name;
        QString part;
        QVERIFY(!value->nextComponent(name, part));
        QVERIFY(!value->toText(part));
        QVERIFY(value->currentComponentName(name));
        QCOMPARE(name, QStringLiteral("x"));
    }

    void nothingWorksBeforeReset()
    {
        ExtPrValueUtilsVector3D value;
        QString name;
        QString text;
        QVERIFY(!value.currentComponentName(name));
        QVERIFY(!value.setFromText(QStringLiteral("1,2,3")));
        QVERIFY(!value.setNextComponent(QStringLiteral("x"), QStringLiteral("1")));
        QVERIFY(!value.nextComponent(name, text));
        QVERIFY(!value.toText(text));
        value.reset();
        QVERIFY(value.setFromText(QStringLiteral("1,2,3")));
    }

    void resetStartsOver()
    {
        const auto value = createVector();
        QVERIFY(value->setFromText(QStringLiteral("1,2,3")));
        QString name;
        QString text;
        QVERIFY(value->nextComponent(name, text));
        value->reset();
        QVERIFY(!value->toText(text));
        QVERIFY(!value->nextComponent(name, text));
        QVERIFY(value->currentComponentName(name));
        QCOMPARE(name, QStringLiteral("x"));
    }

    void setFromTextRestartsTheWriter()
    {
        const auto value = createVector();
        QVERIFY(value->setFromText(QStringLiteral("1,2,3")));
        QString name;
        QString text;
        while (value->nextComponent(name, text)) {
        }
        QVERIFY(value->setFromText(QStringLiteral("4,5,6")));
        QVERIFY(value->nextComponent(name, text));
        QCOMPARE(name, QStringLiteral("x"));
        QCOMPARE(text, QStringLiteral("4"));
    }
};

QTEST_GUILESS_MAIN(tst_ExtPrValueUtilsMultipleValues)
#include "tst_ExtPrValueUtilsMultipleValues.moc"
