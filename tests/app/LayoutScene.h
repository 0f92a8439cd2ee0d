/*
 * Builds a three-level layout in memory, fills it with catalogue models and placed objects, and
 * flattens it to text. The constructor makes each level from the one above it, and the helpers
 * reach the components of a level or object with an own-only search. Both the catalogue generator
 * and the object creator work from the master level. Reading back goes by level: text() takes the
 * document's own values, then the master's members with their nested parts, and last the catalogue
 * entries held by the items level.
 */
#pragma once

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrBaseObj.h"
#include "framework/TrunkExtObject.h"
#include "framework/WorkingFolderPath.h"
#include "model/CameraSpec.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrLayoutable.h"
#include "model/ExtPrTransfer3d.h"
#include "model/LayoutableItemsGenerator.h"

#include <QQuaternion>
#include <QRegularExpression>
#include <QStringList>
#include <QVector3D>

#include <algorithm>

// The document, catalogue and 3D-master levels of one open layout, without user interface,
// and helpers to fill them. text() gives every value a document carries, object ids left out,
// so that two scenes can be compared value by value.
class LayoutScene
{
public:
    using Obj = QSharedPointer<BundleExtObject>;

    // Members are initialised in the order of their declaration, whatever the order here, and each
    // level needs the one before it.
    LayoutScene()
        : document(
            ExtObjectBuilder::createExtObjForDocOption(ExtObjectBuilder::getExtObjForAppOption()))
        , items(ExtObjectBuilder::createExtObjForLayoutableItems(document))
        , master(ExtObjectBuilder::createExtObjForObject3dMaster(items))
    {}

    template<class T>
    static QSharedPointer<T> own(ExtObject *object)
    {
        // The search stays on this object, so a component that is absent here comes back as null
        // and is not taken from another level. catalogueText() and partsOf() use that null to tell
        // what kind of object they hold.
        return ExtIfBase<T>(object, SearchOwnOnly).sharedComponent();
    }

    // A catalogue model with the given resolutions, 1280x720 by default.
    static CameraSpec spec(int id, const QString &model, int type, int resolutions = 2)
    {
        // The id also decides two flags, so that models differ: day-night is on for even ids and
        // auto flip for multiples of three. Id 4 gives on and off, id 6 gives both on.
        CameraSpec spec;
        spec.setId(id);
        spec.setModel(model);
        spec.setType(type);
        spec.setVendor(QStringLiteral("Ostrel"));
        spec.setDayNight(id % 2 == 0);
        spec.setAutoFlip(id % 3 == 0);
        const int widths[] = {1280, 1920, 640, 2560};
        const int heights[] = {720, 1080, 480, 1440};
        // The first resolution is the default one. Sizes repeat after four, so i = 4 gives
        // 1280x720 again, but with a minimum view angle of 7.2 where i = 0 has 3.2. A count of 0
        // adds nothing and leaves the caller to add its own resolutions.
        for (int i = 0; i < resolutions; ++i) {
            CameraSpec::Resolution resolution;
            resolution.isDefault = i == 0;
            resolution.width = widths[i % 4];
            resolution.height = heights[i % 4];
            resolution.description
                = QStringLiteral("%1x%2").arg(resolution.width).arg(resolution.height);
            resolution.viewAngleMin = 3.2 + i;
            resolution.viewAngleMax = 90.5;
            resolution.depressionAngleMin = -10;
            resolution.depressionAngleMax = 90;
            spec.addResolution(resolution);
        }
        return spec;
    }

    void addCatalogueCamera(const CameraSpec &spec)
    {
        // The generator is bound to the master level, while catalogueText() reads the entries from
        // the items level that the master was made from.
        LayoutableItemsGenerator generator;
        generator.bind(master.data());
        generator.addOrReplaceLayoutableCameraItem(spec);
    }

    Obj object(int id) const { return own<ExtPrBundle3d>(master.data())->member(id); }

    // Gives a null object when the creator returns id 0, so a caller has to check the result
    // before using it. The turn is in degrees about the z axis, and 0 leaves the object unrotated.
    Obj place(int kind,
              const QString &design,
              const QString &name,
              const QVector3D &position,
              float turn = 0)
    {
        const QQuaternion rotation = QQuaternion::fromAxisAndAngle(0, 0, 1, turn);
        const int id = ExtIfO3dMasterCreator(master.data())
                           .createObject(kind, design, name, &position, &rotation);
        return id ? object(id) : Obj();
    }

    // Places an object of kind 0 and then sets it up as a camera. cameraId is the id of a
    // catalogue model, not of the placed object, and the model may be absent: id 99 with no such
    // model gives a camera without catalogue data.
    Obj placeCamera(const QString &design,
                    int cameraId,
                    int resolution,
                    const QVector3D &position,
                    float direction,
                    float depression)
    {
        const Obj camera = place(0, design, QStringLiteral("Camera"), position);
        if (!camera)
            return camera;
        // The model has to be chosen before the resolution, because the index counts within the
        // resolutions of that model.
        own<ExtPrCameraInfo3d>(camera.data())->setCameraId(cameraId);
        ExtIfCameraInfoOperator3d op(camera.data());
        op.setResolutionIndex(resolution, nullptr);
        // The variable is assigned anew before each call, so whatever a setter may leave in it
        // does not reach the next one.
        float value = 6.5f;
        op.setCloseUpDistance(value);
        value = direction;
        op.setInstallationDirection(value);
        value = depression;
        op.setDepressionAngle(value);
        value = 48.0f;
        op.setHorizontalAngle(value);
        // Comes after the distance, direction and angles, so that the parts are scaled from the
        // final values.
        op.updatePartScales(nullptr);
        return camera;
    }

