/*
 * Checks LayoutedItemList, a flat list model whose rows carry an id, a name, a model name and a
 * type. Rows enter in two steps: setPendingItems prepares them, then insertRows takes them over.
 * Removal works by row range or by id, and setData changes one role of one row. Most tests come as
 * a data table with a body that also counts the model's signals, while a QAbstractItemModelTester
 * reports any breach of the model rules as a test failure.
 */
#include "views/LayoutedItemList.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {

using Tester = QAbstractItemModelTester;

// The model name is the name in capitals and the type is "3". The setData rows count on this:
// writing "B" as the model name of item b is no change.
LayoutedItem item(int id, const QString &name)
{
    return LayoutedItem(id, name, name.toUpper(), QStringLiteral("3"));
}

// Ids run upwards from firstId in the order of the names, so the items prepared with 10 do not
// clash with those that fill numbers from 1.
QList<LayoutedItem> items(const QStringList &names, int firstId)
{
    QList<LayoutedItem> list;
    for (const QString &name : names)
        list.append(item(firstId++, name));
    return list;
}

QStringList namesOf(const LayoutedItemList &list)
{
    QStringList names;
    for (int row = 0; row < list.rowCount(); ++row)
        names.append(list.index(row).data(LayoutedItemList::Object3dNameRole).toString());
    return names;
}

// A list holding rows named by the given texts, ids from 1.
void fill(LayoutedItemList &list, const QStringList &names)
{
    // The count given to insertRows has to equal the number of prepared rows, so both come from
    // the same list of names.
    list.setPendingItems(items(names, 1));
    QVERIFY(list.insertRows(0, names.size()));
}

} // namespace

class tst_LayoutedItemList : public QObject
{
    Q_OBJECT

private slots:
    void insertRows_data()
    {
        QTest::addColumn<QStringList>("pending");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("after");

        const QStringList ab{"a", "b"};
        QTest::newRow("append") << QStringList{"c"} << 2 << 1 << true << QStringList{"a", "b", "c"};
        QTest::newRow("two in front")
            << QStringList{"c", "d"} << 0 << 2 << true << QStringList{"c", "d", "a", "b"};
        QTest::newRow("between") << QStringList{"c"} << 1 << 1 << true
                                 << QStringList{"a", "c", "b"};
        // One item is prepared but two rows are asked for. The insert is refused whole rather than
        // padded, and the next row shows that it is not cut short either.
        QTest::newRow("count differs from pending") << QStringList{"c"} << 2 << 2 << false << ab;
        QTest::newRow("fewer than pending") << QStringList{"c", "d"} << 2 << 1 << false << ab;
        // Here the counts agree, 0 and 0, and the insert is refused all the same.
        QTest::newRow("nothing pending") << QStringList{} << 2 << 0 << false << ab;
        // With two rows in the list the valid places are 0, 1 and 2, where 2 appends; 3 would
        // leave a gap.
        QTest::newRow("past the end") << QStringList{"c"} << 3 << 1 << false << ab;
        QTest::newRow("negative row") << QStringList{"c"} << -1 << 1 << false << ab;
    }

    void insertRows()
    {
        QFETCH(QStringList, pending);
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(bool, accepted);
        QFETCH(QStringList, after);

        LayoutedItemList list;
        Tester tester(&list, Tester::FailureReportingMode::QtTest);
        fill(list, {"a", "b"});
        // The spy comes after fill, so the insertion that set up the list is not counted.
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        list.setPendingItems(items(pending, 10));

        QCOMPARE(list.insertRows(row, count), accepted);
        QCOMPARE(namesOf(list), after);
        QCOMPARE(inserted.count(), accepted ? 1 : 0);
        // A refused insert keeps the prepared rows, a taken one uses them up.
        QCOMPARE(list.pendingItems().size(), accepted ? 0 : pending.size());
    }

