/*
 * Checks the property panel's view model, LayoutedItemPropertyVM, against the model objects it
 * shows and edits. Each test builds a ViewChain, binds the view model to its master, places
 * objects and chooses them, since choosing is what loads the panel. Helpers turn the panel and the
 * model into texts of equal form, so that one comparison covers many values. Edits run as QML
 * statements inside a history record and are checked in the model, in the panel and through undo
 * and redo. Camera values stay loaded while another object is shown, so the panel has two halves
 * that are tested together.
 */
#include "ViewChain.h"

#include "views/LayoutedItemPropertyVM.h"
#include "views/RoundedNumberText.h"
#include "views/SettingsVM.h"

#include "framework/ExtPrHistoryRecordScope.h"
#include "framework/SignalReceiver.h"
#include "model/ExtIfCameraSubjectInfo3d.h"
#include "model/ExtPrGeometries3d.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QtTest>

#include <functional>

using Change = std::function<void(ViewChain &, int)>;
// A test data column stores its values in a QVariant, and this declaration lets a std::function be
// kept there.
Q_DECLARE_METATYPE(Change)
// What an edit should have reached in the model, as text.
using Reading = std::function<QString(const ViewChain &, int)>;
Q_DECLARE_METATYPE(Reading)

namespace {

// Lengths are compared as text with at most two decimals, and angles below with one. Float noise
// from unit conversion thus drops out, and whole numbers lose their decimals: 9.0 reads "9".
QString length(double value)
{
    return roundedNumberText(value, 2);
}

QString angle(double value)
{
    return roundedNumberText(value, 1);
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// What the panel shows of its camera-view camera and of a shown camera.
QString cameraText(const LayoutedItemPropertyVM &vm)
{
    // The parts are joined by "; " and must stay in the order used by expectedCameraText. The view
    // and the camera id come first, so that tests can cut that part off with section("; ", 1) when
    // only the values matter.
    return QStringList{
        QStringLiteral("view %1 id %2")
            .arg(vm.selectItemsView())
            .arg(vm.viewCameraOriginCameraMiId()),
        QStringLiteral("name %1 model %2 type %3")
            .arg(vm.cameraName(), vm.modelName(), vm.modelType()),
        QStringLiteral("resolutions %1 first %2 index %3 size %4")
            .arg(vm.resList().size())
            .arg(vm.resList().value(0))
            .arg(vm.curResolutionIndex())
            .arg(sizeText(vm.resolutionSize())),
        QStringLiteral("angle %1 [%2 %3]")
            .arg(angle(vm.viewingAngle()), vm.viewAngRngMin(), vm.viewAngRngMax()),
        QStringLiteral("depression %1 [%2 %3]")
            .arg(angle(vm.depAngle()), vm.depAngRngMin(), vm.depAngRngMax()),
        QStringLiteral("direction %1").arg(angle(vm.rotation())),
        QStringLiteral("at %1 %2 height %3")
            .arg(length(vm.insX()), length(vm.insY()), length(vm.insHeight())),
        QStringLiteral("subject %1 %2 density %3")
            .arg(length(vm.subjectDistance()), length(vm.subjectHeight()), vm.pixelDensityStr()),
        QStringLiteral("colour %1 view %2 unit %3 %4 %5")
            .arg(vm.color())
            .arg(vm.displayingCameraView())
            .arg(vm.unitSystem(), vm.unitPixelDensity())
            .arg(vm.convertCoefficientPerMeter()),
    }
        .join(QStringLiteral("; "));
}

// The same, worked out from the model.
QString expectedCameraText(const ViewChain &chain, int id)
{
    // The way goes from the placed camera to its cameraId, and from there to the catalogue entry
    // that holds the specification and the model name. The two shared pointers are kept in
    // variables because the raw component pointers below are valid only while these objects live.
    const QSharedPointer<BundleExtObject> camera = chain.member(id);
    const auto *info = ViewChain::own<ExtPrCameraInfo3d>(camera.data());
    const QSharedPointer<BundleExtObject> entry = chain.cameraEntry(info->cameraId());
    const auto *spec = ViewChain::own<ExtPrCameraSpec>(entry.data());
    const auto *layoutable = ViewChain::own<ExtPrLayoutable>(entry.data());
    const auto *scale = chain.find<ExtPrCoefficient>();
    // The factor from scene units to the unit shown: 1 in plain metres, about 3.28 in feet.
    // Lengths are multiplied by it, angles are not.
    const double k = scale->coefficient();
    const QVector3D p = ViewChain::own<ExtPrTransfer3d>(camera.data())->worldCenter();
    // Only x and y are measured from the origin. The height is the plain z, so a raised origin
    // must not change it.
    const QVector3D o = chain.find<ExtPrFloor>()->originPosition();
    const CameraSpec::Resolution resolution = spec->resolution(info->resolutionIndex());
    // Distance, height and density come from the model's own calculation. A density that is not
    // above 0 stands for no figure, and its text is then empty.
    const ExtIfCameraSubjectInfo3d figures(camera.data());
    // The operator gives the colour of the camera's field of view. Going through name() drops its
    // transparency, because the panel shows a colour as "#rrggbb".
    const ExtIfCameraInfoOperator3d op(camera.data());
    return QStringList{
        QStringLiteral("view 1 id %1").arg(id),
        QStringLiteral("name %1 model %2 type %3")
            .arg(ViewChain::own<ExtPrCommon3d>(camera.data())->name(),
                 layoutable->modelName(),
                 layoutable->modelType()),
        QStringLiteral("resolutions %1 first %2 index %3 size %4")
            .arg(spec->resolutions().size())
            .arg(spec->resolution(0).description)
            .arg(info->resolutionIndex())
            .arg(sizeText(QSize(resolution.width, resolution.height))),
        QStringLiteral("angle %1 [%2 %3]")
            .arg(angle(info->horizontalAngle()),
                 angle(info->horizontalAngleMin()),
                 angle(info->horizontalAngleMax())),
        QStringLiteral("depression %1 [%2 %3]")
            .arg(angle(info->depressionAngle()),
                 angle(info->depressionAngleMin()),
                 angle(info->depressionAngleMax())),
        QStringLiteral("direction %1").arg(angle(info->installationDirection())),
        QStringLiteral("at %1 %2 height %3")
            .arg(length((p.x() - o.x()) * k), length((p.y() - o.y()) * k), length(p.z() * k)),
        QStringLiteral("subject %1 %2 density %3")
            .arg(length(figures.subjectDistance()),
                 length(figures.subjectHeight()),
                 figures.pixelDensity() > 0.0 ? roundedNumberTextShort(figures.pixelDensity(), 2)
                                              : QString()),
        QStringLiteral("colour %1 view %2 unit %3 %4 %5")
            .arg(QColor(op.fieldOfViewColor().name()).name())
            .arg(!op.isFisheye())
            .arg(scale->unitName(), scale->pixelDensityUnitName())
            .arg(scale->unitFactor()),
    }
        .join(QStringLiteral("; "));
}

QString otherText(const LayoutedItemPropertyVM &vm)
{
    return QStringLiteral("view %1; at %2 %3 %4; size %5 %6 %7; colour %8")
        .arg(vm.selectItemsView())
        .arg(length(vm.otherPosX()), length(vm.otherPosY()), length(vm.otherPosZ()))
        .arg(length(vm.actualSizeX()), length(vm.actualSizeY()), length(vm.actualSizeZ()))
        .arg(vm.color());
}

QString expectedOtherText(const ViewChain &chain, int id)
{
    // As for the camera, the shared pointer keeps the object alive while its components are read.
    const QSharedPointer<BundleExtObject> object = chain.member(id);
    const auto *transfer = ViewChain::own<ExtPrTransfer3d>(object.data());
    const auto *geometries = ViewChain::own<ExtPrGeometries3d>(object.data());
    const double k = chain.find<ExtPrCoefficient>()->coefficient();
    const QVector3D p = transfer->worldCenter();
    const QVector3D o = chain.find<ExtPrFloor>()->originPosition();
    // The product is taken axis by axis: the size is the object's own box stretched by its scale.
    // A box 0.5 wide with a scale of 2 gives 1 in scene units, and k then turns that into the
    // shown unit.
    const QVector3D size = transfer->scale() * geometries->cornerOnCube().size();
    return QStringLiteral("view 2; at %1 %2 %3; size %4 %5 %6; colour %7")
        .arg(length((p.x() - o.x()) * k), length((p.y() - o.y()) * k), length(p.z() * k))
        .arg(length(size.x() * k), length(size.y() * k), length(size.z() * k))
        .arg(QColor(geometries->color().name()).name());
}

// Every placement and camera setting of the layout, to show that nothing was written.
QString layoutText(const ViewChain &chain)
{
    QStringList words;
    for (const QSharedPointer<BundleExtObject> &object : chain.find<ExtPrBundle3d>()->members()) {
        const auto *transfer = ViewChain::own<ExtPrTransfer3d>(object.data());
        QString text;
        QDebug(&text) << object->id() << transfer->worldCenter() << transfer->scale()
                      << transfer->rotation();
        // An object that is no camera has no such component and gives null, so its text ends with
        // the placement.
        if (const auto *info = ViewChain::own<ExtPrCameraInfo3d>(object.data()))
            QDebug(&text) << info->horizontalAngle() << info->depressionAngle()
                          << info->installationDirection() << info->resolutionIndex();
        words << text;
    }
    return words.join(QLatin1Char('|'));
}

// The change signals that reach the master level, by component type id.
class SignalLog
{
public:
    explicit SignalLog(const ViewChain &chain)
    {
        // Signals of the placed objects and of the floor are relayed upwards from parent to
        // parent, so one connection at the master hears them together. Using m_context as receiver
        // ends the connection with the log, which keeps the lambda from running on a destroyed
        // set.
        QObject::connect(chain.master.getExtObj().data(),
                         &SignalReceiver::relaySignalToParent,
                         &m_context,
                         [this](ExtPrBaseObj *, const SignalDataShared &data) {
                             m_types.insert(data->componentTypeId());
                         });
    }
    QList<int> types() const
    {
        // A set has no fixed order, so the list is sorted before tests compare it. Each type
        // appears once, however many signals it sent.
        QList<int> list = m_types.values();
        std::sort(list.begin(), list.end());
        return list;
    }

private:
    QObject m_context;
    QSet<int> m_types;
};

// The panel as QML reaches it: property assignments and invokable calls by name, with the
// conversions of the QML engine.
class QmlCaller
{
public:
    explicit QmlCaller(LayoutedItemPropertyVM *vm)
    {
        // The statements find the panel under this name. The engine does not take ownership, so
        // the view model must outlive the caller; the tests declare it first for that reason.
        m_engine.rootContext()->setContextProperty(QStringLiteral("itemPropertyVM"), vm);
    }
    // The error text; empty when the statements ran.
    QString run(const QString &statements)
    {
        // One call may hold several statements separated by semicolons. They run at once, so the
        // signals they cause have been delivered when this returns.
        QQmlExpression expression(m_engine.rootContext(), nullptr, statements);
        expression.evaluate();
        return expression.hasError() ? expression.error().toString() : QString();
    }

private:
    QQmlEngine m_engine;
};

// Everything an edit could touch: the layout, names and colours in the model, and what the
// panel shows.
// Transforms to five decimals: undo applies the recorded change relative to the present
// placement, which gives back a turn in floats to within a few 1e-8.
QString stateText(const ViewChain &chain, const LayoutedItemPropertyVM &vm)
{
    // Two steps keep zero from having two spellings. Adding 0.0 turns a negative zero into a plain
    // one, and the replacement catches tiny negatives: -0.000001 prints as "-0.00000" and becomes
    // "0.00000". Without them an undo could seem to differ from the state before.
    const auto numbers = [](std::initializer_list<float> values) {
        QStringList texts;
        for (float value : values)
            texts << QString::number(double(value) + 0.0, 'f', 5).replace("-0.00000", "0.00000");
        return texts.join(' ');
    };
    QStringList words;
    for (const QSharedPointer<BundleExtObject> &object : chain.find<ExtPrBundle3d>()->members()) {
        const auto *transfer = ViewChain::own<ExtPrTransfer3d>(object.data());
        const QVector3D p = transfer->worldCenter();
        const QVector3D s = transfer->scale();
        const QQuaternion r = transfer->rotation();
        words << QString::number(object->id())
              << numbers({p.x(), p.y(), p.z(), s.x(), s.y(), s.z()})
              << numbers({r.scalar(), r.x(), r.y(), r.z()});
        // The vertical angle and the close-up distance are included although the panel has no
        // field for the first. An edit that failed to restore them on undo would otherwise go
        // unnoticed.
        if (const auto *info = ViewChain::own<ExtPrCameraInfo3d>(object.data()))
            words << numbers({info->horizontalAngle(),
                              info->verticalAngle(),
                              info->depressionAngle(),
                              info->installationDirection(),
                              info->closeUpDistance()})
                  << QString::number(info->resolutionIndex());
        // The operator is made for every object but is valid only on a camera, hence the check
        // before its colour is read. The colours are written with their alpha here, so lost
        // transparency shows up too.
        const ExtIfCameraInfoOperator3d op(object.data());
        words << ViewChain::own<ExtPrCommon3d>(object.data())->name()
              << ViewChain::own<ExtPrGeometries3d>(object.data())->color().name(QColor::HexArgb)
              << (op.isValid() ? op.fieldOfViewColor().name(QColor::HexArgb) : QString());
    }
    // Adds the half of the panel in use: the camera values in the camera view, and the values of
    // other objects in any other case, including when nothing is shown.
    words << (vm.selectItemsView() == LayoutedItemPropertyVM::E_CameraItemsView ? cameraText(vm)
                                                                                : otherText(vm));
    return words.join(QLatin1Char('|'));
}

} // namespace

class tst_LayoutedItemPropertyVM : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ViewChain::registerTypes(); }

    void startsEmpty()
    {
        LayoutedItemPropertyVM vm;
        QCOMPARE(vm.selectItemsView(), 0);
        QCOMPARE(vm.pixelDensityStr(), QStringLiteral("0"));
        QCOMPARE(vm.viewAngRngMin(), QStringLiteral("0"));
        QCOMPARE(vm.color(), QStringLiteral("#000000"));
        // A default QSize is -1 by -1, which Qt treats as invalid; it is not the same as 0 by 0.
        QCOMPARE(vm.resolutionSize(), QSize(-1, -1));
        QCOMPARE(vm.convertCoefficientPerMeter(), 1.0);
        QCOMPARE(vm.defaultViewCameraPosition(), QVector3D(0, 0, -10));
        // A cast by name has to give the address of the SignalObserver base, which may differ from
        // that of the view model itself. Both sides are therefore brought to that base before they
        // become plain pointers.
        QCOMPARE(vm.qt_metacast("SignalObserver"),
                 static_cast<void *>(static_cast<SignalObserver *>(&vm)));
    }

    void bindingFollowsTheSettingsUnit()
    {
        ViewChain chain(ExtPrCoefficient::Feet);
        LayoutedItemPropertyVM vm;
        QSignalSpy unit(&vm, &LayoutedItemPropertyVM::layoutItemPropertyUnitSystemChanged);
        vm.initializeBy(&chain.master);
        // Binding alone announces the unit once, before any object is chosen.
        QCOMPARE(unit.count(), 1);
        QCOMPARE(vm.unitSystem(), QStringLiteral("ft"));
        QCOMPARE(vm.unitPixelDensity(), QStringLiteral("px/ft"));
        QCOMPARE(vm.convertCoefficientPerMeter(), ExtPrCoefficient::kFeetPerMetre);
        QCOMPARE(vm.selectItemsView(), 0);
    }

    void cameraValuesMatchTheModel_data()
    {
        // The camera height is given in the unit of the row, which is why 11.48 goes in and
        // "11.48" is shown for feet, just as 3.5 gives "3.5" for metres.
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("cameraId");
        QTest::addColumn<QVector3D>("origin");
        QTest::addColumn<float>("cameraHeight");
        QTest::addColumn<QString>("height");

        QTest::newRow("box, metres")
            << 0 << int(ViewChain::kOtherBox) << QVector3D() << 3.5f << "3.5";
        QTest::newRow("box, feet, origin moved")
            << 1 << int(ViewChain::kOtherBox) << QVector3D(1, 2, 0) << 11.48f << "11.48";
        // An origin above the floor must not make the loading move the camera.
        QTest::newRow("dome, metres, raised origin")
            << 0 << int(ViewChain::kOtherDome) << QVector3D(1, 2, 0.5f) << 2.7f << "2.7";
        QTest::newRow("360 degree, feet")
            << 1 << int(ViewChain::kOther360) << QVector3D(-3, 0, 0) << 9.0f << "9";
        QTest::newRow("a catalogue model, metres") << 0 << 3 << QVector3D() << 3.0f << "3";
    }

    void cameraValuesMatchTheModel()
    {
        QFETCH(int, unit);
        QFETCH(int, cameraId);
        QFETCH(QVector3D, origin);
        QFETCH(float, cameraHeight);
        QFETCH(QString, height);

        ViewChain chain(unit);
        LayoutedItemPropertyVM vm;
        vm.initializeBy(&chain.master);
        // Origin and camera height have to be set before the camera is placed. The position passed
        // to place has z 0, and the camera takes its height from the floor.
        chain.find<ExtPrFloor>()->setOriginPosition(origin);
        chain.find<ExtPrFloor>()->setCameraHeight(cameraHeight);
        QVERIFY(chain.cameraEntry(cameraId));
        const int id = chain.place(chain.cameraEntry(cameraId), QVector3D(4.25f, -1.5f, 0));
        QVERIFY(id > 0);

        const QString before = layoutText(chain);
        // The log and the spy start after the placement, so they hear what choosing causes and
        // nothing from the setup.
        SignalLog log(chain);
        QSignalSpy view(&vm, &LayoutedItemPropertyVM::selectItemsViewChanged);
        chain.choose({id});

        QCOMPARE(view.count(), 1);
        QCOMPARE(cameraText(vm), expectedCameraText(chain, id));
        QCOMPARE(length(vm.insHeight()), height);
        QCOMPARE(vm.currentMiId(), id);
        // This position serves the 3D camera and is in scene coordinates: no unit factor is
        // applied and the origin is not subtracted, unlike in the number fields.
        QCOMPARE(vm.viewCameraPosition(),
                 ViewChain::own<ExtPrTransfer3d>(chain.member(id).data())->worldCenter());
        // Loading only reads: no component but the selection sent anything.
        QCOMPARE(layoutText(chain), before);
        QCOMPARE(log.types(), QList<int>{ExtPrState::typeId()});
    }

    void otherValuesMatchTheModel_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("design");
        QTest::addColumn<QVector3D>("origin");

        const QStringList designs{"Object::HumanBasic",
                                  "Object::HumanWoman",
                                  "Object::HumanBoy",
                                  "Object::CarBasic",
                                  "Object::CarTruck",
                                  "Object::BasicCube",
                                  "Object::BasicSphere",
                                  "Object::BasicPot",
                                  "Object::BasicCylinder"};
        for (const QString &design : designs) {
            // Each design is tried twice, once plain and once with both a unit factor and a moved
            // origin, so that a mix-up between the two conversions cannot cancel out unseen.
            QTest::addRow("%s, metres", qPrintable(design)) << 0 << design << QVector3D();
            QTest::addRow("%s, feet, raised origin", qPrintable(design))
                << 1 << design << QVector3D(1, 2, 0.5f);
        }
    }

    void otherValuesMatchTheModel()
    {
        QFETCH(int, unit);
        QFETCH(QString, design);
        QFETCH(QVector3D, origin);

        ViewChain chain(unit);
        LayoutedItemPropertyVM vm;
        vm.initializeBy(&chain.master);
        chain.find<ExtPrFloor>()->setOriginPosition(origin);
        const int id = chain.place(chain.entry(design), QVector3D(-2.5f, 7.125f, 0));
        QVERIFY(id > 0);

        const QString before = layoutText(chain);
        SignalLog log(chain);
        chain.choose({id});

        QCOMPARE(otherText(vm), expectedOtherText(chain, id));
        // Guards the comparison above, which would also hold if both sides gave a height of zero.
        QVERIFY(vm.actualSizeZ() > 0.0);
        QCOMPARE(layoutText(chain), before);
        QCOMPARE(log.types(), QList<int>{ExtPrState::typeId()});
    }

    void valuesFollowTheObject_data()
    {
        // An empty design stands for the camera.
        QTest::addColumn<QString>("design");
        QTest::addColumn<Change>("change");
        // The expected names are listed in the order in which the properties are declared, because
        // the test collects them by walking the meta-object.
        QTest::addColumn<QString>("changedSignals");

        // The returned pointer outlives the temporary shared pointer only because the layout still
        // holds the object. It is good for the one statement in which it is used, not for keeping.
        const auto transfer = [](ViewChain &chain, int id) {
            return ViewChain::own<ExtPrTransfer3d>(chain.member(id).data());
        };
        const auto camera = [](ViewChain &chain, int id) {
            return ExtIfCameraInfoOperator3d(chain.member(id).data());
        };
        // The move changes x and z but not y, so insY has to stay silent. The subject height is
        // worked out from the camera's height and is therefore signalled along with insHeight.
        QTest::newRow("camera moved") << QString() << Change([transfer](ViewChain &chain, int id) {
            transfer(chain, id)->setWorldCenter(transfer(chain, id)->worldCenter()
                                                + QVector3D(1.5f, 0, 0.25f));
        }) << "insHeight insX subjectHeight";
        QTest::newRow("camera renamed") << QString() << Change([](ViewChain &chain, int id) {
            ViewChain::own<ExtPrCommon3d>(chain.member(id).data())->setName("Door");
        }) << "cameraName";
        QTest::newRow("camera turned") << QString() << Change([camera](ViewChain &chain, int id) {
            float value = 30.0f;
            camera(chain, id).setInstallationDirection(value);
        }) << "rotation";
        QTest::newRow("camera tilted") << QString() << Change([camera](ViewChain &chain, int id) {
            float value = 45.0f;
            camera(chain, id).setDepressionAngle(value);
        }) << "depAngle subjectHeight";
        // A longer distance spreads the same pixels over a wider view, so the density changes
        // together with the distance and the subject height. The tilt and the viewing angle are
        // left alone.
        QTest::newRow("close-up distance only")
            << QString() << Change([camera](ViewChain &chain, int id) {
                   float value = 8.0f;
                   camera(chain, id).setCloseUpDistance(value);
               })
            << "subjectDistance subjectHeight pixelDensityStr";
        // The new resolution changes the pixel density and its own two values; the list of choices
        // stays the same and must not be sent again.
        QTest::newRow("resolution") << QString() << Change([camera](ViewChain &chain, int id) {
            camera(chain, id).setResolutionIndex(6, nullptr);
        }) << "curResolutionIndex pixelDensityStr resolutionSize";
        // The coefficient goes from 1 to 2, so the lengths shown double while the camera keeps its
        // place. Angles and unit names do not depend on it and stay quiet.
        QTest::newRow("drawing scale") << QString() << Change([](ViewChain &chain, int) {
            chain.find<ExtPrCoefficient>()->setCoefficient(2.0);
        }) << "insHeight insX insY subjectDistance subjectHeight pixelDensityStr";
        QTest::newRow("person moved")
            << "Object::HumanBasic" << Change([transfer](ViewChain &chain, int id) {
                   transfer(chain, id)->setWorldCenter(transfer(chain, id)->worldCenter()
                                                       + QVector3D(0, -2, 0));
               })
            << "otherPosY";
        QTest::newRow("solid stretched")
            << "Object::BasicCube" << Change([transfer](ViewChain &chain, int id) {
                   // The y and z factors are written as 1 again, so only the width may be
                   // signalled: a changed scale does not mean that three sizes changed.
                   transfer(chain, id)->setScale(QVector3D(2.5f, 1, 1));
               })
            << "actualSizeX";
        QTest::newRow("car coloured") << "Object::CarBasic" << Change([](ViewChain &chain, int id) {
            ViewChain::own<ExtPrGeometries3d>(chain.member(id).data())->setColor(QColor("#a01020"));
        }) << "color";
    }

    // After a change of the object the panel shows the model's values again, emitting only
    // for the values whose text changed. The camera stays in the camera view throughout.
    void valuesFollowTheObject()
    {
        QFETCH(QString, design);
        QFETCH(Change, change);
        QFETCH(QString, changedSignals);

        ViewChain chain;
        chain.find<ExtPrFloor>()->setCameraHeight(3.0f);
        LayoutedItemPropertyVM vm;
        vm.initializeBy(&chain.master);
        // The camera is placed and shown first even when another object is under test. The camera
        // view then has an owner, and the last branch can check that it keeps it.
        const int cameraId = chain.place(chain.cameraEntry(ViewChain::kOtherBox),
                                         QVector3D(1, 1, 0));
        chain.choose({cameraId});
        int id = cameraId;
        if (!design.isEmpty()) {
            id = chain.place(chain.entry(design), QVector3D(3, 4, 0));
            chain.choose({id});
        }

        const QMetaObject *meta = vm.metaObject();
        // A QSignalSpy cannot be copied, so the vector holds pointers to them.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        QStringList names;
        // Starts at the class's own properties and so leaves out objectName, which comes from
        // QObject.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            // The camera view's position is sent on every refresh.
            if (!property.hasNotifySignal() || QByteArray(property.name()) == "viewCameraPosition")
                continue;
            // The spy takes a signal as text in the form made by the SIGNAL macro, which puts the
            // digit 2 in front of the signature. Building it this way covers a property added
            // later without a new line here.
            spies.push_back(
                std::make_unique<QSignalSpy>(&vm,
                                             QByteArray("2")
                                                 + property.notifySignal().methodSignature()));
            names << QString::fromLatin1(property.name());
        }
        // The spies are in place by now, so what they hold afterwards comes from this one change
        // and not from the loading.
        change(chain, id);

        QStringList emitted;
        for (size_t i = 0; i < spies.size(); ++i) {
            if (!spies[i]->isEmpty())
                emitted << names.at(int(i));
        }
        if (design.isEmpty()) {
            QCOMPARE(cameraText(vm), expectedCameraText(chain, id));
        } else {
            QCOMPARE(otherText(vm), expectedOtherText(chain, id));
            // The change of the other object must not take the camera view away from its camera.
            QCOMPARE(vm.viewCameraOriginCameraMiId(), cameraId);
        }
        QCOMPARE(emitted.join(QLatin1Char(' ')), changedSignals);
    }

    void valuesFollowTheUnitSystem()
    {
        ViewChain chain;
        chain.find<ExtPrFloor>()->setCameraHeight(3.5f);
        LayoutedItemPropertyVM vm;
        SettingsVM settings;
        vm.initializeBy(&chain.master);
        settings.initializeBy(&chain.master);
        const int id = chain.place(chain.cameraEntry(ViewChain::kOtherBox), QVector3D(2, 0, 0));
        chain.choose({id});
        QCOMPARE(length(vm.insHeight()), QStringLiteral("3.5"));

        QSignalSpy unit(&vm, &LayoutedItemPropertyVM::layoutItemPropertyUnitSystemChanged);
        // The camera does not move; only the factor changes. 3.5 times 3.28084 is 11.483, which is
        // shown as "11.48".
        settings.setUnitFeet();
        QCOMPARE(unit.count(), 1);
        QCOMPARE(length(vm.insHeight()), QStringLiteral("11.48"));
        QCOMPARE(vm.unitSystem(), QStringLiteral("ft"));
        QCOMPARE(vm.unitPixelDensity(), QStringLiteral("px/ft"));
        QCOMPARE(vm.convertCoefficientPerMeter(), ExtPrCoefficient::kFeetPerMetre);
        QCOMPARE(cameraText(vm), expectedCameraText(chain, id));

        // Going back has to restore the metre values in every field, including the figures that
        // depend on the factor.
        settings.setUnitMeter();
        QCOMPARE(length(vm.insHeight()), QStringLiteral("3.5"));
        QCOMPARE(cameraText(vm), expectedCameraText(chain, id));
    }

    void valuesFollowTheSelection()
    {
        ViewChain chain;
        LayoutedItemPropertyVM vm;
        vm.initializeBy(&chain.master);
        const int camera = chain.place(chain.cameraEntry(ViewChain::kOtherBox), QVector3D(1, 1, 0));
        const int person = chain.place(chain.entry("Object::HumanBasic"), QVector3D(5, 2, 0));
        const int car = chain.place(chain.entry("Object::CarBasic"), QVector3D(-4, 2, 0));

        chain.choose({camera});
        // Kept as text, so that the values can be compared after other objects have been chosen in
        // between.
        const QString cameraShown = cameraText(vm);
        QCOMPARE(vm.selectItemsView(), 1);

        // The person is shown, the camera view keeps its camera.
        chain.choose({person});
        QCOMPARE(vm.selectItemsView(), 2);
        QCOMPARE(otherText(vm), expectedOtherText(chain, person));
        QCOMPARE(vm.viewCameraOriginCameraMiId(), camera);
        QCOMPARE(vm.cameraName(), QStringLiteral("Camera"));
        // Cuts the number out of the stored text: first what follows "angle ", then everything up
        // to the next space. The viewing angle must still be the camera's while the person is
        // shown.
        QCOMPARE(angle(vm.viewingAngle()), cameraShown.section("angle ", 1).section(' ', 0, 0));

        // Two objects: nothing shown, nothing cleared.
        const QString personShown = otherText(vm);
        QSignalSpy view(&vm, &LayoutedItemPropertyVM::selectItemsViewChanged);
        chain.choose({person, car});
        // Counts the single change of view from 2 to 0.
        QCOMPARE(view.count(), 1);
        QCOMPARE(vm.selectItemsView(), 0);
        // The first part is cut off on both sides because the view number did change; position,
        // size and colour must still be the person's.
        QCOMPARE(otherText(vm).section("; ", 1), personShown.section("; ", 1));
        // The id stays too, although no view is shown. Code that wants to know whether something
        // is on display has to ask selectItemsView, not this id.
        QCOMPARE(vm.currentMiId(), person);

        chain.choose({car});
        QCOMPARE(otherText(vm), expectedOtherText(chain, car));

        // Reloading the camera signals the camera view again, unchanged values stay quiet.
        chain.choose({camera});
        QSignalSpy
            origin(&vm,
                   &LayoutedItemPropertyVM::layoutItemPropertyViewCameraOriginCameraMiIdChanged);
        QSignalSpy resolutions(&vm, &LayoutedItemPropertyVM::layoutItemPropertyResListChanged);
        QSignalSpy name(&vm, &LayoutedItemPropertyVM::layoutItemPropertyCameraNameChanged);
        QSignalSpy density(&vm, &LayoutedItemPropertyVM::pixelDensityChanged);
        chain.choose({});
        chain.choose({camera});
        // The camera's id and its resolution list are sent again although they are equal to the
        // values before, while name and density keep to the rule of signalling a change only.
        QCOMPARE(origin.count(), 1);
        QCOMPARE(resolutions.count(), 1);
        QCOMPARE(name.count(), 0);
        QCOMPARE(density.count(), 0);
        QCOMPARE(cameraText(vm), cameraShown);
    }

    void removalClearsWhatWasShown()
    {
        ViewChain chain;
        LayoutedItemPropertyVM vm;
        vm.initializeBy(&chain.master);
        const int camera = chain.place(chain.cameraEntry(ViewChain::kOtherBox), QVector3D(1, 1, 0));
        const int person = chain.place(chain.entry("Object::HumanBasic"), QVector3D(5, 2, 0));
        const int car = chain.place(chain.entry("Object::CarBasic"), QVector3D(-4, 2, 0));
        chain.choose({camera});
        // Now both halves are filled, the camera view with the camera and the item view with the
        // person, so each removal below can be seen to clear its own half.
        chain.choose({person});
        const QString personShown = otherText(vm);

        // The camera-view camera goes: the camera view empties, the person stays.
        ExtIfO3dMasterCreator(chain.object()).removeObject(camera);
        // The id 0 means that no camera is in view. The fields go back to their empty values as
        // well: no text for the names, "0" for the range ends and -1 for the resolution index.
        QCOMPARE(vm.viewCameraOriginCameraMiId(), 0);
        QCOMPARE(vm.displayingCameraView(), false);
        QCOMPARE(vm.cameraName(), QString());
        QCOMPARE(vm.modelName(), QString());
        QCOMPARE(vm.viewAngRngMax(), QStringLiteral("0"));
        QCOMPARE(vm.curResolutionIndex(), -1);
        QCOMPARE(vm.selectItemsView(), 2);
        QCOMPARE(otherText(vm), personShown);

        // The shown person is deleted as the user deletes it: the selection lets go of it
        // first, then it leaves the layout; its values empty all the same.
        ExtIfO3dMasterCreator(chain.object()).deleteActiveObjects();
        QVERIFY(!chain.member(person));
        QCOMPARE(vm.selectItemsView(), 0);
        // Unlike the choice of two objects, which kept the id, a deletion clears it. The panel
        // must not hold the id of an object that is gone.
        QCOMPARE(vm.currentMiId(), 0);
        QCOMPARE(otherText(vm), QStringLiteral("view 0; at 0 0 0; size 0 0 0; colour #000000"));

        // Clearing the layout clears both.
        const int second = chain.place(chain.cameraEntry(ViewChain::kOtherDome), QVector3D(0, 3, 0));
        chain.choose({second});
        // Makes sure that the camera view is filled again, since the checks after the clearing
        // would mean nothing on an empty panel.
        QVERIFY(vm.viewCameraOriginCameraMiId() == second);
        ExtIfO3dMasterCreator(chain.object()).removeAllObjects();
        QCOMPARE(vm.viewCameraOriginCameraMiId(), 0);
        QCOMPARE(vm.selectItemsView(), 0);
        QCOMPARE(vm.currentMiId(), 0);
        QCOMPARE(length(vm.insX()), QStringLiteral("0"));
        Q_UNUSED(car)
    }

    void undoOfThePlacementClearsThePanel()
    {
        ViewChain chain;
        LayoutedItemPropertyVM vm;
        vm.initializeBy(&chain.master);
        const int camera = chain.place(chain.cameraEntry(ViewChain::kOtherBox), QVector3D(1, 1, 0));
        chain.choose({camera});
        // The placement is the latest step, so this undo takes the camera out of the layout while
        // it is still chosen and shown. The panel has to empty just as it does after a removal by
        // hand.
        QVERIFY(ExtPrHistoryRequest::undo());
        QCOMPARE(vm.viewCameraOriginCameraMiId(), 0);
        QCOMPARE(vm.selectItemsView(), 0);
    }

    void figuresAgreeWithTheModel_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<float>("horizontalAngle");
        QTest::addColumn<float>("distance");
        QTest::addColumn<QString>("density");

        // Worked through: at 10 away and 90 degrees the view is 2 · 10 · tan 45° = 20 wide, and
        // 1920 pixels over 20 give 96 per unit.
        QTest::newRow("1920 wide, 90 degrees, 10 away") << 6 << 90.0f << 10.0f << "96";
        // Half a degree at 5 away covers only 2 · 5 · tan 0.25° = 0.0436. The density then runs to
        // five digits before the point, and the short form turns to an exponent with four
        // significant digits.
        QTest::newRow("four significant digits") << 0 << 0.5f << 5.0f << "2.934e+04";
        // Without a resolution there is no width to spread: no text, never inf or nan.
        QTest::newRow("no resolution") << -1 << 60.0f << 5.0f << "";
    }

    void figuresAgreeWithTheModel()
    {
        QFETCH(int, resolution);
        QFETCH(float, horizontalAngle);
        QFETCH(float, distance);
        QFETCH(QString, density);

        ViewChain chain;
        LayoutedItemPropertyVM vm;
        vm.initializeBy(&chain.master);
        // The last argument is false for the row without a resolution, and the index is then not
        // set below either, so the camera stays without one.
        const int id = chain.place(chain.cameraEntry(ViewChain::kOtherBox),
                                   QVector3D(0, 0, 0),
                                   resolution >= 0);
        chain.choose({id});
        // The camera is already chosen, so each write through the operator reaches the panel by
        // signals and the figures are recomputed from the values in force at that moment.
        ExtIfCameraInfoOperator3d op(chain.member(id).data());
        if (resolution >= 0)
            QVERIFY(op.setResolutionIndex(resolution, nullptr));
        op.setCloseUpDistance(distance);
        float angleValue = horizontalAngle;
        op.setHorizontalAngle(angleValue);

        const ExtIfCameraSubjectInfo3d figures(chain.member(id).data());
        // The density is compared with a fixed text worked out by hand. Comparing with the model
        // alone would pass if both used the same wrong formula.
        QCOMPARE(vm.pixelDensityStr(), density);
        QCOMPARE(length(vm.subjectDistance()), length(figures.subjectDistance()));
        QCOMPARE(length(vm.subjectHeight()), length(figures.subjectHeight()));
        QCOMPARE(cameraText(vm), expectedCameraText(chain, id));
    }

    // A change of another camera recomputes the figures of the camera in view.
    void anotherCameraLeavesTheFigures()
    {
        ViewChain chain;
        LayoutedItemPropertyVM vm;
        vm.initializeBy(&chain.master);
        const int first = chain.place(chain.cameraEntry(ViewChain::kOtherBox), QVector3D(0, 0, 0));
        const int second = chain.place(chain.cameraEntry(ViewChain::kOtherDome), QVector3D(4, 0, 0));
        chain.choose({first});
        const QString shown = cameraText(vm);
        // With nothing chosen the view number is 0, but the first camera still owns the camera
        // view, and it is this camera whose figures must not change.
        chain.choose({});
        QSignalSpy distance(&vm, &LayoutedItemPropertyVM::subjectDistanceChanged);
        float value = 9.0f;
        ExtIfCameraInfoOperator3d(chain.member(second).data()).setCloseUpDistance(value);
        // The recalculation gives the same values for the first camera, so no signal goes out. The
        // 9.0 of the second camera must not appear here.
        QCOMPARE(distance.count(), 0);
        // The leading part is left out because the view changed from 1 to 0 when the choice was
        // emptied.
        QCOMPARE(cameraText(vm).section("; ", 1), shown.section("; ", 1));
    }

    // A range end that moves by less than a tenth of a degree goes on showing its old value.
    void rangeEndsMoveInTenths_data()
    {
        QTest::addColumn<float>("lower");
        QTest::addColumn<QString>("shown");
        // From 10 to 10.05 is a step of 0.05, less than a tenth, so the field keeps "10". The next
        // row moves by a full tenth and is taken over, and a move downwards such as 10 to 9.5
        // counts in the same way.
        QTest::newRow("a twentieth") << 10.05f << "10";
        QTest::newRow("a tenth") << 10.1f << "10.1";
        QTest::newRow("back below") << 9.5f << "9.5";
    }

    void rangeEndsMoveInTenths()
    {
        QFETCH(float, lower);
        QFETCH(QString, shown);

        ViewChain chain;
        LayoutedItemPropertyVM vm;
        vm.initializeBy(&chain.master);
        const int id = chain.place(chain.cameraEntry(ViewChain::kOtherBox), QVector3D(), false);
        ExtIfCameraInfoOperator3d op(chain.member(id).data());
        QVERIFY(op.setHorizontalAngleRange(10.0f, 150.0f));
        chain.choose({id});
        // Sets the starting point. The rule compares a new end with the one held, so the panel
        // must show 10 before the range is changed.
        QCOMPARE(vm.viewAngRngMin(), QStringLiteral("10"));

        QVERIFY(op.setHorizontalAngleRange(lower, 150.0f));
        // Emptying the choice and choosing the camera again makes the panel load the range once
        // more. The values of the camera half are kept in between, so the old end is still there
        // to compare with.
        chain.choose({});
        chain.choose({id});
        QCOMPARE(vm.viewAngRngMin(), shown);
        QCOMPARE(vm.viewAngRngMax(), QStringLiteral("150"));
    }

    void lookAtFlagFollowsTheFloor()
    {
        ViewChain chain;
        LayoutedItemPropertyVM vm;
        vm.initializeBy(&chain.master);
        QSignalSpy flag(&vm, &LayoutedItemPropertyVM::isOperatingLookAtChanged);
        chain.find<ExtPrFloor>()->setOperatingLookAt(true);
        QCOMPARE(vm.isOperatingLookAt(), true);
        chain.find<ExtPrFloor>()->setOperatingLookAt(false);
        QCOMPARE(vm.isOperatingLookAt(), false);
        // Two writes with different values give two signals, one for switching on and one for
        // switching off.
        QCOMPARE(flag.count(), 2);
    }

    void editIsOneUndoStep_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("design");
        // The mode with which the surrounding history record is opened for this edit.
        QTest::addColumn<int>("recordMode");
        QTest::addColumn<QString>("statements");
        QTest::addColumn<Reading>("reading");
        QTest::addColumn<QString>("expected");

        // Gives a reading of one coordinate as the panel shows it. Axis 2 is the height and is not
        // measured from the origin, so the origin is left out there.
        const auto offset = [](int axis) {
            return Reading([axis](const ViewChain &chain, int id) {
                const QVector3D p
                    = ViewChain::own<ExtPrTransfer3d>(chain.member(id).data())->worldCenter();
                const QVector3D o = chain.find<ExtPrFloor>()->originPosition();
                const double k = chain.find<ExtPrCoefficient>()->coefficient();
                return length((p[axis] - (axis == 2 ? 0.0f : o[axis])) * k);
            });
        };
        // Reads the three sizes together, so that an edit of one axis which also disturbed another
        // would be seen.
        const Reading size = [](const ViewChain &chain, int id) {
            const QSharedPointer<BundleExtObject> object = chain.member(id);
            const QVector3D s
                = ViewChain::own<ExtPrTransfer3d>(object.data())->scale()
                  * ViewChain::own<ExtPrGeometries3d>(object.data())->cornerOnCube().size();
            const double k = chain.find<ExtPrCoefficient>()->coefficient();
            return QStringList{length(s.x() * k), length(s.y() * k), length(s.z() * k)}.join(' ');
        };
        const Reading colour = [](const ViewChain &chain, int id) {
            return ViewChain::own<ExtPrGeometries3d>(chain.member(id).data())->color().name();
        };
        // Takes the getter as a member pointer, so that one helper serves the depression,
        // direction and viewing angle rows.
        const auto cameraValue = [](float (ExtPrCameraInfo3d::*value)() const) {
            return Reading([value](const ViewChain &chain, int id) {
                return angle((ViewChain::own<ExtPrCameraInfo3d>(chain.member(id).data())->*value)());
            });
        };
        const Reading name = [](const ViewChain &chain, int id) {
            return ViewChain::own<ExtPrCommon3d>(chain.member(id).data())->name();
        };
        const Reading resolution = [](const ViewChain &chain, int id) {
            return QString::number(
                ViewChain::own<ExtPrCameraInfo3d>(chain.member(id).data())->resolutionIndex());
        };
        const Reading fieldColour = [](const ViewChain &chain, int id) {
            return ExtIfCameraInfoOperator3d(chain.member(id).data()).fieldOfViewColor().name();
        };

        const int values = HistoryRecordMode::Values;
        const char *units[] = {"metres", "feet"};
        for (int unit = 0; unit < 2; ++unit) {
            const char *u = units[unit];
            // One person, one car and one solid stand for the designs here, so the same edits meet
            // objects of different kinds and box sizes.
            for (const char *d : {"Object::HumanBasic", "Object::CarTruck", "Object::BasicCube"}) {
                const QString design = QString::fromLatin1(d);
                QTest::addRow("%s, %s, x", d, u)
                    << unit << design << values << "itemPropertyVM.otherPosX = 12.34" << offset(0)
                    << "12.34";
                QTest::addRow("%s, %s, y", d, u)
                    << unit << design << values << "itemPropertyVM.otherPosY = -3.5" << offset(1)
                    << "-3.5";
                QTest::addRow("%s, %s, z", d, u)
                    << unit << design << values << "itemPropertyVM.otherPosZ = 0.75" << offset(2)
                    << "0.75";
                // The three markers "__width", "__depth" and "__height" stand for a full size
                // text. The other two sizes depend on the design and are known only once the
                // object is placed, so the test fills them in.
                QTest::addRow("%s, %s, width", d, u)
                    << unit << design << values << "itemPropertyVM.actualSizeX = 2.5" << size
                    << "__width";
                QTest::addRow("%s, %s, depth", d, u)
                    << unit << design << values << "itemPropertyVM.actualSizeY = 4.25" << size
                    << "__depth";
                QTest::addRow("%s, %s, height", d, u)
                    << unit << design << values << "itemPropertyVM.actualSizeZ = 0.5" << size
                    << "__height";
                // The colour dialog tries two colours while its record is open.
                QTest::addRow("%s, %s, colour", d, u)
                    << unit << design << values
                    << "itemPropertyVM.color = '#102030'; itemPropertyVM.color = '#a0b0c0'"
                    << colour << "#a0b0c0";
            }
            const QString camera = QStringLiteral("camera");
            QTest::addRow("camera, %s, x", u)
                << unit << camera << values << "itemPropertyVM.insX = 7.25" << offset(0) << "7.25";
            QTest::addRow("camera, %s, y", u)
                << unit << camera << values << "itemPropertyVM.insY = -1.75" << offset(1)
                << "-1.75";
            QTest::addRow("camera, %s, height", u)
                << unit << camera << values << "itemPropertyVM.insHeight = 2.2" << offset(2)
                << "2.2";
            QTest::addRow("camera, %s, depression", u)
                << unit << camera << values << "itemPropertyVM.depAngle = 45.5"
                << cameraValue(&ExtPrCameraInfo3d::depressionAngle) << "45.5";
            QTest::addRow("camera, %s, direction", u)
                << unit << camera << values << "itemPropertyVM.rotation = -120.5"
                << cameraValue(&ExtPrCameraInfo3d::installationDirection) << "-120.5";
            QTest::addRow("camera, %s, viewing angle", u)
                << unit << camera << values << "itemPropertyVM.viewingAngle = 40.5"
                << cameraValue(&ExtPrCameraInfo3d::horizontalAngle) << "40.5";
            // The name field renames at every keystroke, all inside one record.
            QTest::addRow("camera, %s, name", u)
                << unit << camera << values
                << "itemPropertyVM.setModel3dObjectCameraName('N');"
                   "itemPropertyVM.setModel3dObjectCameraName('No');"
                   "itemPropertyVM.setModel3dObjectCameraName('North door')"
                << name << "North door";
            // What the resolution box does with a new choice.
            QTest::addRow("camera, %s, resolution", u)
                << unit << camera << int(HistoryRecordMode::ValuesSeparate)
                << "itemPropertyVM.curResolutionIndex = 6;"
                   "itemPropertyVM.setModel3dObjectCurResolutionIndex(6);"
                   "itemPropertyVM.setCurrentResolutionSize()"
                << resolution << "6";
            // For a camera the same colour property writes the colour of its field of view, while
            // for the objects above it writes the colour of the geometry; hence the separate
            // reading.
            QTest::addRow("camera, %s, colour", u)
                << unit << camera << values << "itemPropertyVM.color = '#20c040'" << fieldColour
                << "#20c040";
        }
    }

    // Each edit as a field makes it is one undo step: undo gives back exactly the state
    // before, in the model and in the panel, and redo the state after.
    void editIsOneUndoStep()
    {
        QFETCH(int, unit);
        QFETCH(QString, design);
        QFETCH(int, recordMode);
        QFETCH(QString, statements);
        QFETCH(Reading, reading);
        QFETCH(QString, expected);

        ViewChain chain(unit);
        LayoutedItemPropertyVM vm;
        vm.initializeBy(&chain.master);
        // With the origin at 1, 2 the typed offset and the scene coordinate differ: x 12.34 in
        // metres is 13.34 in the scene. Code that forgot the origin would fail here.
        chain.find<ExtPrFloor>()->setOriginPosition(QVector3D(1, 2, 0));
        const bool isCamera = design == QLatin1String("camera");
        const int id = chain.place(isCamera ? chain.cameraEntry(ViewChain::kOtherBox)
                                            : chain.entry(design),
                                   QVector3D(3, 4, 0));
        QVERIFY(id > 0);
        chain.choose({id});
        // Drops the step of the placement, so that the edit is the only thing left to undo. The
        // refused second undo further down depends on this.
        QVERIFY(ExtPrHistoryRequest::clearAllRecord(true));
        QmlCaller qml(&vm);
        const QString before = stateText(chain, vm);
        // Taken before the edit, because the texts for the two untouched axes must be those the
        // panel showed then.
        const QStringList sizes{length(vm.actualSizeX()),
                                length(vm.actualSizeY()),
                                length(vm.actualSizeZ())};

        {
            // The braces matter: the record closes when this object is destroyed, and only then is
            // the step complete for the undo below. The statements run in between, as those of a
            // field do.
            ExtPrHistoryRecordScope record(recordMode);
            QCOMPARE(qml.run(statements), QString());
        }

        const QString after = stateText(chain, vm);
        // Without a visible change the undo check would compare two equal states and prove
        // nothing.
        QVERIFY2(after != before, qPrintable(after));
        // A new size replaces its own axis; the others keep the sizes the panel showed.
        if (expected == QLatin1String("__width"))
            expected = QStringList{"2.5", sizes.at(1), sizes.at(2)}.join(' ');
        else if (expected == QLatin1String("__depth"))
            expected = QStringList{sizes.at(0), "4.25", sizes.at(2)}.join(' ');
        else if (expected == QLatin1String("__height"))
            expected = QStringList{sizes.at(0), sizes.at(1), "0.5"}.join(' ');
        // Asks the model directly for the edited value, in the shown unit, so a panel that merely
        // kept the typed number would not pass.
        QCOMPARE(reading(chain, id), expected);
        // The panel shows what the model holds.
        if (isCamera)
            QCOMPARE(cameraText(vm), expectedCameraText(chain, id));
        else
            QCOMPARE(otherText(vm), expectedOtherText(chain, id));

        QVERIFY(ExtPrHistoryRequest::undo());
        QCOMPARE(stateText(chain, vm), before);
        // A second undo must find nothing. If it worked, the edit would have left more than one
        // step, for example one for each statement.
        QVERIFY(!ExtPrHistoryRequest::undo());
        QVERIFY(ExtPrHistoryRequest::redo());
        QCOMPARE(stateText(chain, vm), after);
    }

    void invalidEntryChangesNothing_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("statement");
        // Names the property whose signal has to go out, also for the rows that call an invokable
        // instead of assigning.
        QTest::addColumn<QString>("property");

        const QString person = QStringLiteral("Object::HumanBasic");
        const QString cube = QStringLiteral("Object::BasicCube");
        const QString camera = QStringLiteral("camera");
        QTest::newRow("x, not a number") << person << "itemPropertyVM.otherPosX = NaN"
                                         << "otherPosX";
        QTest::newRow("y, infinite") << person << "itemPropertyVM.otherPosY = Infinity"
                                     << "otherPosY";
        // A decimal comma is not valid in Number, which gives NaN. This is what a field passes on
        // after such an entry, and parseFloat of an empty text in the next row gives the same.
        QTest::newRow("z, text that does not parse")
            << person << "itemPropertyVM.otherPosZ = Number('1,5')"
            << "otherPosZ";
        QTest::newRow("width, empty text") << cube << "itemPropertyVM.actualSizeX = parseFloat('')"
                                           << "actualSizeX";
        QTest::newRow("depth, minus infinity") << cube << "itemPropertyVM.actualSizeY = -Infinity"
                                               << "actualSizeY";
        // The value is finite as a double, so a test for NaN and infinity alone would let it
        // through. It lies far beyond the range of a float, about 3.4e38, in which the scale is
        // kept.
        QTest::newRow("height, too large to show") << cube << "itemPropertyVM.actualSizeZ = 1e300"
                                                   << "actualSizeZ";
        // The invokable methods are a second way into the same edit, so they need the same check
        // as the property; the rows further down do this for the camera fields.
        QTest::newRow("width invokable, not a number")
            << cube << "itemPropertyVM.setModel3dObjectActualSizeX(NaN)"
            << "actualSizeX";
        QTest::newRow("colour, no such name") << cube << "itemPropertyVM.color = 'no colour'"
                                              << "color";
        // The length is right, but g is not a hexadecimal digit.
        QTest::newRow("colour invokable, bad digits")
            << person << "itemPropertyVM.setModel3dObjectColor('#12345g')"
            << "color";
        QTest::newRow("camera x, not a number") << camera << "itemPropertyVM.insX = NaN"
                                                << "insX";
        QTest::newRow("camera height, infinite") << camera << "itemPropertyVM.insHeight = Infinity"
                                                 << "insHeight";
        QTest::newRow("depression, not a number") << camera << "itemPropertyVM.depAngle = NaN"
                                                  << "depAngle";
        QTest::newRow("direction, text that does not parse")
            << camera << "itemPropertyVM.rotation = Number('12°')"
            << "rotation";
        QTest::newRow("viewing angle, infinite")
            << camera << "itemPropertyVM.viewingAngle = -Infinity"
            << "viewingAngle";
        QTest::newRow("height invokable")
            << camera << "itemPropertyVM.setModel3dObjectInsHeight(NaN)"
            << "insHeight";
        QTest::newRow("x invokable") << camera << "itemPropertyVM.setModel3dObjectInsX(Infinity)"
                                     << "insX";
        QTest::newRow("y invokable") << camera << "itemPropertyVM.setModel3dObjectInsY(NaN)"
                                     << "insY";
        QTest::newRow("depression invokable")
            << camera << "itemPropertyVM.setModel3dObjectDepAngle(NaN)"
            << "depAngle";
        QTest::newRow("direction invokable")
            << camera << "itemPropertyVM.setModel3dObjectRotation(Infinity)"
            << "rotation";
        QTest::newRow("viewing angle invokable")
            << camera << "itemPropertyVM.setModel3dObjectViewingAngle(NaN)"
            << "viewingAngle";
        // Four digits are none of the lengths that Qt accepts for a colour after the # sign, even
        // though each digit is valid.
        QTest::newRow("camera colour, no such name") << camera << "itemPropertyVM.color = '#ff00'"
                                                     << "color";
    }

    // An entry that is no number, or none the panel can show, changes nothing in the model or
    // the panel, records no step, and the field is told to show the held value again.
    void invalidEntryChangesNothing()
    {
        QFETCH(QString, design);
        QFETCH(QString, statement);
        QFETCH(QString, property);

        ViewChain chain;
        LayoutedItemPropertyVM vm;
        vm.initializeBy(&chain.master);
        const bool isCamera = design == QLatin1String("camera");
        const int id = chain.place(isCamera ? chain.cameraEntry(ViewChain::kOtherBox)
                                            : chain.entry(design),
                                   QVector3D(3, 4, 0));
        chain.choose({id});
        // The placement has left a step. Clearing it lets the last check of this test read the
        // undo flag as the result of the invalid entry alone.
        QVERIFY(ExtPrHistoryRequest::clearAllRecord(true));
        QmlCaller qml(&vm);
        // The property is found by name, and isValid catches a misspelt one, which would otherwise
        // give an empty value on both sides of the comparison.
        const QMetaProperty meta = vm.metaObject()->property(
            vm.metaObject()->indexOfProperty(qPrintable(property)));
        QVERIFY(meta.isValid());
        const QVariant shown = meta.read(&vm);
        const QString before = stateText(chain, vm);
        SignalLog log(chain);
        // The signal of that very property is watched. The value does not change, but a text field
        // still holds what was typed and goes back to the old value only when it is told to read
        // again.
        QSignalSpy reshow(&vm, QByteArray("2") + meta.notifySignal().methodSignature());

        {
            // The record is opened as for a valid edit. It ends without a change in the model and
            // so must add no step.
            ExtPrHistoryRecordScope record(HistoryRecordMode::Values);
            QCOMPARE(qml.run(statement), QString());
        }

        QCOMPARE(stateText(chain, vm), before);
        QCOMPARE(meta.read(&vm), shown);
        QCOMPARE(reshow.count(), 1);
        // No component of the model sent anything, so the value was not written and then put back:
        // it never reached the model.
        QCOMPARE(log.types(), QList<int>());
        QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());
    }

    void textEqualValueChangesNothing_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("statement");

        // With two decimals 3.5 and 3.501 both read "3.5", so this is no new value. The same holds
        // for 0.004 in the next row, which stays below half a hundredth.
        QTest::newRow("x, a thousandth") << "Object::CarBasic"
                                         << "itemPropertyVM.otherPosX += 0.001";
        QTest::newRow("width, a thousandth") << "Object::CarBasic"
                                             << "itemPropertyVM.actualSizeX += 0.004";
        // Capital letters spell the same colour, so the comparison has to be made on the colour in
        // its normal form and not on the typed text.
        QTest::newRow("colour, other spelling")
            << "Object::CarBasic"
            << "itemPropertyVM.color = itemPropertyVM.color.toUpperCase()";
        QTest::newRow("camera height, a thousandth") << "camera"
                                                     << "itemPropertyVM.insHeight -= 0.001";
        // Angles are shown with one decimal, so the limit is wider here: 0.04 is still below half
        // a tenth.
        QTest::newRow("depression, hundredths") << "camera"
                                                << "itemPropertyVM.depAngle += 0.04";
        QTest::newRow("direction, same") << "camera"
                                         << "itemPropertyVM.rotation = itemPropertyVM.rotation";
    }

    // A value whose text equals the shown one is not stored, not signalled and not applied.
    void textEqualValueChangesNothing()
    {
        QFETCH(QString, design);
        QFETCH(QString, statement);

        ViewChain chain;
        LayoutedItemPropertyVM vm;
        vm.initializeBy(&chain.master);
        const bool isCamera = design == QLatin1String("camera");
        const int id = chain.place(isCamera ? chain.cameraEntry(ViewChain::kOtherBox)
                                            : chain.entry(design),
                                   QVector3D(3.5f, 4, 0));
        chain.choose({id});
        QmlCaller qml(&vm);
        const QString before = stateText(chain, vm);
        SignalLog log(chain);
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        const QMetaObject *meta = vm.metaObject();
        // Every property with a signal is watched, including viewCameraPosition, which goes out on
        // each refresh. Its silence shows that not even a refresh took place.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            if (meta->property(i).hasNotifySignal())
                spies.push_back(std::make_unique<QSignalSpy>(
                    &vm, QByteArray("2") + meta->property(i).notifySignal().methodSignature()));
        }

        QCOMPARE(qml.run(statement), QString());

        QCOMPARE(stateText(chain, vm), before);
        QCOMPARE(log.types(), QList<int>());
        for (const auto &spy : spies)
            QCOMPARE(spy->count(), 0);
    }

    // The worked cases: a length typed in feet from a moved origin, a size of a unit box.
    void editsReachTheSceneInSceneUnits()
    {
        {
            ViewChain chain(ExtPrCoefficient::Feet);
            LayoutedItemPropertyVM vm;
            vm.initializeBy(&chain.master);
            chain.find<ExtPrFloor>()->setOriginPosition(QVector3D(1, 2, 0));
            const int id = chain.place(chain.entry("Object::HumanBasic"), QVector3D(3, 4, 0));
            chain.choose({id});
            // 12.34 feet times 0.3048 is 3.761232 metres. The origin stands at x 1, so the scene
            // coordinate becomes 4.761232. The y value is not edited and must stay exactly 4.
            vm.setOtherPosX(12.34);
            const QVector3D p
                = ViewChain::own<ExtPrTransfer3d>(chain.member(id).data())->worldCenter();
            QCOMPARE(QString::number(double(p.x()), 'f', 6), QStringLiteral("4.761232"));
            QCOMPARE(p.y(), 4.0f);
        }
        {
            ViewChain chain;
            LayoutedItemPropertyVM vm;
            vm.initializeBy(&chain.master);
            const int id = chain.place(chain.entry("Object::BasicCube"), QVector3D(3, 4, 0));
            chain.choose({id});
            const QSharedPointer<BundleExtObject> cube = chain.member(id);
            auto *transfer = ViewChain::own<ExtPrTransfer3d>(cube.data());
            const QVector3D box
                = ViewChain::own<ExtPrGeometries3d>(cube.data())->cornerOnCube().size();
            // Dividing 1 by each side of the box gives a scale at which the object measures 1 in
            // every direction, whatever the box is.
            transfer->setScale(QVector3D(1.0f / box.x(), 1.0f / box.y(), 1.0f / box.z()));
            QCOMPARE(length(vm.actualSizeX()), QStringLiteral("1"));
            // The width of 2.5 has to become a scale of 2.5 / box.x. Using 2.5 directly as the
            // scale would be right only for a box that is 1 wide.
            vm.setActualSizeX(2.5);
            QVERIFY(qFuzzyCompare(transfer->scale().x() * box.x(), 2.5f));
            QVERIFY(qFuzzyCompare(transfer->scale().y() * box.y(), 1.0f));
            QVERIFY(qFuzzyCompare(transfer->scale().z() * box.z(), 1.0f));
        }
    }

    // Without a shown object, or with no camera in the camera view for the viewing angle, a
    // write only stores the value and an invokable does nothing.
    void writesWithoutTheirObjectOnlyStore()
    {
        ViewChain chain;
        LayoutedItemPropertyVM vm;
        vm.initializeBy(&chain.master);
        // The camera is placed but not chosen, so the layout holds an object which these writes
        // could reach by mistake.
        const int id = chain.place(chain.cameraEntry(ViewChain::kOtherBox), QVector3D(3, 4, 0));
        QmlCaller qml(&vm);
        const QString before = layoutText(chain);
        QCOMPARE(qml.run("itemPropertyVM.insX = 5; itemPropertyVM.depAngle = 12;"
                         "itemPropertyVM.setModel3dObjectCameraName('Gate');"
                         "itemPropertyVM.setModel3dObjectRotation(33);"
                         "itemPropertyVM.setCurrentResolutionSize()"),
                 QString());
        // The two assigned properties keep the typed values, while the invokables in the same run
        // have nothing to act on. The layout and the camera's name stay as they were.
        QCOMPARE(vm.insX(), 5.0);
        QCOMPARE(vm.depAngle(), 12.0);
        QCOMPARE(layoutText(chain), before);
        QCOMPARE(ViewChain::own<ExtPrCommon3d>(chain.member(id).data())->name(),
                 QStringLiteral("Camera"));

        chain.choose({id});
        // The camera is still chosen; only its place in the camera view is given up. The viewing
        // angle is applied through the camera view's id, not through the choice, so it must not
        // reach the camera now.
        QCOMPARE(qml.run("itemPropertyVM.viewCameraOriginCameraMiId = 0;"
                         "itemPropertyVM.viewingAngle = 33"),
                 QString());
        QCOMPARE(vm.viewingAngle(), 33.0);
        QCOMPARE(layoutText(chain), before);
    }

    // The resolution box's last step reports the size of the camera's own resolution.
    void resolutionSizeFollowsTheCamera()
    {
        ViewChain chain;
        LayoutedItemPropertyVM vm;
        vm.initializeBy(&chain.master);
        const int id = chain.place(chain.cameraEntry(ViewChain::kOtherBox), QVector3D(3, 4, 0));
        chain.choose({id});
        QmlCaller qml(&vm);
        const auto *spec = ViewChain::own<ExtPrCameraSpec>(
            chain.cameraEntry(ViewChain::kOtherBox).data());
        // Puts in a size that the camera does not have, so that the next call has something to
        // correct.
        QCOMPARE(qml.run("itemPropertyVM.resolutionSize = Qt.size(1, 1)"), QString());
        QCOMPARE(vm.resolutionSize(), QSize(1, 1));
        QSignalSpy size(&vm, &LayoutedItemPropertyVM::layoutItemPropertyResolutionSizeChanged);
        QCOMPARE(qml.run("itemPropertyVM.setCurrentResolutionSize()"), QString());
        // Looks the size up by the camera's own index in its specification, the same way the panel
        // has to find it.
        const CameraSpec::Resolution &resolution = spec->resolution(
            ViewChain::own<ExtPrCameraInfo3d>(chain.member(id).data())->resolutionIndex());
        QCOMPARE(vm.resolutionSize(), QSize(resolution.width, resolution.height));
        QCOMPARE(size.count(), 1);
        QCOMPARE(qml.run("itemPropertyVM.setCurrentResolutionSize()"), QString());
        // The second call finds the right size already in place and sends no further signal.
        QCOMPARE(size.count(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_LayoutedItemPropertyVM)
#include "tst_LayoutedItemPropertyVM.moc"
