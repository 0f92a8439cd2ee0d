/*
 * Looks items up by camera id and by design in the bundle of a layoutable-items level. Each row
 * builds a new Catalogue, filled or empty, runs one search and compares the id of the item found,
 * with 0 meaning no match. Where several items match, the one with the lowest item id must win,
 * whatever order they were added in.
 */
#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/TrunkExtObject.h"
#include "model/CameraSpec.h"
#include "model/ExtObjectBuilderItems.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrLayoutable.h"
#include "model/ModelComponents.h"

#include <QtTest>

namespace {

// The type decides which design text finds the item: in the rows below 0 answers to
// "Camera::Basic" and 2 to "Camera::Dome".
QSharedPointer<BundleExtObject> cameraItem(int itemId, int cameraId, int type)
{
    CameraSpec spec;
    spec.setId(cameraId);
    spec.setModel(QStringLiteral("Model-%1").arg(cameraId));
    spec.setType(type);
    return ExtObjectBuilderItems::createExtObjForLayoutableCamera(itemId, spec);
}

// The design is passed in directly and no CameraSpec is involved. Name, category and type are the
// same for each item, so only id and design tell them apart.
QSharedPointer<BundleExtObject> fixedItem(int itemId, const QString &design)
{
    return ExtObjectBuilderItems::createExtObjForLayoutableItem(itemId,
                                                                QStringLiteral("Name"),
                                                                QStringLiteral("Category"),
                                                                ExtPrLayoutable::TypePeople,
                                                                design);
}

// The layoutable-items level with its bundle; filled, it holds (item id: camera id, type)
// 4: 30 dome, 6: 20 box, 9: 20 dome, 2: a fixed kind and 11: a fixed kind, added out of
// id order.
struct Catalogue
{
    // Without filling, the level and its bundle still exist, so the empty rows search a real
    // bundle that has no members.
    explicit Catalogue(bool filled)
    {
        if (!filled)
            return;
        bundle->addMembers({cameraItem(9, 20, 2),
                            cameraItem(6, 20, 0),
                            fixedItem(11, "Object::HumanBoy"),
                            cameraItem(4, 30, 2),
                            fixedItem(2, "Object::HumanBasic")});
    }

    // The order of these two members matters: members are initialised in declaration order and
    // bundle searches level. Both are ready before the constructor body adds items.
    QSharedPointer<TrunkExtObject> level = ExtObjectBuilder::createExtObjForLayoutableItems({});
    QSharedPointer<ExtPrBundleLayoutable> bundle = qSharedPointerDynamicCast<ExtPrBundleLayoutable>(
        level->search(ExtPrBundleLayoutable::typeId(), 0, SearchOwnOnly));
};

// Maps a null result to 0, which no item in the catalogue uses as its id, so a miss can be written
// as a plain number in the rows.
int idOf(const QSharedPointer<BundleExtObject> &item)
{
    return item ? item->id() : 0;
}

} // namespace

class tst_ExtPrBundleLayoutable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModelComponents(); }

    void levelHoldsTheBundle()
    {
        Catalogue catalogue(true);
        QCOMPARE(ExtPrBundleLayoutable::typeId(), int(ComponentTypeId::ExtPrBundleLayoutable));
        QVERIFY(catalogue.bundle);
        // The items were added as 9, 6, 11, 4, 2, so this also checks that the bundle sorts by id.
        QCOMPARE(catalogue.bundle->memberIds(), QList<int>({2, 4, 6, 9, 11}));
    }

    void findByCameraId_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<int>("cameraId");
        QTest::addColumn<int>("itemId");
        QTest::newRow("hit") << true << 30 << 4;
        // Camera 20 belongs to items 9 and 6. Item 9 was added first, but 6 is the lower id and
        // must be returned.
        QTest::newRow("first in id order") << true << 20 << 6;
        QTest::newRow("miss") << true << 31 << 0;
        // The fixed kinds carry no catalogue entry, so the default camera id 0 finds nothing.
        QTest::newRow("fixed kinds never match") << true << 0 << 0;
        QTest::newRow("empty bundle") << false << 30 << 0;
    }

    void findByCameraId()
    {
        QFETCH(bool, filled);
        QFETCH(int, cameraId);
        QFETCH(int, itemId);
        Catalogue catalogue(filled);
        QCOMPARE(idOf(catalogue.bundle->findByCameraId(cameraId)), itemId);
    }

    void findByDesign_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("design");
        QTest::addColumn<int>("itemId");
        // Items 9 and 4 are both domes, and again the lower id wins over the one added first.
        QTest::newRow("first dome camera") << true << "Camera::Dome" << 4;
        QTest::newRow("fixed kind") << true << "Object::HumanBoy" << 11;
        QTest::newRow("camera type box") << true << "Camera::Basic" << 6;
        QTest::newRow("not placeable") << true << "Object::BasicPlate" << 0;
        // Differs from the first row only in its capitals, so the comparison must be
        // case-sensitive.
        QTest::newRow("case differs") << true << "camera::dome" << 0;
        QTest::newRow("empty text") << true << "" << 0;
        QTest::newRow("empty bundle") << false << "Camera::Dome" << 0;
    }

    void findByDesign()
    {
        QFETCH(bool, filled);
        QFETCH(QString, design);
        QFETCH(int, itemId);
        Catalogue catalogue(filled);
        QCOMPARE(idOf(catalogue.bundle->findByDesign(design)), itemId);
    }
};

QTEST_GUILESS_MAIN(tst_ExtPrBundleLayoutable)
#include "tst_ExtPrBundleLayoutable.moc"
