#pragma once

#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBase.h"
#include "framework/ExtPrHistoryTarget.h"
#include "render/mesh/Transfer3dCenter.h"

// What undo and redo of a placement need: the whole value at capture, and the relative change
// that leads from the other side's state to this one (filled when the record closes).
struct ExtPrTransfer3dHistory
{
    ExtPrTransfer3dHistory();
    explicit ExtPrTransfer3dHistory(const Transfer3dCenter &value);
    virtual ~ExtPrTransfer3dHistory();

    ExtPrTransfer3dHistory(const ExtPrTransfer3dHistory &) = default;
    ExtPrTransfer3dHistory &operator=(const ExtPrTransfer3dHistory &) = default;

    Transfer3dCenter absolute;
    Transfer3dCenter relative;
};

// The placement of a placed object: a Transfer3dCenter whose changes are recorded for undo
// and sent as (3, 0, change bits). Undo and redo apply the recorded change relative to the
// present value; the centre itself is never restored.
//
// Every operation returns its change bits; 0 means nothing changed, and also that the value
// was refused: a result with a non-finite number, a zero scale component or a rotation of
// zero length is never stored, so that every recorded change can be inverted. A refused call
// records and sends nothing. Without an owner the component sends nothing.
class ExtPrTransfer3d : public ExtPrBase<ExtPrTransfer3d>,
                        public Transfer3dCenter,
                        public ExtPrHistoryTarget<ExtPrTransfer3d, ExtPrTransfer3dHistory>
{
public:
    // The text accessors, in the order of the layout document: never reorder.
    enum Accessor {
        AccessorCenter = 0,
        AccessorWorldCenter = 1,
        AccessorScale = 2,
        AccessorRotation = 3,
        AccessorCount = 4,
    };

    explicit ExtPrTransfer3d(ExtObject *owner);
    ~ExtPrTransfer3d() override;

    static int typeId() { return ComponentTypeId::ExtPrTransfer3d; }

    int setCenter(const QVector3D &center);
    int setWorldCenter(const QVector3D &position);
    int setScale(const QVector3D &scale);
    int setRotation(const QQuaternion &rotation);
    int setWorldCenterScaleRotation(const QVector3D *position,
                                    const QVector3D *scale,
                                    const QQuaternion *rotation);
    int setTransform(const QVector3D *position,
                     const QVector3D *scale,
                     const QQuaternion *rotation,
                     const QVector3D *pivotOffset);
    // Always the forward form.
    int applyRelative(const QVector3D *translationDelta,
                      const QVector3D *scaleFactor,
                      const QQuaternion *rotationDelta,
                      const QVector3D *pivotOffset);
    // As applyRelative, recorded alike, but the change signal is left to the caller, who
    // hands the returned bits to sendChange: a loop on pool threads changes many objects and
    // the GUI thread then announces them in order.
    int applyRelativeUnsent(const QVector3D *translationDelta,
                            const QVector3D *scaleFactor,
                            const QQuaternion *rotationDelta,
                            const QVector3D *pivotOffset);
    // The change signal of bits (nothing for 0 or without an owner).
    void sendChange(int bits) const;

    void copyValues(const QSharedPointer<ExtPrTransfer3d> &other) override;
    ExtPrAccessorTable accessorTable() const override;

protected:
    bool differs(ExtPrTransfer3dHistory &before, ExtPrTransfer3dHistory &after) override;
    void restoreForUndo(const ExtPrTransfer3dHistory &before,
                        const ExtPrTransfer3dHistory &after) override;
    void restoreForRedo(const ExtPrTransfer3dHistory &before,
                        const ExtPrTransfer3dHistory &after) override;

private:
    // These would change the value past the history, the refusals and the signal.
    using Transfer3dCenter::applyRelativeInverse;
    using Transfer3dCenter::scaleBy;
    using Transfer3dCenter::setParts;
    using Transfer3dCenter::translateBy;

    static bool setCenterText(ExtPrBaseObj *component, const QString &text);
    static bool setWorldCenterText(ExtPrBaseObj *component, const QString &text);
    static bool setScaleText(ExtPrBaseObj *component, const QString &text);
    static bool setRotationText(ExtPrBaseObj *component, const QString &text);

    // Runs the operation on a copy and stores the result when it changed something and may be
    // stored; accepted tells whether it was storable.
    template<typename Operation>
    int change(Operation operation, bool *accepted = nullptr, bool send = true);

    int applyRecorded(const Transfer3dCenter &relative);
};
