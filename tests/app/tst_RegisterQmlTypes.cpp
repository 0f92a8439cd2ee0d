/*
 * Checks the registered QML types from the QML side: each row becomes a tiny document that imports
 * the module and is built in an engine of its own. One pair of slots reads enum values by type
 * name, the other tries to create each type. Registration runs once before them and holds for the
 * whole process, so every new engine sees it.
 */
#include "app/RegisterQmlTypes.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

// What QML sees of the module "Arvok" 1.0.
class tst_RegisterQmlTypes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerQmlTypes(); }

    void enumsAreReadByTypeName_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("value");
        // The numbers are written out instead of taken from the C++ enums, so renumbering an enum
        // shows up here.
        QTest::newRow("hidden") << "Object3dUtils.O3DStateHidden" << 16;
        QTest::newRow("operated") << "Object3dUtils.O3DStateOperatedActive" << 4100;
        QTest::newRow("centre") << "Object3dUtils.O3DCenterBottom" << 6;
        QTest::newRow("operate") << "Object3dUtils.O3DOperateTop" << 6;
        QTest::newRow("deformer") << "Object3dDeformer.O3DOpModeScaleRotate" << 5;
        QTest::newRow("plane") << "SceneUtils.S3dvCtxYZ" << 2;
        QTest::newRow("mode") << "OperationModeController.EditWalls" << 4;
        QTest::newRow("drag") << "OperationModeController.Rotate" << 2;
        QTest::newRow("scale tool") << "ScaleTracerMode.SlideMode" << 1;
    }

    void enumsAreReadByTypeName()
    {
        // The expression is bound to an int property. A name that doesn't resolve leaves that
        // property at 0, which no row expects, so a missing enum value can't pass.
        QFETCH(QString, expression);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(("import QtQml 2.2\nimport Arvok 1.0\nQtObject { property int value: "
                           + expression + " }")
                              .toUtf8(),
                          QUrl());
        // The caller owns what create() returns. Declared last, the object is destroyed before its
        // component and engine.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QTEST(object->property("value").toInt(), "value");
    }

    void creatableTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("creatable");
        for (const char *name : {"SettingsVM",
                                 "ObjectPlacingSettingsVM",
                                 "LayoutExportSettingsVM",
                                 "CameraDisplaySettingsVM",
                                 "LayoutableItemsVM",
                                 "LayoutableItem",
                                 "LayoutedItemPropertyVM",
                                 "LanguageOperator",
                                 "AppOptionTrunk",
                                 "DocOptionTrunk",
                                 "LayoutableItemsTrunk",
                                 "Object3dMasterTrunk",
                                 "Scene3dViewTrunk",
                                 "NonOperatedScene3dViewTrunk",
                                 "LayoutableItemsGeneratorVM",
                                 "Scene3dMouseAddVM",
                                 "Scene3dMouseScaleLineVM",
                                 "Scene3dMouseOpMarkerVM",
                                 "SceneUISelectedOverlayVM",
                                 "Object3dOpMarkCamera",
                                 "CameraOpEnum"})
            QTest::newRow(name) << name << true;
        // These types serve only for their enum values, so QML must know their names but refuse to
        // build them.
        for (const char *name : {"Object3dUtils",
                                 "Object3dDeformer",
                                 "SceneUtils",
                                 "OperationModeController",
                                 "ScaleTracerMode"})
            QTest::newRow(name) << name << false;
    }

    void creatableTypes()
    {
        QFETCH(QString, type);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(("import QtQml 2.2\nimport Arvok 1.0\n" + type + " {}").toUtf8(), QUrl());
        std::unique_ptr<QObject> object(component.create());
        QTEST(bool(object), "creatable");
        // A null object alone proves little, since a misspelled or unregistered type gives one
        // too. The error text shows that the type was found and creation was refused.
        if (!object)
            QVERIFY(component.errorString().contains(QStringLiteral("not creatable")));
    }
};

// Runs with a QCoreApplication and no display, so the creatable types must be constructible
// without a GUI application.
QTEST_GUILESS_MAIN(tst_RegisterQmlTypes)
#include "tst_RegisterQmlTypes.moc"
