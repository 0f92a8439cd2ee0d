#pragma once

#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBase.h"
#include "framework/ExtPrHistoryTarget.h"

#include <QSharedPointer>
#include <QString>

class BundleExtObject;

// The values of the drawing scale, with the defaults of a new document: one metre per scene
// unit. The component keeps them in one struct, which is also its undo value.
struct ExtPrCoefficientValues
{
    double coefficient = 1.0;
    int unitIndex = 0;

    bool operator==(const ExtPrCoefficientValues &other) const
    {
        return coefficient == other.coefficient && unitIndex == other.unitIndex;
    }
};

using ExtPrCoefficientHistory = ExtPrCoefficientValues;

// The drawing scale of one document, on the document level: the coefficient (display length
// units per scene unit) and the unit system that names the display unit (0 metre, 1 feet).
// The coefficient is always finite and positive and the unit index always a row of the unit
// table, so every division by the coefficient and every table lookup can rely on them: a
// setter refuses anything else with false and changes nothing. Changes are undo-recorded
// and send (10, 0, 1) for the coefficient and (10, 0, 2) for the unit.
class ExtPrCoefficient : public ExtPrBase<ExtPrCoefficient>,
                         public ExtPrHistoryTarget<ExtPrCoefficient, ExtPrCoefficientHistory>
{
public:
    enum ChangeBit { CoefficientChanged = 1, UnitChanged = 2 };
    enum Unit { Metre = 0, Feet = 1 };

    static constexpr double kFeetPerMetre = 3.280839895013123;

    // The text accessors, in the order of the layout document: never reorder.
    enum Accessor {
        AccessorCoefficient = 0,
        AccessorUnitIndex = 1,
        AccessorCount = 2,
    };

    explicit ExtPrCoefficient(ExtObject *owner);
    ~ExtPrCoefficient() override;

    static int typeId() { return ComponentTypeId::ExtPrCoefficient; }
    static bool isValidCoefficient(double coefficient);
    static bool isValidUnitIndex(int unitIndex);

    double coefficient() const { return m_values.coefficient; }
    // Display units per metre of the current unit.
    double unitFactor() const { return m_unitFactor; }
    int unitIndex() const { return m_values.unitIndex; }
    // "m" or "ft".
    const QString &unitName() const;
    // "px/m" or "px/ft".
    const QString &pixelDensityUnitName() const;
    // Converts a length given in the other unit into the current one.
    double unitChangeFactor() const;

    bool setCoefficient(double coefficient);
    // Only the unit; the coefficient stays as it is (the document reader, undo and redo).
    bool setUnitIndex(int unitIndex);
    // Switches the unit keeping the physical scale: the coefficient is converted too. The
    // unit signal comes first, then the coefficient's when it changed.
    bool setUnitSystem(int unitIndex);

    ExtPrAccessorTable accessorTable() const override;

protected:
    void restoreForUndo(const ExtPrCoefficientHistory &before,
                        const ExtPrCoefficientHistory &after) override;
    void restoreForRedo(const ExtPrCoefficientHistory &before,
                        const ExtPrCoefficientHistory &after) override;

private:
    // Changes the values as one recorded step.
    template<class Change>
    void change(const Change &change);
    void restore(const ExtPrCoefficientValues &values);
    void send(int bits);

    ExtPrCoefficientValues m_values;
    // Follows the unit.
    double m_unitFactor;
};

// Converts the scale of a new object from metres (its design) into scene units: multiplies it
// by unitFactor / coefficient of the document found from scaleSource. Only cameras, persons
// and solids (cars, simple solids, walls) are rescaled; the floor plate and objects without
// type are not. Does nothing when the document scale, the placement or the type is missing.
void applyCoefficientToScale(ExtObject *scaleSource, const QSharedPointer<BundleExtObject> &object);
