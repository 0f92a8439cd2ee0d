#pragma once

#include <QString>

// The texts in which the interface shows numbers and by which the view models compare them:
// the value rounded half up to the decimals, printed with up to 8 significant digits (the
// short form: 4). A value that is not finite, or whose rounded form does not fit the integer
// used for rounding (32 bits; the short form 64 bits), has no text: the result is empty.
QString roundedNumberText(double value, int decimals);
QString roundedNumberTextShort(double value, int decimals);
