/*
 * Runs the GPU probe and compares the log it writes with the record it fills, and tests the
 * version parser and the texture limit fallback on plain values. The probe slots depend on their
 * order: the first deletes the data folder and lets the probe write the log, and the second reads
 * that log before probing again. Both find the file through logPath().
 */
#include "../KeepGlDriverMapped.h"

#include "render/GpuInformation.h"
#include "render/mesh/GpuMaxTextureSize.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QtTest>

namespace {

// The folder depends on the application name, so this is called only once main() has made the
// application object.
QString logPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/gpu_information.log");
}

// A log that cannot be opened reads as empty, so the checks on its content fail instead.
QByteArray readLog()
{
    QFile file(logPath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// In the order of the log lines. The tests also pick lines by position: 6 is the texture size, 9
// the viewport and 12 the version.
const QStringList kNames = {"GL_MAX_VERTEX_ATTRIBS",
                            "GL_MAX_VARYING_VECTORS",
                            "GL_MAX_VERTEX_UNIFORM_VECTORS",
                            "GL_MAX_FRAGMENT_UNIFORM_VECTORS",
                            "GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS",
                            "GL_MAX_TEXTURE_IMAGE_UNITS",
                            "GL_MAX_TEXTURE_SIZE",
                            "GL_MAX_CUBE_MAP_TEXTURE_SIZE",
                            "GL_MAX_RENDERBUFFER_SIZE",
                            "GL_MAX_VIEWPORT_DIMS",
                            "GL_VENDOR",
                            "GL_RENDERER",
                            "GL_VERSION",
                            "GL_SHADING_LANGUAGE_VERSION",
                            "GL_EXTENSIONS"};

} // namespace

// The probe against Mesa's software OpenGL under the X display, and the version parser.
class tst_GpuInformation : public QObject
{
    Q_OBJECT

private slots:
    void parsesVersionTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("met");
        // Kind 1 is the value for desktop texts and also the initial one; kind 2 marks texts that
        // begin with "OpenGL ES". The requirement is met by desktop 3.0 and up, not by ES 3.0.
        QTest::newRow("nvidia") << "4.6.0 NVIDIA 391.35" << 1 << 4 << 6 << true;
        QTest::newRow("mesa") << "4.5 (Compatibility Profile) Mesa 22.3.6" << 1 << 4 << 5 << true;
        QTest::newRow("three") << "3.0 Mesa" << 1 << 3 << 0 << true;
        QTest::newRow("angle") << "OpenGL ES 3.0 (ANGLE 2.1.0)" << 2 << 3 << 0 << false;
        QTest::newRow("es-profile") << "OpenGL ES-CM 1.1" << 2 << 1 << 1 << false;
        QTest::newRow("old") << "2.1.2" << 1 << 2 << 1 << false;
        // A number with nothing after the minor part is not taken as a version, so both parts stay
        // 0, while "2.1.2" gives 2 and 1.
        QTest::newRow("bare") << "3.0" << 1 << 0 << 0 << false;
        QTest::newRow("empty") << "" << 1 << 0 << 0 << false;
        QTest::newRow("words") << "Version four" << 1 << 0 << 0 << false;
    }

    void parsesVersionTexts()
    {
        QFETCH(QString, text);
        // A fresh record for each row, so a text that does not parse shows the initial values and
        // nothing left from the row before.
        GpuInformation information;
        information.parseVersion(text);
        QTEST(information.versionKind, "kind");
        QTEST(information.majorVersion, "major");
        QTEST(information.minorVersion, "minor");
        QTEST(information.isRequirementMet(), "met");
    }

    void unknownTextureLimitFallsBack_data()
    {
        QTest::addColumn<int>("probed");
        QTest::addColumn<int>("usable");
        // A limit of zero or less means that the probe learned nothing, and 4096 is used; a
        // positive limit is taken as it is, even when smaller.
        QTest::newRow("zero") << 0 << 4096;
        QTest::newRow("negative") << -1 << 4096;
        QTest::newRow("small") << 2048 << 2048;
        QTest::newRow("large") << 16384 << 16384;
    }

    void unknownTextureLimitFallsBack()
    {
        QFETCH(int, probed);
        QTEST(GpuInformation::usableMaxTextureSize(probed), "usable");
    }

    void firstStartCreatesTheFolderAndWritesTheLog()
    {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // Removed so that the probe has to create the folder as well as the file.
        QDir(folder).removeRecursively();
        initializeGpuInformation();
        keepGlDriverMapped();

        const QByteArray log = readLog();
        // The log begins with the three bytes of the UTF-8 byte order mark, which are cut off
        // before the lines are split.
        QVERIFY(log.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(log.mid(3)).split('\n', Qt::SkipEmptyParts);
        // Checked before the loop and the fixed positions below, which would otherwise read past
        // the end of a short log.
        QCOMPARE(lines.size(), kNames.size());
        for (int i = 0; i < kNames.size(); ++i)
            QVERIFY2(lines.at(i).startsWith(kNames.at(i) + " ="), qPrintable(lines.at(i)));
        // The viewport is the one entry with two numbers, for width and height.
        QVERIFY(
            QRegularExpression("^GL_MAX_VIEWPORT_DIMS =\\d+, \\d+$").match(lines.at(9)).hasMatch());

        const GpuInformation &information = GpuInformation::instance();
        QVERIFY(information.maxTextureSize > 0);
        QCOMPARE(lines.at(6), "GL_MAX_TEXTURE_SIZE =" + QString::number(information.maxTextureSize));
        QCOMPARE(lines.at(12), "GL_VERSION =" + information.version);
        QVERIFY(!information.vendor.isEmpty());
        QVERIFY(isGpuRequirementMet());
        // The single edge limit that was probed is passed on as a square size.
        QCOMPARE(gpuMaxTextureSize(), QSize(information.maxTextureSize, information.maxTextureSize));
    }

    void secondStartRewritesTheLog()
    {
        const QByteArray first = readLog();
        initializeGpuInformation();
        const QByteArray second = readLog();
        // One version line means that the file was replaced and not appended to. It also rules out
        // that two unreadable logs compare as equal.
        QCOMPARE(second.count("GL_VERSION ="), 1);
        QCOMPARE(second, first);
    }
};

int main(int argc, char *argv[])
{
    // Made before the tests run, because both the OpenGL context and the data folder need it.
    QGuiApplication application(argc, argv);
    tst_GpuInformation test;
    // The exit code is the number of failed tests, so 0 means success.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_GpuInformation.moc"