    static QString valuesOf(ExtPrBaseObj *component)
    {
        // A missing component gives "-", which stays distinct from a component without accessors,
        // whose text is empty.
        if (!component)
            return QStringLiteral("-");
        QStringList values;
        for (int i = 0; i < component->accessorCount(); ++i) {
            // A fresh string for each accessor: one that writes nothing leaves an empty field, not
            // the text of its predecessor, and the later fields keep their positions.
            QString text;
            component->getValueText(i, text);
            values.append(text);
        }
        return values.join(QLatin1Char('|'));
    }

    template<class T>
    static QString valuesOf(ExtObject *object)
    {
        // The shared pointer returned by own() lives until the end of this statement, long enough
        // for the raw pointer to be read.
        return valuesOf(own<T>(object).data());
    }

    // The parts of a camera by node name (the running number left out) with their placement.
    static QString partsOf(ExtObject *object)
    {
        // Calls itself for each part, so nested bundles are written depth first; an object without
        // a bundle ends the descent with an empty string.
        QStringList parts;
        const QSharedPointer<ExtPrBundle3d> bundle = own<ExtPrBundle3d>(object);
        if (!bundle)
            return QString();
        for (const Obj &part : bundle->members()) {
            QString name = own<ExtPrCommon3d>(part.data())->name();
            // Only digits at the very end go, so "Lens12" becomes "Lens" while "Lens2a" stays. Two
            // scenes that numbered their nodes differently then give the same text.
            name.remove(QRegularExpression(QStringLiteral("[0-9]+$")));
            parts.append(name + QLatin1Char('=') + valuesOf<ExtPrTransfer3d>(part.data()) + ' '
                         + partsOf(part.data()));
        }
        // Makes the text independent of the order in which the bundle lists its parts.
        std::sort(parts.begin(), parts.end());
        return parts.join(QLatin1Char(';'));
    }

    QString catalogueText() const
    {
        QStringList entries;
        for (const Obj &item : own<ExtPrBundleLayoutable>(items.data())->members()) {
            const QSharedPointer<ExtPrCameraSpec> camera = own<ExtPrCameraSpec>(item.data());
            if (!camera)
                continue;
            QString entry = QStringLiteral("%1 %2 %3 %4 %5 %6")
                                .arg(camera->cameraId())
                                .arg(own<ExtPrLayoutable>(item.data())->modelName())
                                .arg(camera->cameraType())
                                .arg(camera->vendor())
                                .arg(camera->dayNight())
                                .arg(camera->autoFlip());
            // Resolutions keep their order, since a camera refers to them by index and a changed
            // order is a real difference. Only whole entries are sorted below.
            for (const CameraSpec::Resolution &r : camera->resolutions())
                entry += QStringLiteral(" [%1 %2 %3x%4 %5..%6 %7..%8]")
                             .arg(r.isDefault)
                             .arg(r.description)
                             .arg(r.width)
                             .arg(r.height)
                             .arg(r.viewAngleMin)
                             .arg(r.viewAngleMax)
                             .arg(r.depressionAngleMin)
                             .arg(r.depressionAngleMax);
            entries.append(entry);
        }
        // This is text order, so id 10 comes before id 4. It only has to be the same for equal
        // catalogues.
        std::sort(entries.begin(), entries.end());
        return entries.join(QLatin1Char('\n'));
    }

    // Every value of the document, the placed objects in id order and the camera models.
    QString text() const
    {
        QStringList lines;
        lines << QStringLiteral("coefficient ") + valuesOf<ExtPrCoefficient>(document.data())
              << QStringLiteral("floor ") + valuesOf<ExtPrFloor>(document.data());
        for (const Obj &member : own<ExtPrBundle3d>(master.data())->members()) {
            ExtObject *o = member.data();
            // A component the object lacks shows as "-", so the lines of cameras and of other
            // objects have the same layout.
            lines << QStringLiteral("item ") + valuesOf<ExtPrCommon3d>(o) + QLatin1Char(' ')
                         + valuesOf<ExtPrGeometries3d>(o) + QLatin1Char(' ')
                         + valuesOf<ExtPrTransfer3d>(o) + QLatin1Char(' ')
                         + valuesOf<ExtPrCameraInfo3d>(o) + QLatin1Char(' ') + partsOf(o);
        }
        lines << catalogueText();
        return lines.join(QLatin1Char('\n'));
    }

    int objectCount() const { return own<ExtPrBundle3d>(master.data())->count(); }

    // Keep this order from the top level down: the constructor relies on it, and on destruction
    // the scene lets go of the master first and the document last.
    QSharedPointer<TrunkExtObject> document;
    QSharedPointer<TrunkExtObject> items;
    QSharedPointer<TrunkExtObject> master;
};
