#pragma once

#include "views/ViewModel.h"

#include "framework/MiId.h"
#include "framework/SignalObserver.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector3D>

class BundleExtObject;
class ExtIfCameraInfoOperator3d;

// The property panel: the values of the one active placed object (the shown object) and,
// independently, of the camera whose picture the camera view shows (the camera-view camera).
// Lengths are in the document's display unit, measured in x and y from the floor origin;
// angles in degrees. A value is stored, and its signal emitted, only when its text as shown
// changes.
//
// Loading and the change handlers only store and show values: nothing they read goes back
// into the object, so refreshing can neither alter a document nor start a change loop. One
// instance, bound to the 3D master trunk; GUI thread only.
class LayoutedItemPropertyVM : public ViewModel, public SignalObserver
{
    Q_OBJECT
    Q_INTERFACES(SignalObserver)
    Q_PROPERTY(int selectItemsView READ selectItemsView NOTIFY selectItemsViewChanged)
    Q_PROPERTY(QString cameraName READ cameraName WRITE setCameraName NOTIFY
                   layoutItemPropertyCameraNameChanged)
    Q_PROPERTY(QString modelName READ modelName WRITE setModelName NOTIFY
                   layoutItemPropertyModelNameChanged)
    Q_PROPERTY(
        QString modelType READ modelType WRITE setModelType NOTIFY layoutItemPropertyTypeChanged)
    Q_PROPERTY(
        QStringList resList READ resList WRITE setResList NOTIFY layoutItemPropertyResListChanged)
    Q_PROPERTY(int curResolutionIndex READ curResolutionIndex WRITE setCurResolutionIndex NOTIFY
                   layoutItemPropertyCurResolutionIndexChanged)
    Q_PROPERTY(double actualSizeX READ actualSizeX WRITE setActualSizeX NOTIFY
                   layoutItemPropertyActualSizeXChanged)
    Q_PROPERTY(double actualSizeY READ actualSizeY WRITE setActualSizeY NOTIFY
                   layoutItemPropertyActualSizeYChanged)
    Q_PROPERTY(double actualSizeZ READ actualSizeZ WRITE setActualSizeZ NOTIFY
                   layoutItemPropertyActualSizeZChanged)
    Q_PROPERTY(double otherPosX READ otherPosX WRITE setOtherPosX NOTIFY
                   layoutItemPropertyOtherPosXChanged)
    Q_PROPERTY(double otherPosY READ otherPosY WRITE setOtherPosY NOTIFY
                   layoutItemPropertyOtherPosYChanged)
    Q_PROPERTY(double otherPosZ READ otherPosZ WRITE setOtherPosZ NOTIFY
                   layoutItemPropertyOtherPosZChanged)
    Q_PROPERTY(double viewingAngle READ viewingAngle WRITE setViewingAngle NOTIFY
                   layoutItemPropertyViewingAngleChanged)
    Q_PROPERTY(double insHeight READ insHeight WRITE setInsHeight NOTIFY
                   layoutItemPropertyInsHeightChanged)
    Q_PROPERTY(
        double depAngle READ depAngle WRITE setDepAngle NOTIFY layoutItemPropertyDepAngleChanged)
    Q_PROPERTY(
        double rotation READ rotation WRITE setRotation NOTIFY layoutItemPropertyRotationChanged)
    Q_PROPERTY(double insX READ insX WRITE setInsX NOTIFY layoutItemPropertyInsXChanged)
    Q_PROPERTY(double insY READ insY WRITE setInsY NOTIFY layoutItemPropertyInsYChanged)
    Q_PROPERTY(double subjectDistance READ subjectDistance NOTIFY subjectDistanceChanged)
    Q_PROPERTY(double subjectHeight READ subjectHeight NOTIFY subjectHeightChanged)
    Q_PROPERTY(QString pixelDensityStr READ pixelDensityStr NOTIFY pixelDensityChanged)
    Q_PROPERTY(bool isOperatingLookAt READ isOperatingLookAt NOTIFY isOperatingLookAtChanged)
    Q_PROPERTY(QString viewAngRngMax READ viewAngRngMax NOTIFY layoutItemPropertyViewAngRngMaxChanged)
    Q_PROPERTY(QString viewAngRngMin READ viewAngRngMin NOTIFY layoutItemPropertyViewAngRngMinChanged)
    Q_PROPERTY(QString depAngRngMax READ depAngRngMax NOTIFY layoutItemPropertyDepAngRngMaxChanged)
    Q_PROPERTY(QString depAngRngMin READ depAngRngMin NOTIFY layoutItemPropertyDepAngRngMinChanged)
    Q_PROPERTY(QVector3D viewCameraPosition READ viewCameraPosition WRITE setViewCameraPosition
                   NOTIFY layoutItemPropertyViewCameraPositionChanged)
    Q_PROPERTY(QSize resolutionSize READ resolutionSize WRITE setResolutionSize NOTIFY
                   layoutItemPropertyResolutionSizeChanged)
    Q_PROPERTY(int viewCameraOriginCameraMiId READ viewCameraOriginCameraMiId WRITE
                   setViewCameraOriginCameraMiId NOTIFY
                       layoutItemPropertyViewCameraOriginCameraMiIdChanged)
    Q_PROPERTY(double defaultDepAngle READ defaultDepAngle NOTIFY
                   layoutItemPropertyDefaultViewCameraParameterChanged)
    Q_PROPERTY(double defaultRotation READ defaultRotation NOTIFY
                   layoutItemPropertyDefaultViewCameraParameterChanged)
    Q_PROPERTY(QVector3D defaultViewCameraPosition READ defaultViewCameraPosition NOTIFY
                   layoutItemPropertyDefaultViewCameraParameterChanged)
    Q_PROPERTY(double defaultViewingAngle READ defaultViewingAngle NOTIFY
                   layoutItemPropertyDefaultViewCameraParameterChanged)
    Q_PROPERTY(QString unitSystem READ unitSystem NOTIFY layoutItemPropertyUnitSystemChanged)
    Q_PROPERTY(double convertCoefficientPerMeter READ convertCoefficientPerMeter NOTIFY
                   layoutItemPropertyUnitSystemChanged)
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY layoutItemPropertyColorChanged)
    Q_PROPERTY(bool displayingCameraView READ displayingCameraView NOTIFY displayingCameraViewChanged)
    Q_PROPERTY(
        QString unitPixelDensity READ unitPixelDensity NOTIFY layoutItemPropertyUnitSystemChanged)

