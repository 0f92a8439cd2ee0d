#include "views/RoundedNumberText.h"

#include <cmath>
#include <limits>

namespace {

// floor(value × 10^decimals + 0.5) as an Integer, computed without a conversion that could
// overflow; false when the value or its rounded form is out of reach.
template<typename Integer>
bool roundedUnits(double value, int decimals, double *scale, Integer *units)
{
    if (decimals < 0)
        return false;
    const double m = std::trunc(std::pow(10.0, decimals));
    const double v = m * value;
    if (!std::isfinite(v) || !(m >= 1.0))
        return false;
    // Both limits are powers of two, exact as doubles.
    const double upper = -double(std::numeric_limits<Integer>::min());
    const double lower = double(std::numeric_limits<Integer>::min());
    if (v >= 0.0) {
        const double k = std::trunc(v + 0.5);
        if (k >= upper)
            return false;
        *units = Integer(k);
    } else {
        // Half up also below zero: -2.5 gives -2, -2.6 gives -3.
        const double d = std::trunc(v - 1.0);
        if (d < lower)
            return false;
        *units = Integer(d) + Integer(std::trunc(v - d + 0.5));
    }
    *scale = m;
    return true;
}

template<typename Integer>
QString roundedText(double value, int decimals, int precision)
{
    double scale = 1.0;
    Integer units = 0;
    if (!roundedUnits(value, decimals, &scale, &units))
        return {};
    return QString::number(double(units) / scale, 'g', precision);
}

} // namespace

QString roundedNumberText(double value, int decimals)
{
    return roundedText<qint32>(value, decimals, 8);
}

QString roundedNumberTextShort(double value, int decimals)
{
    return roundedText<qint64>(value, decimals, 4);
}
