/*
 * Checks that a camera size in percent, written through the view model or straight to the floor,
 * is stored and scales the bodies of the placed cameras. Each test builds its own chain, attaches
 * the view model to the master, places objects and compares their scales before and after the
 * write.
 */
#include "ViewChain.h"

#include "views/CameraDisplaySettingsVM.h"

#include <QtTest>

namespace {

// Reads the scale of the part named "Body", not that of the camera object, so the id must belong
// to a placed camera.
QVector3D bodyScale(const ViewChain &chain, int id)
{
    ExtObject *body = ExtIfCameraInfoOperator3d::findPartByName(QStringLiteral("Body"),
                                                                chain.member(id).data());
    return ViewChain::own<ExtPrTransfer3d>(body)->scale();
}

} // namespace

class tst_CameraDisplaySettingsVM : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ViewChain::registerTypes(); }

    void percentWrites_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("emitted");
        QTest::addColumn<float>("factor");

        // 100.4 is stored as 100, which is already in force: no signal is expected and the scale
        // stays.
        QTest::newRow("below a whole percent") << 100.4 << 100.0 << 0 << 1.0f;
        QTest::newRow("larger") << 150.0 << 150.0 << 1 << 1.5f;
        QTest::newRow("smaller") << 50.0 << 50.0 << 1 << 0.5f;
    }

    void percentWrites()
    {
        QFETCH(double, percent);
        QFETCH(double, stored);
        QFETCH(int, emitted);
        QFETCH(float, factor);

        ViewChain chain;
        CameraDisplaySettingsVM vm;
        vm.initializeBy(&chain.master);
        // Two camera models show that the factor reaches more than one camera; the cube shows that
        // other objects keep their scale.
        const int first = chain.place(chain.cameraEntry(ViewChain::kOtherBox), QVector3D());
        const int second = chain.place(chain.cameraEntry(ViewChain::kOtherDome), QVector3D(2, 0, 0));
        const int cube = chain.place(chain.entry("Object::BasicCube"), QVector3D(4, 0, 0));
        const QVector3D cubeScale
            = ViewChain::own<ExtPrTransfer3d>(chain.member(cube).data())->scale();
        const QVector3D firstBody = bodyScale(chain, first);
        const QVector3D secondBody = bodyScale(chain, second);

        // Created after the setup, so it counts only the signals of the write below.
        QSignalSpy changed(&vm, &CameraDisplaySettingsVM::cameraSizePercentChanged);
        vm.setCameraSizePercent(percent);
        QCOMPARE(changed.count(), emitted);
        QCOMPARE(vm.cameraSizePercent(), stored);
        QCOMPARE(chain.find<ExtPrFloor>()->cameraSizePercent(), float(stored));
        // The body is scaled uniformly by the factor; the first value was set at 100 percent.
        QVERIFY(
            ViewChain::near(bodyScale(chain, first), QVector3D(1, 1, 1) * factor * firstBody.x()));
        QVERIFY(ViewChain::near(bodyScale(chain, second),
                                QVector3D(1, 1, 1) * factor * secondBody.x()));
        // Compared exactly, unlike the bodies, because the cube's scale should not be recomputed
        // at all.
        QCOMPARE(ViewChain::own<ExtPrTransfer3d>(chain.member(cube).data())->scale(), cubeScale);
    }

    void floorChangeAppliesAgain()
    {
        ViewChain chain;
        CameraDisplaySettingsVM vm;
        vm.initializeBy(&chain.master);
        const int camera = chain.place(chain.cameraEntry(ViewChain::kOtherBox), QVector3D());
        const QVector3D body = bodyScale(chain, camera);
        // Written past the view model: the change has to reach both its property and the camera
        // body, which doubles at 200 percent.
        chain.find<ExtPrFloor>()->setCameraSizePercent(200.0f);
        QCOMPARE(vm.cameraSizePercent(), 200.0);
        QVERIFY(ViewChain::near(bodyScale(chain, camera), body * 2.0f));
    }
};

// No window is needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_CameraDisplaySettingsVM)
#include "tst_CameraDisplaySettingsVM.moc"
