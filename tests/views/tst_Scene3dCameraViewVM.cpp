/*
 * Checks how camera values set on the view model arrive in the ExtPr3dView of the trunk. Before
 * each test init() builds the chain, the trunk and the view model, each bound to the one before
 * it. The tests then set values on the view model and read the eye and up vectors of the view.
 */
#include "views/Scene3dCameraViewVM.h"

#include "ViewChain.h"

#include "model/ExtPr3dView.h"

#include <QtTest>

// The camera view's trunk below the master, as the side panel binds it.
class tst_Scene3dCameraViewVM : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ViewChain> m_chain;
    std::unique_ptr<NonOperatedScene3dViewTrunk> m_trunk;
    std::unique_ptr<Scene3dCameraViewVM> m_vm;

    ExtPr3dView *view() const
    {
        // Looks only among the trunk object's own components; init() checks for null, so the tests
        // can use the result directly.
        return ExtIfBase<ExtPr3dView>(m_trunk->getExtObj().data(), SearchOwnOnly).component();
    }

    // Overwrites the view without the view model knowing. An eye still at (9, 9, 9) afterwards
    // proves that nothing was recomputed.
    void moveAway() const
    {
        QVERIFY(view()->setAll(
            45, QVector3D(9, 9, 9), QVector3D(0, 0, 0), QVector3D(0, 0, 1), 1.5, 0.1, 100));
    }

private slots:
    void initTestCase() { ViewChain::registerTypes(); }

    void init()
    {
        m_chain = std::make_unique<ViewChain>();
        m_trunk = std::make_unique<NonOperatedScene3dViewTrunk>();
        m_trunk->initializeBy(&m_chain->master);
        m_vm = std::make_unique<Scene3dCameraViewVM>();
        m_vm->initializeBy(m_trunk.get());
        QVERIFY(view());
    }

    void cleanup()
    {
        // Released in reverse order of binding, so each object goes before the one it is bound to.
        m_vm.reset();
        m_trunk.reset();
        m_chain.reset();
    }

    void bindingKeepsTheDefaultView()
    {
        QCOMPARE(view()->eye(), ExtPr3dView::defaultEye);
        QCOMPARE(view()->up(), ExtPr3dView::defaultUp);
    }

    void valuesMoveTheView()
    {
        m_vm->setViewDevicePixel(320, 180);
        m_vm->setViewCameraPosition(QVector3D(1, 2, 3));
        QCOMPARE(view()->eye(), QVector3D(1, 2, 3));

        // The same depression does not recompute, a new direction does.
        moveAway();
        m_vm->setViewCameraDepressionAngle(0.0);
        QCOMPARE(view()->eye(), QVector3D(9, 9, 9));
        // The recomputation uses the position stored earlier, so the eye returns to (1, 2, 3)
        // although only the rotation was set.
        m_vm->setViewCameraRotation(30.0);
        QCOMPARE(view()->eye(), QVector3D(1, 2, 3));
        // The same position still recomputes.
        moveAway();
        m_vm->setViewCameraPosition(QVector3D(1, 2, 3));
        QCOMPARE(view()->eye(), QVector3D(1, 2, 3));
    }

    // Tilted past 90 degrees the picture of a camera without auto-flip is upside down, with
    // auto-flip it stays upright.
    void autoFlipOfTheOriginCamera_data()
    {
        QTest::addColumn<bool>("autoFlip");
        QTest::newRow("without") << false;
        QTest::newRow("with") << true;
    }

    void autoFlipOfTheOriginCamera()
    {
        QFETCH(bool, autoFlip);
        const auto entry = m_chain->cameraEntry(ViewChain::kOtherBox);
        // Set on the entry before it is placed, so the camera is created with the flag.
        ViewChain::own<ExtPrCameraSpec>(entry.data())->setAutoFlip(autoFlip);
        const int id = m_chain->place(entry, QVector3D(0, 0, 0));
        QVERIFY(id);
        m_vm->setViewCameraOriginCameraMiId(id);
        m_vm->setViewCameraPosition(QVector3D(0, 0, 3));
        m_vm->setViewCameraDepressionAngle(120.0);
        // At a depression of 120 degrees the view is 30 degrees past straight down. An unflipped
        // up vector has a z of cos(120) = -0.5, so only the flip makes it positive.
        QCOMPARE(view()->up().z() > 0, autoFlip);
    }
};

QTEST_MAIN(tst_Scene3dCameraViewVM)
#include "tst_Scene3dCameraViewVM.moc"
