/*
 * Holds the length scale of a document and converts between metres and feet. The setters check the
 * input, skip equal values, store through change() so that the step can be undone, and send their
 * signal last. setUnitIndex() swaps only the unit, while setUnitSystem() also converts the
 * coefficient. m_unitFactor is derived from the unit index and must be updated with it.
 * applyCoefficientToScale() uses that factor and the coefficient to size new objects.
 */
#include "model/ExtPrCoefficient.h"

#include "model/ExtPrCommon3d.h"
#include "model/ExtPrTransfer3d.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtPrAccessor.h"
#include "framework/ExtPrValueUtils.h"

#include <QtMath>

#include <iterator>

namespace {

struct UnitRow
{
    QString name;
    double factor; // display units per metre
    QString pixelDensityName;
};

// The index is not checked here, so callers must pass 0 or 1; the setters let no other value into
// m_values. The rows are static, which keeps the references returned by unitName() valid.
const UnitRow &unitRow(int unitIndex)
{
    static const UnitRow s_units[] = {
        {QStringLiteral("m"), 1.0, QStringLiteral("px/m")},
        {QStringLiteral("ft"), ExtPrCoefficient::kFeetPerMetre, QStringLiteral("px/ft")},
    };
    return s_units[unitIndex];
}

// The cast is unchecked: the accessors must be called with an ExtPrCoefficient.
const ExtPrCoefficient *coefficientOf(const ExtPrBaseObj *component)
{
    return static_cast<const ExtPrCoefficient *>(component);
}

ExtPrCoefficient *coefficientOf(ExtPrBaseObj *component)
{
    return static_cast<ExtPrCoefficient *>(component);
}

bool getCoefficient(const ExtPrBaseObj *component, QString *text)
{
    *text = ExtPrValueUtils::doubleToText(coefficientOf(component)->coefficient());
    return true;
}

bool setCoefficientText(ExtPrBaseObj *component, const QString &text)
{
    double value = 0.0;
    return ExtPrValueUtils::textToDouble(text, value)
           && coefficientOf(component)->setCoefficient(value);
}

bool getUnitIndex(const ExtPrBaseObj *component, QString *text)
{
    *text = ExtPrValueUtils::intToText(coefficientOf(component)->unitIndex());
    return true;
}

// Uses setUnitIndex() rather than setUnitSystem(), which would rescale a coefficient that is
// already given in the new unit.
bool setUnitIndexText(ExtPrBaseObj *component, const QString &text)
{
    int value = 0;
    return ExtPrValueUtils::textToInt(text, value) && coefficientOf(component)->setUnitIndex(value);
}

// The order is that of the layout document.
} // namespace

// m_unitFactor is initialised from m_values, so m_values must stay declared before it in the
// class.
ExtPrCoefficient::ExtPrCoefficient(ExtObject *owner)
    : ExtPrBase<ExtPrCoefficient>(owner)
    , m_unitFactor(unitRow(m_values.unitIndex).factor)
{}

ExtPrCoefficient::~ExtPrCoefficient() = default;

bool ExtPrCoefficient::isValidCoefficient(double coefficient)
{
    return qIsFinite(coefficient) && coefficient > 0.0;
}

bool ExtPrCoefficient::isValidUnitIndex(int unitIndex)
{
    return unitIndex == Metre || unitIndex == Feet;
}

const QString &ExtPrCoefficient::unitName() const
{
    return unitRow(m_values.unitIndex).name;
}

const QString &ExtPrCoefficient::pixelDensityUnitName() const
{
    return unitRow(m_values.unitIndex).pixelDensityName;
}

// With feet current, 10 m times 3.2808 gives 32.808 ft; with metres current, 32.808 ft gives 10 m
// again.
double ExtPrCoefficient::unitChangeFactor() const
{
    return m_values.unitIndex == Feet ? kFeetPerMetre : 1.0 / kFeetPerMetre;
}

bool ExtPrCoefficient::setCoefficient(double coefficient)
{
    if (!isValidCoefficient(coefficient))
        return false;
    // An equal value counts as success but leaves no undo step and sends no signal.
    if (coefficient == m_values.coefficient)
        return true;
    change([&] { m_values.coefficient = coefficient; });
    send(CoefficientChanged);
    return true;
}

