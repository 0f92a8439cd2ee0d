/*
 * Checks that the texture size limit is one settable edge, reported as a square, and that 4096
 * replaces unusable values. The first check reads the limit before anything has set it.
 */
#include "render/mesh/GpuMaxTextureSize.h"

#include <QtTest>

class tst_GpuMaxTextureSize : public QObject
{
    Q_OBJECT

private slots:
    void isASettableSquare()
    {
        QCOMPARE(gpuMaxTextureSize(), QSize(4096, 4096));
        setGpuMaxTextureSize(16384);
        QCOMPARE(gpuMaxTextureSize(), QSize(16384, 16384));
    }

    // A failed probe reports 0 or less: texture loading must still work.
    void unknownEdgeFallsBack_data()
    {
        QTest::addColumn<int>("edge");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -8;
    }

    void unknownEdgeFallsBack()
    {
        QFETCH(int, edge);
        // Moves away from 4096 first; otherwise ignoring the bad edge would also pass.
        setGpuMaxTextureSize(16384);
        setGpuMaxTextureSize(edge);
        QCOMPARE(gpuMaxTextureSize(), QSize(4096, 4096));
    }
};

QTEST_GUILESS_MAIN(tst_GpuMaxTextureSize)
#include "tst_GpuMaxTextureSize.moc"
