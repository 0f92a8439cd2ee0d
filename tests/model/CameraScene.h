/*
 * Builds a small document around one camera and offers ways to read, print and check its state.
 * The constructor creates the levels from the document down, fills the catalogue, places the
 * camera and sets its numbers through the operator. Lookups by node name go through node() and
 * transferOf(); stateText() uses them to write the whole state as one line, and changedNodes()
 * compares two such lines. nodesOutOfStep() works out the expected turns and scales from the
 * numbers in info. If the factory gives no camera, info and floor stay null, so test camera before
 * using these functions.
 */
#pragma once

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/TrunkExtObject.h"
#include "model/CameraSpec.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/ExtObjectBuilderItems.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrTransfer3d.h"
#include "model/Object3dFactory.h"

#include <QQuaternion>
#include <QStringList>
#include <QVector3D>

#include <cmath>

// A document with a catalogue of one camera model and a master level holding one placed
// camera built from a design, set up as the add tool leaves it before a resolution is chosen:
// close-up distance 5, direction and depression 0, both angles 60, every node following
// the numbers. Needs the model components, the designs and the application-option object.
class CameraScene
{
public:
    // Ties the two halves together: the catalogue entry gets this id, and the placed camera refers
    // to it through setCameraId().
    static constexpr int kCameraId = 7;

    // 1280 x 720 with viewing angles 3.2..60.4 and depression -10..90, flagged default.
    static CameraSpec::Resolution hd()
    {
        CameraSpec::Resolution resolution;
        resolution.isDefault = true;
        resolution.description = QStringLiteral("1280x720");
        resolution.width = 1280;
        resolution.height = 720;
        resolution.viewAngleMin = 3.2;
        resolution.viewAngleMax = 60.4;
        resolution.depressionAngleMin = -10.0;
        resolution.depressionAngleMax = 90.0;
        return resolution;
    }

    explicit CameraScene(const QString &design = QStringLiteral("Camera::Basic"),
                         const QList<CameraSpec::Resolution> &resolutions = {hd()})
        : doc(ExtObjectBuilder::createExtObjForDocOption(ExtObjectBuilder::getExtObjForAppOption()))
        , items(ExtObjectBuilder::createExtObjForLayoutableItems(doc))
        , master(ExtObjectBuilder::createExtObjForObject3dMaster(items))
        , camera(Object3dFactory::instance()->create(design, QString()))
    {
        CameraSpec spec;
        spec.setId(kCameraId);
        spec.setModel(QStringLiteral("Test camera"));
        for (const CameraSpec::Resolution &resolution : resolutions)
            spec.addResolution(resolution);
        // The catalogue is filled before the camera receives its id, so the entry is already there
        // when the id is set.
        own<ExtPrBundleLayoutable>(items.data())
            ->addMember(ExtObjectBuilderItems::createExtObjForLayoutableCamera(1, spec));

        // An unknown design ends the setup here, with the levels and the catalogue in place.
        if (!camera)
            return;
        camera->addComponent(ExtPrCameraInfo3d::typeId());
        own<ExtPrBundle3d>(master.data())->addMember(camera);
        info = own<ExtPrCameraInfo3d>(camera.data());
        floor = own<ExtPrFloor>(doc.data());
        info->setCameraId(kCameraId);

        ExtIfCameraInfoOperator3d op(camera.data());
        float value = 5.0f;
        op.setCloseUpDistance(value);
        value = 0.0f;
        op.setInstallationDirection(value);
        op.setDepressionAngle(value);
        value = 60.0f;
        op.applyHorizontalAngle(value);
        // Assigned again so that the vertical angle also asks for 60, whatever the horizontal call
        // left in the variable.
        value = 60.0f;
        op.applyVerticalAngle(value);
    }

    template<class T>
    static QSharedPointer<T> own(ExtObject *object)
    {
        // Looks at the object itself and not at the levels it relays to, so a component of a
        // parent is not taken for the object's own.
        return ExtIfBase<T>(object, SearchOwnOnly).sharedComponent();
    }

    ExtObject *node(const QString &name) const
    {
        // The camera is the root and is returned directly; the other names are parts looked up
        // below it. A part may be missing, as Fisheye is in some designs, so its result needs a
        // null check.
        if (name == QLatin1String("camera"))
            return camera.data();
        return ExtIfCameraInfoOperator3d::findPartByName(name, camera.data());
    }

    QSharedPointer<ExtPrTransfer3d> transferOf(const QString &name) const
    {
        return own<ExtPrTransfer3d>(node(name));
    }

    // The names hold no spaces, because changedNodes() takes the text up to the first space as the
    // node's name.
    static QStringList nodeNames()
    {
        return {"camera",
                "HorizontalDirection",
                "Depression",
                "Body",
                "NormalFieldOfView",
                "FlatFieldOfView",
                "Fisheye"};
    }

    // Rounding noise of a restored turn reads as 0.
    static QString number(double value)
    {
        // Six significant digits hide float noise: -0.0000001 gives "0" and 60.400002 gives
        // "60.4", so equal states give equal texts.
        return QString::number(std::abs(value) < 1e-6 ? 0.0 : value, 'g', 6);
    }

    static QString vectorText(const QVector3D &v)
    {
        return QStringLiteral("(%1 %2 %3)").arg(number(v.x()), number(v.y()), number(v.z()));
    }

    // q and -q are the same turn.
    static QString rotationText(const QQuaternion &rotation)
    {
        QQuaternion q = rotation.normalized();
        // Picks the form with a positive scalar, so a quarter turn about z stored as (-0.707107 0
        // 0 -0.707107) prints as (0.707107 0 0 0.707107).
        if (q.scalar() < 0)
            q = -q;
        return QStringLiteral("(%1 %2 %3 %4)")
            .arg(number(q.scalar()), number(q.x()), number(q.y()), number(q.z()));
    }

