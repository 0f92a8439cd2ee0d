/*
 * Turns camera models and a constant table of fixed kinds into catalogue items and adds them to a
 * bound bundle. Both public ways in first check that bundle and counter are there, then take ids
 * from the counter and pass finished objects to the bundle. bind must run before them, because
 * without a bundle they return silently. The full run appends without checking what the bundle
 * already holds, while the single-camera path first looks for an item to replace.
 */
#include "model/LayoutableItemsGenerator.h"

#include "framework/BundleExtObject.h"
#include "model/CameraListReader.h"
#include "model/CameraSpec.h"
#include "model/ExtObjectBuilderItems.h"
#include "model/ExtPrLayoutable.h"

#include <QCoreApplication>

namespace {

struct FixedKind
{
    // Each of these names is also registered as a design in model/Object3dDesigns.cpp, so a rename
    // has to be made in both places.
    const char *design;
    int layoutableType;
    const char *category;
    const char *name;
};

// Table order is the order in which the items are added. The macro only marks a literal for
// translation and leaves it unchanged; its context must match the one passed to translate below,
// or the source text is shown.
const FixedKind kFixedKinds[] = {
    {"Object::HumanBasic",
     ExtPrLayoutable::TypePeople,
     QT_TRANSLATE_NOOP("QObject", "Human"),
     QT_TRANSLATE_NOOP("QObject", "Adult Male")},
    {"Object::HumanWoman",
     ExtPrLayoutable::TypePeople,
     QT_TRANSLATE_NOOP("QObject", "Human"),
     QT_TRANSLATE_NOOP("QObject", "Adult Female")},
    {"Object::HumanBoy",
     ExtPrLayoutable::TypePeople,
     QT_TRANSLATE_NOOP("QObject", "Human"),
     QT_TRANSLATE_NOOP("QObject", "Child")},
    {"Object::CarBasic",
     ExtPrLayoutable::TypeVehiclesAndSolids,
     QT_TRANSLATE_NOOP("QObject", "Car"),
     QT_TRANSLATE_NOOP("QObject", "Sedan")},
    {"Object::CarTruck",
     ExtPrLayoutable::TypeVehiclesAndSolids,
     QT_TRANSLATE_NOOP("QObject", "Car"),
     QT_TRANSLATE_NOOP("QObject", "Truck")},
    {"Object::BasicCube",
     ExtPrLayoutable::TypeVehiclesAndSolids,
     QT_TRANSLATE_NOOP("QObject", "Polyhedron"),
     QT_TRANSLATE_NOOP("QObject", "Cube")},
    {"Object::BasicSphere",
     ExtPrLayoutable::TypeVehiclesAndSolids,
     QT_TRANSLATE_NOOP("QObject", "Polyhedron"),
     QT_TRANSLATE_NOOP("QObject", "Sphere")},
    {"Object::BasicPot",
     ExtPrLayoutable::TypeVehiclesAndSolids,
     QT_TRANSLATE_NOOP("QObject", "Polyhedron"),
     QT_TRANSLATE_NOOP("QObject", "Pot")},
    {"Object::BasicCylinder",
     ExtPrLayoutable::TypeVehiclesAndSolids,
     QT_TRANSLATE_NOOP("QObject", "Polyhedron"),
     QT_TRANSLATE_NOOP("QObject", "Cylinder")},
};

} // namespace

void LayoutableItemsGenerator::bind(ExtObject *object)
{
    m_bundle.bind(object, SearchNormal);
}

void LayoutableItemsGenerator::generateLayoutableItems()
{
    if (!canAdd())
        return;

    CameraListReader reader;
    // A failed load or an empty list only leaves out the cameras; the fixed kinds still follow.
    if (reader.load() && !reader.isEmpty()) {
        for (const CameraSpec &spec : reader.cameras()) {
            // The test comes before nextItemId, so a skipped camera uses up no item id.
            if (spec.id() != 0)
                addCameraItem(nextItemId(), spec);
        }
    }

    for (const FixedKind &kind : kFixedKinds) {
        m_bundle->addMember(ExtObjectBuilderItems::createExtObjForLayoutableItem(
            nextItemId(),
            QCoreApplication::translate("QObject", kind.name),
            QCoreApplication::translate("QObject", kind.category),
            kind.layoutableType,
            QString::fromLatin1(kind.design)));
    }
}

void LayoutableItemsGenerator::addOrReplaceLayoutableCameraItem(const CameraSpec &spec)
{
    if (!canAdd())
        return;

    miid_t id = 0;
    if (const QSharedPointer<BundleExtObject> existing = m_bundle->findByCameraId(spec.id())) {
        // The id is read before the old item goes. If camera 7 sits in item 12, its replacement is
        // item 12 again and the counter does not advance.
        id = existing->id();
        m_bundle->removeMember(id);
    } else {
        id = nextItemId();
    }
    addCameraItem(id, spec);
}

bool LayoutableItemsGenerator::canAdd() const
{
    return m_bundle.isValid() && m_counter.isValid();
}

void LayoutableItemsGenerator::addCameraItem(miid_t id, const CameraSpec &spec)
{
    m_bundle->addMember(ExtObjectBuilderItems::createExtObjForLayoutableCamera(id, spec));
}

miid_t LayoutableItemsGenerator::nextItemId()
{
    return m_counter->next(ExtPrCounter::CatalogueItems);
}