bool ExtPrCoefficient::setUnitIndex(int unitIndex)
{
    if (!isValidUnitIndex(unitIndex))
        return false;
    if (unitIndex == m_values.unitIndex)
        return true;
    change([&] {
        m_values.unitIndex = unitIndex;
        m_unitFactor = unitRow(unitIndex).factor;
    });
    send(UnitChanged);
    return true;
}

bool ExtPrCoefficient::setUnitSystem(int unitIndex)
{
    if (!isValidUnitIndex(unitIndex))
        return false;
    if (unitIndex == m_values.unitIndex)
        return true;
    const double newFactor = unitRow(unitIndex).factor;
    // From metres to feet, a coefficient of 2 becomes 3.2808 * 2 / 1 = 6.5617 ft per scene unit,
    // which is the same physical length.
    const double converted = newFactor * m_values.coefficient / m_unitFactor;
    // An extreme coefficient could leave the valid range on conversion.
    if (!isValidCoefficient(converted))
        return false;
    const bool coefficientChanged = converted != m_values.coefficient;
    change([&] {
        m_values.coefficient = converted;
        m_values.unitIndex = unitIndex;
        m_unitFactor = newFactor;
    });
    // Sent after both values are stored, so a receiver of the unit signal already reads the
    // converted coefficient.
    send(UnitChanged);
    if (coefficientChanged)
        send(CoefficientChanged);
    return true;
}

ExtPrAccessorTable ExtPrCoefficient::accessorTable() const
{
    static const ExtPrAccessor kTable[] = {
        {ExtPrValueUtils::Double, &getCoefficient, &setCoefficientText},
        {ExtPrValueUtils::Int, &getUnitIndex, &setUnitIndexText},
    };
    static_assert(std::size(kTable) == AccessorCount, "one entry per accessor");
    return {kTable, AccessorCount};
}

void ExtPrCoefficient::restoreForUndo(const ExtPrCoefficientHistory &before,
                                      const ExtPrCoefficientHistory &)
{
    restore(before);
}

void ExtPrCoefficient::restoreForRedo(const ExtPrCoefficientHistory &,
                                      const ExtPrCoefficientHistory &after)
{
    restore(after);
}

template<class Change>
void ExtPrCoefficient::change(const Change &change)
{
    recordChange([this] { return m_values; }, change);
}

// The unit first, then the coefficient, so that both numbers come back exactly.
void ExtPrCoefficient::restore(const ExtPrCoefficientValues &values)
{
    // m_unitFactor is not part of the undo value; setUnitIndex() derives it again.
    setUnitIndex(values.unitIndex);
    setCoefficient(values.coefficient);
}

void ExtPrCoefficient::send(int bits)
{
    signalSender().send(typeId(), 0, bits);
}

void applyCoefficientToScale(ExtObject *scaleSource, const QSharedPointer<BundleExtObject> &object)
{
    const ExtIfBase<ExtPrCoefficient> scale(scaleSource, SearchNormal);
    const ExtIfBase<ExtPrTransfer3d> transfer(object.data(), SearchNormal);
    const ExtIfBase<ExtPrCommon3d> common(object.data(), SearchNormal);
    if (!scale.isValid() || !transfer.isValid() || !common.isValid())
        return;
    const int type = common->objectType();
    if (type != ExtPrCommon3d::TypeCamera && type != ExtPrCommon3d::TypePerson
        && type != ExtPrCommon3d::TypeSolid) {
        return;
    }
    // With feet and 6.5617 ft per scene unit the ratio is 3.2808 / 6.5617 = 0.5, so an edge
    // designed as 1 m takes half a scene unit. The coefficient is always positive, so the division
    // is defined.
    const double ratio = scale->unitFactor() / scale->coefficient();
    // The ratio multiplies the scale the object has now, so a second call would rescale it again;
    // call this once per new object.
    const QVector3D current = transfer->scale();
    transfer->setScale(QVector3D(float(double(current.x()) * ratio),
                                 float(double(current.y()) * ratio),
                                 float(double(current.z()) * ratio)));
}