public:
    enum E_ItemsView { E_UnknownItemsView = 0, E_CameraItemsView = 1, E_OtherItemsView = 2 };
    Q_ENUM(E_ItemsView)

    explicit LayoutedItemPropertyVM(QObject *parent = nullptr);
    ~LayoutedItemPropertyVM() override;

    int selectItemsView() const { return m_selectItemsView; }
    QString cameraName() const { return m_cameraName; }
    QString modelName() const { return m_modelName; }
    QString modelType() const { return m_modelType; }
    QStringList resList() const { return m_resList; }
    int curResolutionIndex() const { return m_curResolutionIndex; }
    double actualSizeX() const { return m_actualSizeX; }
    double actualSizeY() const { return m_actualSizeY; }
    double actualSizeZ() const { return m_actualSizeZ; }
    double otherPosX() const { return m_otherPosX; }
    double otherPosY() const { return m_otherPosY; }
    double otherPosZ() const { return m_otherPosZ; }
    double viewingAngle() const { return m_viewingAngle; }
    double insHeight() const { return m_insHeight; }
    double depAngle() const { return m_depAngle; }
    double rotation() const { return m_rotation; }
    double insX() const { return m_insX; }
    double insY() const { return m_insY; }
    double subjectDistance() const { return m_subjectDistance; }
    double subjectHeight() const { return m_subjectHeight; }
    // Empty while the density cannot be computed (no resolution, no close-up distance).
    QString pixelDensityStr() const;
    bool isOperatingLookAt() const { return m_isOperatingLookAt; }
    QString viewAngRngMax() const;
    QString viewAngRngMin() const;
    QString depAngRngMax() const;
    QString depAngRngMin() const;
    QVector3D viewCameraPosition() const { return m_viewCameraPosition; }
    QSize resolutionSize() const { return m_resolutionSize; }
    int viewCameraOriginCameraMiId() const { return m_viewCameraOriginCameraMiId; }
    double defaultDepAngle() const { return 90.0; }
    double defaultRotation() const { return 0.0; }
    QVector3D defaultViewCameraPosition() const { return QVector3D(0.0f, 0.0f, -10.0f); }
    double defaultViewingAngle() const { return 45.0; }
    QString unitSystem() const { return m_unitSystem; }
    double convertCoefficientPerMeter() const { return m_convertCoefficientPerMeter; }
    QString color() const { return m_color.name(); }
    bool displayingCameraView() const { return m_displayingCameraView; }
    QString unitPixelDensity() const { return m_unitPixelDensity; }

    // The object whose details are shown; 0 when none.
    miid_t currentMiId() const { return m_currentMiId; }

    // The writes from the fields. A value is stored only when its shown text differs; a
    // stored length or angle then goes on to the shown object (the viewing angle only while a
    // camera is in the camera view), the colour too, the other values never. With applyToModel
    // false an angle or colour stays in the panel. A value that is not finite or has no text,
    // and a name that is no colour, change nothing: the signal is emitted again so that the
    // field shows the held value.
    void setCameraName(const QString &cameraName);
    void setModelName(const QString &modelName);
    void setModelType(const QString &modelType);
    void setResList(const QStringList &resList);
    void setCurResolutionIndex(int curResolutionIndex);
    void setActualSizeX(double actualSizeX);
    void setActualSizeY(double actualSizeY);
    void setActualSizeZ(double actualSizeZ);
    void setOtherPosX(double otherPosX);
    void setOtherPosY(double otherPosY);
    void setOtherPosZ(double otherPosZ);
    void setViewingAngle(double viewingAngle, bool applyToModel = true);
    void setInsHeight(double insHeight);
    void setDepAngle(double depAngle, bool applyToModel = true);
    void setRotation(double rotation, bool applyToModel = true);
    void setInsX(double insX);
    void setInsY(double insY);
    void setViewCameraPosition(const QVector3D &viewCameraPosition);
    void setResolutionSize(const QSize &resolutionSize);
    void setViewCameraOriginCameraMiId(int viewCameraOriginCameraMiId);
    void setColor(const QString &colorName, bool applyToModel = true);

    // Changes of the shown object, in display units and degrees. Each is undo-recorded by the
    // record the caller holds open; without a shown object nothing happens.
    Q_INVOKABLE void setModel3dObjectCameraName(const QString &cameraName);
    Q_INVOKABLE void setModel3dObjectActualSizeX(double x);
    Q_INVOKABLE void setModel3dObjectActualSizeY(double y);
    Q_INVOKABLE void setModel3dObjectActualSizeZ(double z);
    Q_INVOKABLE void setModel3dObjectViewingAngle(double viewingAngle);
    Q_INVOKABLE void setModel3dObjectInsHeight(double insHeight);
    Q_INVOKABLE void setModel3dObjectDepAngle(double depAngle);
    Q_INVOKABLE void setModel3dObjectCurResolutionIndex(int curResolutionIndex);
    Q_INVOKABLE void setModel3dObjectRotation(double rotation);
    Q_INVOKABLE void setModel3dObjectInsX(double insX);
    Q_INVOKABLE void setModel3dObjectInsY(double insY);
    Q_INVOKABLE void setCurrentResolutionSize();
    Q_INVOKABLE void setModel3dObjectColor(const QString &colorName);