    QString nodeText(const QString &name) const
    {
        const QSharedPointer<ExtPrTransfer3d> transfer = transferOf(name);
        // A missing node still gets an entry, such as "Fisheye none", which keeps the entries of
        // two states at the same positions.
        if (!transfer)
            return name + QStringLiteral(" none");
        return name + QLatin1Char(' ') + vectorText(transfer->worldCenter())
               + vectorText(transfer->scale()) + rotationText(transfer->rotation());
    }

    // Every setting, range and node placement, for comparing states.
    QString stateText() const
    {
        QStringList words;
        words << QStringLiteral("resolution %1 %2")
                     .arg(info->resolutionIndex())
                     .arg(number(info->resolutionAspect()))
              << QStringLiteral("direction %1").arg(number(info->installationDirection()))
              << QStringLiteral("horizontal %1 [%2 %3]")
                     .arg(number(info->horizontalAngle()),
                          number(info->horizontalAngleMin()),
                          number(info->horizontalAngleMax()))
              << QStringLiteral("vertical %1 [%2 %3]")
                     .arg(number(info->verticalAngle()),
                          number(info->verticalAngleMin()),
                          number(info->verticalAngleMax()))
              << QStringLiteral("depression %1 [%2 %3]")
                     .arg(number(info->depressionAngle()),
                          number(info->depressionAngleMin()),
                          number(info->depressionAngleMax()))
              << QStringLiteral("distance %1").arg(number(info->closeUpDistance()));
        for (const QString &name : nodeNames())
            words << nodeText(name);
        // changedNodes() splits at this separator, so no entry may contain it.
        return words.join(QStringLiteral("; "));
    }

    // The nodes whose placement differs between two state texts.
    static QStringList changedNodes(const QString &before, const QString &after)
    {
        QStringList changed;
        const QStringList a = before.split(QStringLiteral("; "));
        const QStringList b = after.split(QStringLiteral("; "));
        // Entries are compared by position and up to the shorter list, so both texts should come
        // from stateText().
        for (int i = 0; i < a.size() && i < b.size(); ++i) {
            // Settings are left out: "direction 0" against "direction 10" differs, but "direction"
            // is not a node name.
            if (a.at(i) != b.at(i) && nodeNames().contains(a.at(i).section(QLatin1Char(' '), 0, 0)))
                changed << a.at(i).section(QLatin1Char(' '), 0, 0);
        }
        return changed;
    }

    static bool near(const QVector3D &a, const QVector3D &b, float tolerance = 1e-4f)
    {
        // The tolerance grows with b but never falls below its plain value: for a length of 100 it
        // is 0.01, for 0.5 it stays 0.0001.
        return (a - b).length() <= tolerance * std::max(1.0f, b.length());
    }

    static bool sameTurn(const QQuaternion &a, const QQuaternion &b)
    {
        // The dot product of unit quaternions is the cosine of half the angle between the turns;
        // its absolute value makes q and -q equal. The limit of 1e-6 allows about 0.16 degrees.
        return std::abs(std::abs(QQuaternion::dotProduct(a.normalized(), b.normalized())) - 1.0f)
               < 1e-6f;
    }

    // The invariant of the operator: empty when every node follows the numbers, else the
    // first node that does not.
    QString nodesOutOfStep() const
    {
        const float d = info->closeUpDistance();
        // Converts degrees to radians and halves them in one factor, as the tangent below needs
        // half the viewing angle.
        const double toRadians = 3.14159265358979323846 / 360.0;
        // The size of the view at distance d. For d = 5 and both angles 60 it is 2 * 5 * tan(30°)
        // = 5.77, giving the scale (5, 5.77, 5.77).
        const QVector3D fieldScale(d,
                                   float(2.0 * d * std::tan(info->horizontalAngle() * toRadians)),
                                   float(2.0 * d * std::tan(info->verticalAngle() * toRadians)));
        if (!sameTurn(transferOf("camera")->rotation(),
                      QQuaternion::fromAxisAndAngle(0, 0, 1, info->installationDirection())))
            return QStringLiteral("camera");
        // The installation direction turns the camera node about z, so this part must stay
        // unturned or the direction would count twice.
        if (!transferOf("HorizontalDirection")->rotation().isIdentity())
            return QStringLiteral("HorizontalDirection");
        if (!sameTurn(transferOf("Depression")->rotation(),
                      QQuaternion::fromAxisAndAngle(0, 1, 0, info->depressionAngle())))
            return QStringLiteral("Depression");
        for (const char *name : {"NormalFieldOfView", "FlatFieldOfView"}) {
            if (!near(transferOf(name)->scale(), fieldScale))
                return QString::fromLatin1(name);
        }
        // Fisheye is checked only where the design has it. Its scale follows the distance alone,
        // equally on the three axes, and ignores the viewing angles.
        if (node("Fisheye") && !near(transferOf("Fisheye")->scale(), QVector3D(d, d, d)))
            return QStringLiteral("Fisheye");
        return {};
    }

    // Members are initialised in the order of declaration, and items needs doc just as master
    // needs items, so keep this order.
    QSharedPointer<TrunkExtObject> doc;
    QSharedPointer<TrunkExtObject> items;
    QSharedPointer<TrunkExtObject> master;
    QSharedPointer<BundleExtObject> camera;
    QSharedPointer<ExtPrCameraInfo3d> info;
    QSharedPointer<ExtPrFloor> floor;
};
