#include "app/LayoutXmlTree.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// An item list as the writer indents it, with count items of a few fields each.
QByteArray itemList(int count)
{
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        items += "    <item>\n      <name>Object " + QByteArray::number(i)
                 + "</name>\n      <center>\n        <x>" + QByteArray::number(i * 0.5)
                 + "</x>\n        <y>1</y>\n      </center>\n    </item>\n";
    }
    return items;
}

QByteArray layout(const QByteArray &items, const QByteArray &head = "<?xml version=\"1.0\"?>\n")
{
    return head
           + "<layout version=\"1.1\">\n  <document>\n    <unitsystem>0</unitsystem>\n"
             "  </document>\n  <itemlist>\n"
           + items + "  </itemlist>\n</layout>\n";
}

} // namespace

// A file read in slices must give the tree and the result of one pass, whatever stands at the
// places where the slices are cut.
class tst_LayoutXmlTree : public QObject
{
    Q_OBJECT

private slots:
    void slicedReadEqualsOnePass_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("wellFormed");

        const QByteArray items = itemList(6);
        QTest::newRow("items") << layout(items) << true;
        QTest::newRow("no declaration") << layout(items, QByteArray()) << true;
        QTest::newRow("byte order mark and non-ASCII names")
            << layout("    <item><name>\xe3\x82\xab\xe3\x83\xa1\xe3\x83\xa9</name></item>\n" + items,
                      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n")
            << true;
        QTest::newRow("carriage returns")
            << layout(QByteArray(items).replace("\n", "\r\n")).replace("\n", "\r\n") << true;
        QTest::newRow("text between items")
            << layout("text\n" + items + "    <item/>tail\n    <item>x</item>more\n") << true;
        QTest::newRow("comment over cut lines")
            << layout(items + "<!--\n    <item>\n  </itemlist>\n-->\n" + items) << true;
        QTest::newRow("CDATA over cut lines")
            << layout("    <item><![CDATA[\n    <item>\n  ]]></item>\n" + items) << true;
        QTest::newRow("instruction like a cut")
            << layout(items + "    <item><?nax-slice-end?></item>\n    <?nax-slice-end?>\n" + items)
            << true;
        QTest::newRow("instruction like a cut before a run")
            << layout("<?nax-slice-end?>\n" + items) << true;
        QTest::newRow("element closed after the run")
            << QByteArray("<layout>\n  <list>\n    <a/></list>\n    <b/>\n  <c/>\n</layout>\n")
            << true;
        QTest::newRow("run that does not close")
            << QByteArray("<layout>\n  <list>\n    <a>\n  <b/>\n    </a>\n  </list>\n</layout>\n")
            << true;
        QTest::newRow("declared entity")
            << layout(items + "    <item>&named;</item>\n",
                      "<?xml version=\"1.0\"?>\n<!DOCTYPE layout [<!ENTITY named \"v\">]>\n")
            << true;
        QTest::newRow("other encoding")
            << layout("    <item>\xe9</item>\n" + items,
                      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n")
            << true;
        QTest::newRow("undeclared entity") << layout(items + "    <item>&named;</item>\n") << false;
        QTest::newRow("mismatched tag") << layout(items + "    <item></name>\n" + items) << false;
        QTest::newRow("open comment") << layout(items + "    <item/><!--\n" + items) << false;
        QTest::newRow("truncated") << layout(items).left(layout(items).size() - 30) << false;
        QTest::newRow("second root")
            << QByteArray("<a>\n  <list>\n    <b/>\n  </list>\n</a>\n<a>\n    <b/>\n  <c/>\n</a>\n")
            << false;
        QTest::newRow("raw control character")
            << layout(items + "    <item>\x01</item>\n" + items) << false;
        QTest::newRow("declaration inside")
            << layout(items + "    <?xml version=\"1.0\"?>\n") << false;
    }

    void slicedReadEqualsOnePass()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, wellFormed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("layout.xml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(xml), qint64(xml.size()));
        file.close();

        LayoutXmlTree whole;
        QCOMPARE(whole.load(path, 0), wellFormed);
        // Every cut, a few, and the default that leaves a small file whole.
        for (int sliceBytes : {1, 200, LayoutXmlTree::kSliceBytes}) {
            LayoutXmlTree sliced;
            QCOMPARE(sliced.load(path, sliceBytes), wellFormed);
            QVERIFY2(sliced == whole, qPrintable(QStringLiteral("slices of %1").arg(sliceBytes)));
        }
    }

    void slicedTreeAnswersLookups()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("layout.xml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(layout(itemList(50)));
        file.close();

        LayoutXmlTree tree;
        QVERIFY(tree.load(path, 1));
        const QVector<int> items = tree.elementsByTagName(QStringLiteral("item"));
        QCOMPARE(items.size(), 50);
        const int list = tree.firstChildElement(tree.documentElement(), QStringLiteral("itemlist"));
        QCOMPARE(tree.firstChildElement(list, QStringLiteral("item")), items.first());
        QCOMPARE(tree.nextSiblingElement(items.at(48), QStringLiteral("item")), items.at(49));
        QCOMPARE(tree.nextSiblingElement(items.at(49), QStringLiteral("item")), -1);
        QCOMPARE(tree.text(tree.firstChildElement(items.at(49), QStringLiteral("name"))),
                 QStringLiteral("Object 49"));
        QCOMPARE(tree.attribute(tree.documentElement(), QStringLiteral("version")),
                 QStringLiteral("1.1"));
    }
};

QTEST_GUILESS_MAIN(tst_LayoutXmlTree)
#include "tst_LayoutXmlTree.moc"
