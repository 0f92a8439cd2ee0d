/*
 * Tests the cursor that walks a schema table row by row, together with the lookups that depend on
 * it. reset() or select() picks a table by number and document version, and next() then moves
 * through its rows. A repeated row sends the cursor back to itself after its last child until
 * leaveRepeat() is called, so a walk over the item list needs a limit. Repeats are remembered as
 * the walk enters them, which is why undoNext() and leaveRepeat() are checked against each other.
 * The numbers in the tests are row positions, so a row added to a table shifts them.
 */
#include "app/ExtPrValueStructureDesign.h"
#include "app/SchemaTables.h"
#include "framework/ComponentTypeId.h"

#include <QtTest>

namespace {

// The names of the rows that next() visits from the cursor on, up to the end or a limit.
QStringList walk(ExtPrValueStructureDesign &design, int limit)
{
    QStringList rows;
    // The limit is tested before next(), so the cursor is never moved beyond the last row
    // collected. After a reset the first step lands on row 0, so a limit of 3 ends on row 2.
    while (limit-- > 0 && design.next())
        rows.append(QString::number(design.cursor()));
    return rows;
}

} // namespace

class tst_ExtPrValueStructureDesign : public QObject
{
    Q_OBJECT

private slots:
    // A version without a table of its own gets the newest older one: 1.5 and 2.0 both use the 1.1
    // document table. 0.9 is older than every table, so nothing is selected and there are no rows.
    void selectPicksTheNewestTableNotNewer_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("table");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("rows");

