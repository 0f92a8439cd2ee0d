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
        setGpuMaxTextureSize(0);
        setGpuMaxTextureSize(-8);
        QCOMPARE(gpuMaxTextureSize(), QSize(16384, 16384));
    }
};

QTEST_GUILESS_MAIN(tst_GpuMaxTextureSize)
#include "tst_GpuMaxTextureSize.moc"