    void insertRowsRefusesAChildOfARow()
    {
        LayoutedItemList list;
        Tester tester(&list, Tester::FailureReportingMode::QtTest);
        fill(list, {"a"});
        list.setPendingItems(items({"b"}, 10));
        // The list has no tree below its rows: a valid parent index is refused even though the row
        // and count would fit.
        QVERIFY(!list.insertRows(0, 1, list.index(0)));
        QCOMPARE(namesOf(list), QStringList{"a"});
        QCOMPARE(list.rowCount(list.index(0)), 0);
    }

    void removeRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("after");

        const QStringList abc{"a", "b", "c"};
        QTest::newRow("middle") << 1 << 1 << true << QStringList{"a", "c"};
        QTest::newRow("last two") << 1 << 2 << true << QStringList{"a"};
        QTest::newRow("all") << 0 << 3 << true << QStringList{};
        // Rows 2 and 3 are asked for but the last one is row 2. The call removes nothing instead
        // of only the part that exists.
        QTest::newRow("past the end") << 2 << 2 << false << abc;
        QTest::newRow("no row (-1)") << -1 << 1 << false << abc;
        QTest::newRow("none") << 1 << 0 << false << abc;
    }

    void removeRows()
    {
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(bool, accepted);
        QFETCH(QStringList, after);

        LayoutedItemList list;
        Tester tester(&list, Tester::FailureReportingMode::QtTest);
        fill(list, {"a", "b", "c"});
        QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
        QCOMPARE(list.removeRows(row, count), accepted);
        QCOMPARE(namesOf(list), after);
        QCOMPARE(removed.count(), accepted ? 1 : 0);
    }

    void removeRowsOfMiIds_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("removals");

        // Rows a to f have the ids 1 to 6.
        QTest::newRow("one") << QList<int>{3} << QStringList{"a", "b", "d", "e", "f"} << 1;
        // The ids 4, 2, 3 stand in rows 3, 1 and 2. Their order in the request does not matter:
        // they form one run, rows 1 to 3, and go with a single signal.
        QTest::newRow("neighbours in one removal")
            << QList<int>{4, 2, 3} << QStringList{"a", "e", "f"} << 1;
        // Rows 0 to 1 and rows 4 to 5 are two runs with c and d between them, so two removals are
        // signalled.
        QTest::newRow("two runs") << QList<int>{1, 2, 5, 6} << QStringList{"c", "d"} << 2;
        QTest::newRow("every other") << QList<int>{1, 3, 5} << QStringList{"b", "d", "f"} << 3;
        // The ids 9 and 0 belong to no row and are passed over, and the repeated 2 removes its row
        // once without touching the one that moves up.
        QTest::newRow("unknown and repeated ids")
            << QList<int>{9, 2, 2, 0} << QStringList{"a", "c", "d", "e", "f"} << 1;
        QTest::newRow("all") << QList<int>{6, 5, 4, 3, 2, 1} << QStringList{} << 1;
        QTest::newRow("none") << QList<int>{} << QStringList{"a", "b", "c", "d", "e", "f"} << 0;
    }

    void removeRowsOfMiIds()
    {
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, after);
        QFETCH(int, removals);

        LayoutedItemList list;
        Tester tester(&list, Tester::FailureReportingMode::QtTest);
        fill(list, {"a", "b", "c", "d", "e", "f"});
        QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
        list.removeRowsOfMiIds(ids);
        QCOMPARE(namesOf(list), after);
        QCOMPARE(removed.count(), removals);
    }

    void setData_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("changed");

        QTest::newRow("new name") << 0 << int(LayoutedItemList::Object3dNameRole) << "z" << true
                                  << true;
        // Accepted and changed are separate results: writing the text already held returns true
        // but sends no dataChanged.
        QTest::newRow("same name")
            << 0 << int(LayoutedItemList::Object3dNameRole) << "a" << true << false;
        QTest::newRow("new model")
            << 1 << int(LayoutedItemList::ModelNameRole) << "Truck" << true << true;
        QTest::newRow("same model")
            << 1 << int(LayoutedItemList::ModelNameRole) << "B" << true << false;
        QTest::newRow("new type") << 0 << int(LayoutedItemList::LayoutedTypeRole) << "0" << true
                                  << true;
        QTest::newRow("display role") << 0 << int(Qt::DisplayRole) << "z" << false << false;
        // Only rows 0 and 1 exist, so the index made for row 2 is invalid and setData has to
        // refuse it.
        QTest::newRow("row outside")
            << 2 << int(LayoutedItemList::Object3dNameRole) << "z" << false << false;
    }

    void setData()
    {
        QFETCH(int, row);
        QFETCH(int, role);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(bool, changed);

        LayoutedItemList list;
        Tester tester(&list, Tester::FailureReportingMode::QtTest);
        fill(list, {"a", "b"});
        QSignalSpy dataChanged(&list, &QAbstractItemModel::dataChanged);
        const QModelIndex index = list.index(row);
        QCOMPARE(list.setData(index, text, role), accepted);
        QCOMPARE(dataChanged.count(), changed ? 1 : 0);
        if (changed) {
            // Both corners of the signal name the same index, so a view refreshes just this row.
            QCOMPARE(dataChanged.at(0).at(0).toModelIndex(), index);
            QCOMPARE(dataChanged.at(0).at(1).toModelIndex(), index);
            QCOMPARE(index.data(role).toString(), text);
        }
    }

    // Names come from documents and users: they reach the view as the very text, a string.
    void dataIsThePlainText()
    {
        LayoutedItemList list;
        Tester tester(&list, Tester::FailureReportingMode::QtTest);
        const QString markup = QStringLiteral("<b>Cam</b> &amp; <img src=x>");
        list.setPendingItems({LayoutedItem(7, markup, QStringLiteral("<i>M</i>"), "0")});
        QVERIFY(list.insertRows(0, 1));
        const QVariant name = list.index(0).data(LayoutedItemList::Object3dNameRole);
        QCOMPARE(name.userType(), int(QMetaType::QString));
        QCOMPARE(name.toString(), markup);
        QCOMPARE(list.index(0).data(LayoutedItemList::ModelNameRole).toString(),
                 QStringLiteral("<i>M</i>"));
        QCOMPARE(list.index(0).data(LayoutedItemList::LayoutedTypeRole).toString(),
                 QStringLiteral("0"));
        // The display role is not served, so a view has to ask for the named roles.
        QVERIFY(!list.index(0).data(Qt::DisplayRole).isValid());
        QVERIFY(
            !list.data(list.index(0).sibling(1, 0), LayoutedItemList::Object3dNameRole).isValid());
    }

    void rolesAndRows()
    {
        LayoutedItemList list;
        const QHash<int, QByteArray> roles = list.roleNames();
        QCOMPARE(roles.size(), 3);
        // The numbers start one above Qt::UserRole, which is 256, and so stay clear of Qt's own
        // roles.
        QCOMPARE(roles.value(257), QByteArray("object3dName"));
        QCOMPARE(roles.value(258), QByteArray("modelName"));
        QCOMPARE(roles.value(259), QByteArray("layoutedType"));
        QCOMPARE(list.roleOfName("modelName"), 258);
        QCOMPARE(list.roleOfName("name"), -1);

        // Two rows share the id 5 on purpose. A search by id reports the first of them, row 0, not
        // row 2.
        list.setPendingItems({item(5, "a"), item(6, "b"), item(5, "again")});
        QVERIFY(list.insertRows(0, 3));
        QCOMPARE(list.rowOfMiId(5), 0);
        QCOMPARE(list.rowOfMiId(6), 1);
        QCOMPARE(list.rowOfMiId(7), -1);
        // The answer keeps the order and length of the question, with -1 for the unknown id 7, so
        // positions can be matched up.
        QCOMPARE(list.rowsOfMiIds({6, 7, 5}), (QList<int>{1, -1, 0}));
        QVERIFY(!list.index(3).isValid());
        QVERIFY(!list.index(0, 1).isValid());
        // An index carries no pointer; a row is known by its number alone.
        QCOMPARE(list.index(1).internalPointer(), nullptr);
    }
};

QTEST_GUILESS_MAIN(tst_LayoutedItemList)
#include "tst_LayoutedItemList.moc"