        // 23 rows are the document row and 11 fields with one marker row each; the 1.0 table has 4
        // fields, so 1 + 2 x 4 = 9.
        QTest::newRow("1.1 document") << "1.1" << 0 << true << 23;
        QTest::newRow("1.5 document") << "1.5" << 0 << true << 23;
        QTest::newRow("2.0 document") << "2.0" << 0 << true << 23;
        QTest::newRow("1.0 document") << "1.0" << 0 << true << 9;
        QTest::newRow("0.9 document") << "0.9" << 0 << false << 0;
        QTest::newRow("1.0 items") << "1.0" << 1 << true << 25;
        QTest::newRow("1.1 items") << "1.1" << 1 << true << 25;
        QTest::newRow("table 2") << "1.1" << 2 << false << 0;
        QTest::newRow("table -1") << "1.1" << -1 << false << 0;
    }

    void selectPicksTheNewestTableNotNewer()
    {
        QFETCH(QString, version);
        QFETCH(int, table);
        QFETCH(bool, selected);
        QFETCH(int, rows);

        ExtPrValueStructureDesign design;
        QCOMPARE(design.select(table, DocumentVersion(version)), selected);
        QCOMPARE(design.rowCount(), rows);
        // Reading outside the table gives a terminator row instead of failing, at either end and
        // also when no table was selected and the count is 0.
        QVERIFY(design.row(rows).isTerminator());
        QVERIFY(design.row(-1).isTerminator());
        QVERIFY(design.row(rows + 5).isTerminator());
    }

    void documentTableEveryFieldHasItsMarker()
    {
        ExtPrValueStructureDesign design;
        design.reset(0, currentDocumentVersion());
        QStringList fields;
        for (int i = 0; i < design.rowCount(); ++i) {
            QVERIFY(design.setCursor(i));
            if (design.kind() == SchemaRowKind::Field) {
                // A field takes its component type from a marker. In this table the marker stands
                // directly before each field, even when the type stays the same.
                QCOMPARE(design.row(i - 1).kind, SchemaRowKind::ComponentMarker);
                fields.append(design.name() + QLatin1Char(':')
                              + QString::number(design.componentType()) + QLatin1Char('/')
                              + QString::number(design.code()));
            }
        }
        QCOMPARE(fields,
                 (QStringList{"worldcoordinate:10/0",
                              "unitsystem:10/1",
                              "floorstate:11/0",
                              "originposition:11/1",
                              "wallheight:11/2",
                              "wallthickness:11/3",
                              "wallcolor:11/4",
                              "cameraheight:11/5",
                              "exportcameraname:11/6",
                              "exportmodelname:11/7",
                              "camerasizepercent:11/8"}));
        // The document row comes before any marker and belongs to no component.
        QVERIFY(design.setCursor(0));
        QCOMPARE(design.componentType(), int(ComponentTypeId::None));
    }

    void componentTypeOfItemRows()
    {
        ExtPrValueStructureDesign design;
        design.reset(1, currentDocumentVersion());
        // Moves the shared cursor on each call, so the rows can be asked in any order, here also
        // backwards.
        const auto typeAt = [&design](int row) {
            design.setCursor(row);
            return design.componentType();
        };
        QCOMPARE(typeAt(18), 13);
        QCOMPARE(typeAt(16), 13);
        QCOMPARE(typeAt(4), 2);
        QCOMPARE(typeAt(10), 4);
        QCOMPARE(typeAt(15), 3);
        QCOMPARE(typeAt(2), 1);
        // The table has rows 0 to 24, so 25 is the first position refused.
        QVERIFY(!design.setCursor(25));
        QVERIFY(!design.setCursor(-1));
    }

    void repeatedRowComesBackUntilLeft()
    {
        ExtPrValueStructureDesign design;
        design.reset(1, currentDocumentVersion());
        QStringList expected;
        // One full pass over the 25 rows, then two more steps that begin the next item at row 2:
        // 27 steps in all.
        for (int i = 0; i <= 24; ++i)
            expected << QString::number(i);
        expected << "2"
                 << "3";
        QCOMPARE(walk(design, 27), expected);

        // Back on "item" after its last row; leaving the repeat ends the table.
        design.reset(1, currentDocumentVersion());
        walk(design, 25);
        QCOMPARE(design.cursor(), 24);
        QVERIFY(design.next());
        QCOMPARE(design.cursor(), 2);
        // Leaving works once: it closes the open repeat, next() then finds nothing after it, and a
        // second call has no repeat left to leave.
        QVERIFY(design.leaveRepeat());
        QVERIFY(!design.next());
        QVERIFY(!design.leaveRepeat());
    }

    void skippingTheOptionalCameraInfo()
    {
        ExtPrValueStructureDesign design;
        design.reset(1, currentDocumentVersion());
        walk(design, 17);
        QCOMPARE(design.cursor(), 16);
        // Row 16 is camerainfo and rows 17 to 24 are its children. It is the last part of an item,
        // so the step after the skip returns to the item row.
        QVERIFY(design.skipOptionalSubtree());
        QVERIFY(design.next());
        QCOMPARE(design.cursor(), 2);

        design.setCursor(15);
        // Row 15 is not optional, so the skip is refused.
        QVERIFY(!design.skipOptionalSubtree());
    }

    void undoNextPopsAPushedRepeat()
    {
        ExtPrValueStructureDesign design;
        design.reset(1, currentDocumentVersion());
        walk(design, 3);
        QCOMPARE(design.cursor(), 2);
        // Stepping onto row 2 opened its repeat. Undoing the step must drop that too, or
        // leaveRepeat() would succeed at row 1, outside the repeat. Stepping forward again opens
        // it anew.
        design.undoNext();
        QCOMPARE(design.cursor(), 1);
        QVERIFY(!design.leaveRepeat());
        QVERIFY(design.next());
        QCOMPARE(design.cursor(), 2);
        QVERIFY(design.leaveRepeat());
    }

    void findChildTextByRowName()
    {
        ExtPrValueStructureDesign design;
        design.reset(1, currentDocumentVersion());
        const ValueSequenceEntries entries = {{ValueSequenceEntry::Open, 2, 0, {}},
                                              {ValueSequenceEntry::Leaf, 4, 1, "Camera"},
                                              {ValueSequenceEntry::Leaf, 5, 3, "0"},
                                              {ValueSequenceEntry::Close, 2, 0, {}}};
        // The lookup goes through row names in the same design, so the cursor is parked on row 9
        // to show that it is still there afterwards.
        design.setCursor(9);
        const ValueSequenceEntry *type = findChildText(&design, "type", entries);
        QVERIFY(type);
        QCOMPARE(type->text, QStringLiteral("0"));
        // The name is a valid row of the table, but no entry holds it, so the result is null.
        QVERIFY(!findChildText(&design, "objecttype", entries));
        QCOMPARE(design.cursor(), 9);
    }

    // Default texts depend on the value type number; the two vector defaults differ in length,
    // with three and four components. The kind of a design comes from its full name.
    void defaultTextsAndDesignKinds()
    {
        QCOMPARE(defaultValueText(2), QStringLiteral("#ffffffff"));
        QCOMPARE(defaultValueText(6), QStringLiteral("0"));
        QCOMPARE(defaultValueText(7), QStringLiteral("false"));
        QCOMPARE(defaultValueText(8), QStringLiteral("0.0,0.0,0.0"));
        QCOMPARE(defaultValueText(9), QStringLiteral("0.0,0.0,0.0,0.0"));
        QCOMPARE(defaultValueText(1), QString());
        QCOMPARE(objectKindOfDesign("Camera::Fisheye"), 0);
        QCOMPARE(objectKindOfDesign("Object::BasicPlate"), 1);
        QCOMPARE(objectKindOfDesign("Object::HumanBoy"), 2);
        QCOMPARE(objectKindOfDesign("Object::CarTruck"), 3);
        // A known prefix is not enough: this name matches no design kind and gives -1.
        QCOMPARE(objectKindOfDesign("Camera::basic"), -1);
    }
};

QTEST_GUILESS_MAIN(tst_ExtPrValueStructureDesign)
#include "tst_ExtPrValueStructureDesign.moc"