signals:
    void selectItemsViewChanged();
    void layoutItemPropertyCameraNameChanged();
    void layoutItemPropertyModelNameChanged();
    void layoutItemPropertyTypeChanged();
    void layoutItemPropertyResListChanged();
    void layoutItemPropertyCurResolutionIndexChanged();
    void layoutItemPropertyActualSizeXChanged();
    void layoutItemPropertyActualSizeYChanged();
    void layoutItemPropertyActualSizeZChanged();
    void layoutItemPropertyOtherPosXChanged();
    void layoutItemPropertyOtherPosYChanged();
    void layoutItemPropertyOtherPosZChanged();
    void layoutItemPropertyViewingAngleChanged();
    void layoutItemPropertyViewAngRngMinChanged();
    void layoutItemPropertyViewAngRngMaxChanged();
    void layoutItemPropertyInsHeightChanged();
    void layoutItemPropertyDepAngleChanged();
    void layoutItemPropertyDepAngRngMinChanged();
    void layoutItemPropertyDepAngRngMaxChanged();
    void layoutItemPropertyRotationChanged();
    void layoutItemPropertyInsXChanged();
    void layoutItemPropertyInsYChanged();
    void layoutItemPropertyViewCameraPositionChanged();
    void layoutItemPropertyResolutionSizeChanged();
    void layoutItemPropertyViewCameraOriginCameraMiIdChanged();
    void layoutItemPropertyDefaultViewCameraParameterChanged();
    void layoutItemPropertyUnitSystemChanged();
    void layoutItemPropertyColorChanged();
    void displayingCameraViewChanged();
    void subjectDistanceChanged();
    void subjectHeightChanged();
    void pixelDensityChanged();
    void isOperatingLookAtChanged();

