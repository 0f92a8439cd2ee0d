/*
 * Checks the CSV export of cameras both as raw bytes and as parsed by Python's csv module, so that
 * the quoting is judged by an independent reader. Each file test builds a LayoutScene, writes its
 * master level to a temporary folder and compares the rows with the values put in. The helpers for
 * rounding and quoting are tested on their own, which lets the row test use roundToText() for its
 * expected values. The types are registered in initTestCase() before a scene is built.
 */
#include "app/CameraCsvFile.h"
#include "app/CameraCsvRows.h"

#include "LayoutScene.h"

#include "framework/MetaTypes.h"
#include "model/ExtIfCameraSubjectInfo3d.h"
#include "model/ModelComponents.h"
#include "render/CollectionContainer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace {

// The rows as Python's csv module reads them back, one field list per row, as JSON.
QJsonArray readWithPython(const QString &path)
{
    // The utf-8-sig codec drops the byte order mark, which would otherwise stick to the first
    // column name. The empty newline argument leaves line ends to the csv module, and strict turns
    // malformed quoting into an error.
    const QString script = QStringLiteral(
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
        "    print(json.dumps(list(csv.reader(f, strict=True))))\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    // A failed run gives an empty array, which the callers notice by their check of the row count.
    if (!python.waitForFinished() || python.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// The order matters: the column numbers in camerasReadBack() are positions in this list, from 0
// for the name to 21 for the pixel density.
const QStringList kHeader = {"Camera Name",
                             "Model",
                             "Type",
                             "Viewing Angle",
                             "Viewing Angle Min",
                             "Viewing Angle Max",
                             "Resolution",
                             "Horizontal",
                             "Vertical",
                             "Unit",
                             "Color",
                             "Installation Height",
                             "X",
                             "Y",
                             "Depression Angle",
                             "Depression Angle Min",
                             "Depression Angle Max",
                             "Direction",
                             "Vendor",
                             "Subject Distance",
                             "Subject Height",
                             "Pixel Density"};

} // namespace

class tst_CameraCsvFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
        CollectionContainer::instance();
        // A skip at this point skips every test of the class, including those that do not start
        // Python.
        if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
            QSKIP("python3 is needed to read the files back");
    }

    void roundsNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << 2.5 << 1 << "2.5";
        QTest::newRow("whole") << 3.0 << 1 << "3";
        // Two decimals would keep 12345.67, but the text is also held to six significant digits,
        // which leaves 12345.7.
        QTest::newRow("six digits") << 12345.67 << 2 << "12345.7";
        QTest::newRow("exponent") << 1200000.0 << 2 << "1.2e+06";
        // A half goes up, not away from zero: -1.25 lies between -1.3 and -1.2 and becomes -1.2.
        QTest::newRow("negative half up") << -1.25 << 1 << "-1.2";
        // The value rounds to zero from below, and its sign must not remain as "-0".
        QTest::newRow("no negative zero") << -0.004 << 2 << "0";
        // 3000000000 is above 2147483647, so rounding by way of a signed 32-bit integer would fail
        // here.
        QTest::newRow("beyond 32 bits") << 3.0e9 << 2 << "3e+09";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 2 << "";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 1 << "";
    }

    void roundsNumbers()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(roundToText(value, decimals), text);
        // The float and double forms must agree. The second call widens the same float, so both
        // start from an equal value. Rows that are not finite or reach 1e7 are left out.
        if (std::isfinite(value) && qAbs(value) < 1e7)
            QCOMPARE(roundToText(float(value), decimals),
                     roundToText(double(float(value)), decimals));
    }

    void quotesFields()
    {
        QCOMPARE(quoteCsvField(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
        QCOMPARE(quoteCsvField(QString()), QStringLiteral("\"\""));
    }

    void emptyDocumentHasHeaderOnly()
    {
        LayoutScene scene;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("empty.csv"));
        QVERIFY(writeCameraCsvFile(path, scene.master.data()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The first three bytes are the UTF-8 byte order mark, and the header names are quoted
        // like any field.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF\"Camera Name\",\"Model\""));
        QVERIFY(bytes.endsWith("\"Pixel Density\"\r\n"));
        QCOMPARE(bytes.count('\n'), 1);
        const QJsonArray rows = readWithPython(path);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).toVariant().toStringList(), kHeader);
    }

    void camerasReadBack()
    {
        LayoutScene scene;
        // The quotes in this model name, and the quotes and comma in the camera name below, put
        // the escaping to the test in a real file.
        scene.addCatalogueCamera(LayoutScene::spec(4, QStringLiteral("NX \"Pro\""), 1));
        // The floor belongs to the document level, so a search limited to the master would not
        // find it. With the origin at (1, 1), the file gives positions relative to it: 3.5 - 1 =
        // 2.5 for X and -2 - 1 = -3 for Y.
        ExtIfBase<ExtPrFloor>(scene.master.data(), SearchNormal)
            ->setOriginPosition(QVector3D(1, 1, 0));
        // An object that is no camera, which must not get a row.
        const LayoutScene::Obj person = scene.place(1,
                                                    QStringLiteral("Object::HumanBasic"),
                                                    QStringLiteral("Walker"),
                                                    {0, 0, 0});
        Q_UNUSED(person);
        const LayoutScene::Obj first
            = scene.placeCamera(QStringLiteral("Camera::Basic"), 4, 1, {3.5f, -2, 3}, 90, 30);
        QVERIFY(first);
        LayoutScene::own<ExtPrCommon3d>(first.data())->setName(QStringLiteral("Gate \"A\", west"));
        // A camera whose model is missing from the catalogue, as after a failed open.
        const LayoutScene::Obj orphan
            = scene.placeCamera(QStringLiteral("Camera::Basic"), 99, 0, {0, 0, 2.5f}, 0, 10);
        QVERIFY(orphan);
        LayoutScene::own<ExtPrCommon3d>(orphan.data())->setName(QStringLiteral("Orphan"));

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("cameras.csv"));
        QVERIFY(writeCameraCsvFile(path, scene.master.data()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The header and two cameras make three lines. Equal counts show that each line feed
        // belongs to a CR LF pair.
        QCOMPARE(bytes.count('\n'), 3);
        QCOMPARE(bytes.count("\r\n"), 3);

        const QJsonArray rows = readWithPython(path);
        QCOMPARE(rows.size(), 3);
        const QStringList header = rows.at(0).toVariant().toStringList();
        QCOMPARE(header, kHeader);
        const QStringList gate = rows.at(1).toVariant().toStringList();
        QCOMPARE(gate.size(), 22);
        QCOMPARE(gate.at(0), QStringLiteral("Gate \"A\", west"));
        QCOMPARE(gate.at(1), QStringLiteral("NX \"Pro\""));
        QCOMPARE(gate.at(6), QStringLiteral("1920x1080"));
        QCOMPARE(gate.at(7), QStringLiteral("1920"));
        QCOMPARE(gate.at(8), QStringLiteral("1080"));
        QCOMPARE(gate.at(9), QStringLiteral("m"));
        // Only the form of the colour is fixed: a hash sign and eight lower-case hex digits.
        QVERIFY(QRegularExpression(QStringLiteral("^#[0-9a-f]{8}$")).match(gate.at(10)).hasMatch());
        QCOMPARE(gate.at(12), QStringLiteral("2.5"));
        QCOMPARE(gate.at(13), QStringLiteral("-3"));
        QCOMPARE(gate.at(17), QStringLiteral("90"));
        QCOMPARE(gate.at(18), QStringLiteral("Ostrel"));
        // The expected distance and density are calculated from the same camera, so these checks
        // cover the column and the rounding, not the calculation itself.
        const ExtIfCameraSubjectInfo3d subject(first.data());
        QCOMPARE(gate.at(19), roundToText(subject.subjectDistance(), 2));
        QVERIFY(!gate.at(21).isEmpty());
        QCOMPARE(gate.at(21), roundToText(subject.pixelDensity(), 2));

        const QStringList lost = rows.at(2).toVariant().toStringList();
        QCOMPARE(lost.size(), 22);
        QCOMPARE(lost.at(0), QStringLiteral("Orphan"));
        // These columns need the catalogue model: name, type, resolution with its two sizes,
        // vendor and pixel density. They stay empty, but the row keeps all 22 fields.
        for (int column : {1, 2, 6, 7, 8, 18, 21})
            QVERIFY2(lost.at(column).isEmpty(), qPrintable(QString::number(column)));
        QCOMPARE(lost.at(9), QStringLiteral("m"));
        // The camera stands at 0 and the origin at 1, hence -1, while the height of 2.5 is not
        // shifted.
        QCOMPARE(lost.at(12), QStringLiteral("-1"));
        QCOMPARE(lost.at(11), QStringLiteral("2.5"));
    }

    void unwritablePathFails()
    {
        LayoutScene scene;
        // The folder does not exist, so the file cannot be created and the writer has to report
        // false.
        QVERIFY(
            !writeCameraCsvFile(QStringLiteral("/nonexistent-folder/x.csv"), scene.master.data()));
    }
};

QTEST_GUILESS_MAIN(tst_CameraCsvFile)
#include "tst_CameraCsvFile.moc"
