/*
 * Checks the DOM reading helpers on small XML strings. The child readers return true when there is
 * text to read and write their output only then, even if the text is no valid number. The
 * attribute reader depends on the element's name first, and selectByPath hands out clones kept in
 * a separate document.
 */
#include "model/DomReading.h"

#include <QtTest>

#include <cmath>

namespace {

// The document is the caller's, so the tree lives as long as the element returned from it.
QDomElement parsedRoot(QDomDocument &document, const QByteArray &xml)
{
    document.setContent(xml);
    return document.documentElement();
}

} // namespace

class tst_DomReading : public QObject
{
    Q_OBJECT

private slots:
    void childReaders()
    {
        QDomDocument document;
        const QDomElement root
            = parsedRoot(document,
                         "<r><empty/><n>12</n><n>x</n><bad>abc</bad><d>1e999</d><f>True</f>"
                         "<deep><n>5</n></deep></r>");
        QString text = "kept";
        QVERIFY(!readChildText(root, "empty", text));
        QVERIFY(!readChildText(root, "missing", text));
        QCOMPARE(text, QStringLiteral("kept"));

        int number = -1;
        // The first of the two n children counts; the second would have given 0.
        QVERIFY(readChildInt(root, "n", number));
        QCOMPARE(number, 12);
        // Unreadable text still counts as read: the call returns true and replaces 12 with 0.
        QVERIFY(readChildInt(root, "bad", number));
        QCOMPARE(number, 0);

        double value = 1.0;
        QVERIFY(readChildDouble(root, "bad", value));
        QCOMPARE(value, 0.0);
        // 1e999 exceeds the range of a double and is accepted as infinity.
        QVERIFY(readChildDouble(root, "d", value));
        QVERIFY(std::isinf(value));

        bool flag = true;
        // The flag starts as true, so false shows that "True" was read and that its capital letter
        // kept it from counting as true.
        QVERIFY(readChildBool(root, "f", flag));
        QVERIFY(!flag);
    }

    void attributeOfNamedElementOnly()
    {
        QDomDocument document;
        const QDomElement root = parsedRoot(document, "<resolution default=\"true\"/>");
        QString value;
        QVERIFY(readAttributeIf(root, "resolution", "default", value));
        QCOMPARE(value, QStringLiteral("true"));
        // Once the element's name matches, a missing attribute also returns true and empties the
        // value.
        QVERIFY(readAttributeIf(root, "resolution", "other", value));
        QVERIFY(value.isEmpty());
        value = "kept";
        QVERIFY(!readAttributeIf(root, "camera", "default", value));
        QCOMPARE(value, QStringLiteral("kept"));
    }

    void selectByPathGivesCopies()
    {
        QDomDocument document;
        const QDomElement root
            = parsedRoot(document, "<r><a><b>1</b><b>2</b></a><x><b>3</b></x><a><b>4</b></a></r>");
        QDomDocument scratch;
        QList<QDomElement> found = selectByPath(root, {"a", "b"}, scratch);
        QStringList texts;
        for (const QDomElement &element : found)
            texts << element.text();
        // Matches from both a branches are gathered in document order; the b below x is not on the
        // path.
        QCOMPARE(texts, QStringList({"1", "2", "4"}));
        QCOMPARE(found.first().ownerDocument(), scratch);
        QCOMPARE(found.first().parentNode().nodeName(),
                 QStringLiteral("cloneForSearchResultNodeList"));
        // The change lands in the clone, so the source still reads 1.
        found.first().firstChild().setNodeValue("changed");
        QCOMPARE(root.firstChildElement("a").firstChildElement("b").text(), QStringLiteral("1"));
        QVERIFY(selectByPath(root, {}, scratch).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_DomReading)
#include "tst_DomReading.moc"
