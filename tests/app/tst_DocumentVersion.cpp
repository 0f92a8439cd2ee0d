/*
 * Checks how a version text of the form major.minor is parsed, stored and compared. Parsing runs
 * from a table of valid and malformed texts, and the other slots cover the default value and the
 * ordering; no slot depends on another.
 */
#include "app/DocumentVersion.h"

#include <QtTest>

class tst_DocumentVersion : public QObject
{
    Q_OBJECT

private slots:
    void aNewVersionIsInvalid()
    {
        const DocumentVersion version;
        QVERIFY(!version.isValid());
        QCOMPARE(version.text(), QStringLiteral("0.0"));
        QCOMPARE(version.majorNumber(), 0);
        QCOMPARE(version.minorNumber(), 0);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("majorNumber");
        QTest::addColumn<int>("minorNumber");

        QTest::newRow("current") << "1.1" << true << "1.1" << 1 << 1;
        QTest::newRow("oldest") << "1.0" << true << "1.0" << 1 << 0;
        // The parts are read as numbers and the text is rebuilt from them, so 01 becomes 1 and the
        // stored text is 1.1.
        QTest::newRow("leading zero") << "1.01" << true << "1.1" << 1 << 1;
        QTest::newRow("newer") << "2.10" << true << "2.10" << 2 << 10;
        QTest::newRow("no point") << "11" << false << "0.0" << 0 << 0;
        QTest::newRow("two points") << "1.1.1" << false << "0.0" << 0 << 0;
        QTest::newRow("word") << "abc" << false << "0.0" << 0 << 0;
        QTest::newRow("word part") << "1.x" << false << "0.0" << 0 << 0;
        QTest::newRow("empty part") << "1." << false << "0.0" << 0 << 0;
        QTest::newRow("empty") << "" << false << "0.0" << 0 << 0;
        // The major part is larger than 2147483647, the highest 32-bit int, and must be rejected
        // rather than wrapped.
        QTest::newRow("beyond int") << "99999999999.1" << false << "0.0" << 0 << 0;
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, stored);
        QFETCH(int, majorNumber);
        QFETCH(int, minorNumber);

        // Starting from a valid 3.3 shows that a failed parse resets the version to 0.0 instead of
        // keeping the old numbers.
        DocumentVersion version(QStringLiteral("3.3"));
        QCOMPARE(version.parse(text), valid);
        QCOMPARE(version.isValid(), valid);
        QCOMPARE(version.text(), stored);
        QCOMPARE(version.majorNumber(), majorNumber);
        QCOMPARE(version.minorNumber(), minorNumber);
    }

    void compareMajorFirst()
    {
        // Minor numbers compare as integers: 10 is above 9, although as text 1.10 would sort
        // before 1.9.
        QVERIFY(DocumentVersion("1.10") > DocumentVersion("1.9"));
        // A higher major number wins whatever the minor: 2.0 is above 1.99.
        QVERIFY(DocumentVersion("2.0") > DocumentVersion("1.99"));
        QVERIFY(DocumentVersion("0.9") < oldestDocumentVersion());
        QVERIFY(DocumentVersion("1.01") == currentDocumentVersion());
        QVERIFY(oldestDocumentVersion() < currentDocumentVersion());
        QCOMPARE(currentDocumentVersionText(), QStringLiteral("1.1"));
    }
};

QTEST_GUILESS_MAIN(tst_DocumentVersion)
#include "tst_DocumentVersion.moc"