protected:
    void onInitialized() override;

private:
    using Self = LayoutedItemPropertyVM;
    using Signal = void (LayoutedItemPropertyVM::*)();

    bool onActiveObjectsChanged(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onObjectPropertyChanged(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onCameraInfoChanged(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onMembersRemoved(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onLookAtOperationChanged(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onUnitSystemChanged(ExtPrBaseObj *sender, const SignalDataShared &data);

    void loadCameraProperties(miid_t id);
    void loadOtherProperties(miid_t id);
    void updatePlanePosition(miid_t id);
    void updateUnitSystem();
    void updateSubjectInfo(BundleExtObject *camera);
    void updateCameraView(BundleExtObject *camera);
    void updateShownObject(BundleExtObject *object);
    void updateOtherSizes(BundleExtObject *object);
    void clearCameraViewProperties();
    void clearItemProperties();

    QSharedPointer<BundleExtObject> masterMember(miid_t id) const;

    // Each coordinate given moves the shown object there; null keeps that coordinate.
    void setModel3dObjectPosition(const double *x, const double *y, const double *z);
    // axis 0, 1, 2: the size that replaces the panel's for that axis.
    void setModel3dObjectActualSize(int axis, double size);
    void setModel3dObjectCameraAngle(double angle,
                                     void (LayoutedItemPropertyVM::*refused)(),
                                     bool (ExtIfCameraInfoOperator3d::*set)(float &));
    // The stored value for a write operation: false when it is unchanged or refused.
    bool writeLength(double &field, double value, Signal changed);
    bool writeAngle(double &field, double value, Signal changed);

    // Store when the shown text differs; each emits its signal when it stored.
    void storeLength(double &field, double value, Signal changed);
    void storeAngle(double &field, double value, Signal changed);
    void storeRangeEnd(double &field, double value, Signal changed);
    void storeText(QString &field, const QString &value, Signal changed);
    void storeInt(int &field, int value, Signal changed);
    void storeBool(bool &field, bool value, Signal changed);
    void storeColor(const QColor &color);
    void storeResolutionSize(const QSize &size);
    void storePixelDensity(double density);
    void setSelectItemsView(int view);

    miid_t m_currentMiId = 0;
    int m_selectItemsView = E_UnknownItemsView;
    QString m_cameraName;
    QString m_modelName;
    QString m_modelType;
    QStringList m_resList;
    int m_curResolutionIndex = 0;
    double m_actualSizeX = 0.0;
    double m_actualSizeY = 0.0;
    double m_actualSizeZ = 0.0;
    double m_otherPosX = 0.0;
    double m_otherPosY = 0.0;
    double m_otherPosZ = 0.0;
    double m_viewingAngle = 0.0;
    double m_insHeight = 0.0;
    double m_depAngle = 0.0;
    double m_rotation = 0.0;
    double m_insX = 0.0;
    double m_insY = 0.0;
    double m_subjectDistance = 0.0;
    double m_subjectHeight = 0.0;
    double m_pixelDensity = 0.0;
    bool m_isOperatingLookAt = false;
    double m_viewAngRngMax = 0.0;
    double m_viewAngRngMin = 0.0;
    double m_depAngRngMax = 0.0;
    double m_depAngRngMin = 0.0;
    QVector3D m_viewCameraPosition;
    QSize m_resolutionSize{-1, -1};
    miid_t m_viewCameraOriginCameraMiId = 0;
    QString m_unitSystem;
    double m_convertCoefficientPerMeter = 1.0;
    QColor m_color;
    bool m_displayingCameraView = false;
    QString m_unitPixelDensity;
};
