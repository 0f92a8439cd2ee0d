#include "render/GpuInformation.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QtTest>

// Without any X display no OpenGL context can be made: the log still gets its lines, with
// zeros and empty texts, and the record keeps its initial values so that start-up warns.
class tst_GpuInformationWithoutContext : public QObject
{
    Q_OBJECT

private slots:
    void writesZerosAndKeepsTheRecord()
    {
        initializeGpuInformation();
        QFile file(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                   + QStringLiteral("/gpu_information.log"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines
            = QString::fromUtf8(file.readAll().mid(3)).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines.at(1), QStringLiteral("GL_MAX_VARYING_VECTORS =0"));
        QCOMPARE(lines.at(6), QStringLiteral("GL_MAX_TEXTURE_SIZE =0"));
        QCOMPARE(lines.at(9), QStringLiteral("GL_MAX_VIEWPORT_DIMS =0, 0"));
        QCOMPARE(lines.at(12), QStringLiteral("GL_VERSION ="));

        const GpuInformation &information = GpuInformation::instance();
        QCOMPARE(information.maxTextureSize, 0);
        QVERIFY(information.version.isEmpty());
        QCOMPARE(information.versionKind, 1);
        QCOMPARE(information.majorVersion, 0);
        QVERIFY(!isGpuRequirementMet());
    }
};

int main(int argc, char *argv[])
{
    qunsetenv("DISPLAY");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    tst_GpuInformationWithoutContext test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_GpuInformationWithoutContext.moc"
