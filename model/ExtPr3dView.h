#pragma once

#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBase.h"

#include <QMatrix4x4>
#include <QRect>
#include <QSize>
#include <QVector3D>

// One view of the scene: eye, look-at centre, up, projection and viewport, with the matrices
// derived from them and the world plane that faces the viewer (SceneUtils::S3dvCtx). Each
// scene view's level object owns one; the renderer, the off-screen painters, the mouse tools
// and the screen positions read it. GUI thread only; not saved in the layout document.
//
// The matrices are always finite and invertible. A setter whose values would break that (an
// eye at the centre, an up along the line of sight, an angle of view outside (0, 180), near
// equal to far, a viewport without pixels, non-finite input) returns false and changes
// nothing. Change signals (type 5, kind 0), sent after all values are stored: bits 1 the
// matrices, then 2 the dominant axis, 4 the plan-view flag.
class ExtPr3dView : public ExtPrBase<ExtPr3dView>
{
public:
    enum ViewFlag {
        AngleVertical = 0x01,
        AngleHorizontal = 0x02,
        AspectWidthOverHeight = 0x10,
        AspectHeightOverWidth = 0x20,
        AspectFromViewport = 0x40,
    };

    enum ChangeBit { MatricesChanged = 1, DominantAxisChanged = 2, PlanViewChanged = 4 };

    // The directions that orbit set-ups rotate.
    static constexpr QVector3D defaultEye = QVector3D(0.0f, 0.0f, 1.0f);
    static constexpr QVector3D defaultUp = QVector3D(0.0f, 1.0f, 0.0f);

    explicit ExtPr3dView(ExtObject *owner);
    ~ExtPr3dView() override;

    static int typeId() { return ComponentTypeId::ExtPr3dView; }

    // Everything but the tile grid, which stays the target's; sends nothing.
    void copyValues(const QSharedPointer<ExtPr3dView> &other) override;

    // The angle is vertical unless the flag word has AngleHorizontal. With AspectFromViewport
    // the aspect argument is not used.
    bool setAll(double angleOfView,
                const QVector3D &eye,
                const QVector3D &center,
                const QVector3D &up,
                double aspect,
                double nearPlane,
                double farPlane);
    // Keeps the top-left corner.
    bool setViewportSize(const QSize &size);
    bool setPerspective(bool perspective);
    void setIs2dPlanView(bool is2dPlanView);
    // Fills in AngleVertical and AspectFromViewport where no choice is given and returns the
    // stored word; takes effect at the next change of the view.
    int setViewFlags(int flags);
    // False, and nothing stored, for fewer than one column or row.
    bool setTileGrid(int columns, int rows);

    // The whole view for an index below 0 or a single tile; tiles run along a row first,
    // row 0 at the bottom of the picture.
    QMatrix4x4 projectionViewMatrix(int tileIndex = -1) const;
    QRect tileViewport(int tileIndex = -1) const;
    const QMatrix4x4 &viewRotMatrix() const { return m_matrices.rotation; }
    const QMatrix4x4 &viewRotMatrixOnQml() const { return m_matrices.rotationOnQml; }
    int dominantAxis() const { return m_dominantAxis; }

    bool isPerspective() const { return m_values.perspective; }
    QRect viewport() const { return m_values.viewport; }
    int tileCount() const { return m_tileCount; }
    int tileColumns() const { return m_tileColumns; }
    int tileRows() const { return m_tileRows; }
    int viewFlags() const { return m_values.flags; }
    double angleOfView() const { return m_values.angleOfView; }
    double aspect() const { return m_values.aspect; }
    QVector3D eye() const { return m_values.eye; }
    QVector3D center() const { return m_values.center; }
    QVector3D up() const { return m_values.up; }
    double nearPlane() const { return m_values.nearPlane; }
    double farPlane() const { return m_values.farPlane; }
    bool is2dPlanView() const { return m_is2dPlanView; }

private:
    struct Values
    {
        bool perspective = true;
        QRect viewport = QRect(QPoint(0, 0), QPoint(299, 199));
        int flags = AngleVertical | AspectFromViewport;
        double angleOfView = 45.0;
        double aspect = 1.5;
        QVector3D eye = defaultEye;
        QVector3D center;
        QVector3D up = defaultUp;
        double nearPlane = 0.1;
        double farPlane = 1000.0;
    };

    struct Matrices
    {
        QMatrix4x4 projectionView;
        QMatrix4x4 rotationOnQml;
        QMatrix4x4 rotation;
    };

    static bool fitAspect(Values &values, double requested, bool &changed);
    static bool buildMatrices(const Values &values, Matrices &matrices);
    static int dominantAxisOf(const QVector3D &eye, const QVector3D &center);

    // Builds the matrices of the values and, when they are usable, stores both and signals.
    bool apply(const Values &values, bool viewDirectionChanged);

    Values m_values;
    Matrices m_matrices;
    int m_tileCount = 1;
    int m_tileColumns = 1;
    int m_tileRows = 1;
    int m_dominantAxis = 0;
    bool m_is2dPlanView = true;
};
