/*
 * Converts component values to text and back, and checks texts against a value type code. Numbers
 * are read by readPlainDecimal first and by Qt when that declines; vectors and quaternions are cut
 * at commas by splitInto and read part by part through viewToFloat. isValidText runs the same
 * readers on a throwaway value, so for most types its answer follows the real conversion. File
 * paths are stored as bare names and resolved against the working folder, so reading them depends
 * on the disk.
 */
#include "framework/ExtPrValueUtils.h"

#include "framework/WorkingFolderPath.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QtMath>

#include <cfloat>
#include <charconv>
#include <cmath>

namespace ExtPrValueUtils {

namespace {

constexpr QLatin1Char kSeparator(',');

// Only a bare file name names a file of the document: anything with a folder part could
// reach outside the working folder.
bool isBareFileName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String(".") && name != QLatin1String("..");
}

// A plain decimal: an optional minus, digits, an optional fraction and exponent. Nearly every
// number a layout stores has this form, and it reads here without the locale machinery; any
// other form, and a value near the ends of the range, is left to Qt. False when left.
bool readPlainDecimal(QStringView text, double &value)
{
    constexpr int kMaxLength = 40;
    const int length = int(text.size());
    if (length == 0 || length > kMaxLength)
        return false;
    char buffer[kMaxLength];
    const QChar *chars = text.data();
    for (int i = 0; i < length; ++i) {
        const ushort c = chars[i].unicode();
        // Tested before narrowing to char, which would otherwise turn a character such as U+0131
        // into the digit 1.
        if (c > 0x7f)
            return false;
        buffer[i] = char(c);
    }
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    int at = buffer[0] == '-' ? 1 : 0;
    const int digitsStart = at;
    // Set by digits before the exponent only, so 0e5 counts as a true zero while 1e-400 counts as
    // an underflow.
    bool nonZero = false;
    while (at < length && isDigit(buffer[at]))
        nonZero |= buffer[at++] != '0';
    // A number without a digit before the point, such as .5, is left to Qt, as is one without a
    // digit after it, such as 5.
    if (at == digitsStart)
        return false;
    if (at < length && buffer[at] == '.') {
        const int fractionStart = ++at;
        while (at < length && isDigit(buffer[at]))
            nonZero |= buffer[at++] != '0';
        if (at == fractionStart)
            return false;
    }
    if (at < length && (buffer[at] == 'e' || buffer[at] == 'E')) {
        ++at;
        if (at < length && (buffer[at] == '+' || buffer[at] == '-'))
            ++at;
        const int exponentStart = at;
        while (at < length && isDigit(buffer[at]))
            ++at;
        if (at == exponentStart)
            return false;
    }
    if (at != length)
        return false;
    double read = 0;
    const auto result = std::from_chars(buffer, buffer + length, read, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != buffer + length)
        return false;
    // Zero from non-zero digits is an underflow, which Qt refuses.
    if (read == 0 && nonZero)
        return false;
    value = read;
    return true;
}

bool viewToFloat(QStringView text, float &value)
{
    double plain = 0;
    // The range is tested on the double, before narrowing. A text such as 1e39 fits a double but
    // not a float, so it goes on to Qt, which reports the overflow.
    if (readPlainDecimal(text, plain)
        && (plain == 0
            || (std::fabs(plain) >= double(FLT_MIN) && std::fabs(plain) <= double(FLT_MAX)))) {
        value = float(plain);
        return true;
    }
    bool ok = false;
    const float converted = text.toString().toFloat(&ok);
    // Qt reads nan and inf successfully, so its ok flag alone would let them through.
    if (!ok || !qIsFinite(converted))
        return false;
    value = converted;
    return true;
}

// The parts between separators, as split() would give them but without a list of copies;
// false unless there are exactly Count.
template<int Count>
bool splitInto(const QString &text, QStringView (&parts)[Count])
{
    // The parts are views into text and hold no characters of their own, so they are valid only
    // while text lives unchanged.
    const QStringView all(text);
    int begin = 0;
    for (int i = 0; i < Count; ++i) {
        const int comma = int(text.indexOf(kSeparator, begin));
        // A comma must follow each part but the last. For a Count of 3, "1,2" fails at the second
        // part, which has no comma, and "1,2,3,4" fails at the third, which still has one.
        if ((comma < 0) != (i + 1 == Count))
            return false;
        const int end = comma < 0 ? int(all.size()) : comma;
        parts[i] = all.mid(begin, end - begin);
        begin = end + 1;
    }
    return true;
}

} // namespace

QString intToText(int value)
{
    return QString::number(value, 10);
}

QString floatToText(float value)
{
    // Seven digits hide the noise of widening to double: 0.1f becomes 0.10000000149 as a double
    // but is written as 0.1.
    return QString::number(static_cast<double>(value), 'g', 7);
}

// Fifteen digits keep the texts short; near the largest double they round up past it, and
// such a value is written with the digits that read back.
QString doubleToText(double value)
{
    const QString text = QString::number(value, 'g', 15);
    double readBack = 0.0;
    // Reading the text back is the test for the short form. A value that is not finite is returned
    // as it is, since no number of digits would make textToDouble accept it.
    if (!qIsFinite(value) || textToDouble(text, readBack))
        return text;
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString boolToText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString colorToText(const QColor &value)
{
    // Alpha comes first, so opaque red is written as #ffff0000.
    return value.name(QColor::HexArgb);
}

QString vector3dToText(const QVector3D &value)
{
    return floatToText(value.x()) + kSeparator + floatToText(value.y()) + kSeparator
           + floatToText(value.z());
}

QString quaternionToText(const QQuaternion &value)
{
    // The scalar leads, as textToQuaternion expects; the identity rotation is written as 1,0,0,0.
    return floatToText(value.scalar()) + kSeparator + floatToText(value.x()) + kSeparator
           + floatToText(value.y()) + kSeparator + floatToText(value.z());
}

QString filePathToText(const QString &path)
{
    if (path.isEmpty())
        return QString();
    // The folder is dropped, and textToFilePath later looks for the name in the working folder, so
    // a file kept elsewhere is not found by this text.
    return QFileInfo(path).fileName();
}

bool textToInt(const QString &text, int &value)
{
    bool ok = false;
    const int converted = text.toInt(&ok, 10);
    if (!ok)
        return false;
    value = converted;
    return true;
}

bool textToFloat(const QString &text, float &value)
{
    return viewToFloat(text, value);
}

bool textToDouble(const QString &text, double &value)
{
    double plain = 0;
    // Zero is let through by its own test because it lies below DBL_MIN; other values below it are
    // subnormal and go to Qt.
    if (readPlainDecimal(text, plain) && (plain == 0 || std::fabs(plain) >= DBL_MIN)) {
        value = plain;
        return true;
    }
    bool ok = false;
    const double converted = text.toDouble(&ok);
    if (!ok || !qIsFinite(converted))
        return false;
    value = converted;
    return true;
}

bool textToBool(const QString &text, bool &value)
{
    // Case is ignored but nothing else is: surrounding spaces, 1 and 0 are all refused.
    const QString lower = text.toLower();
    if (lower == QLatin1String("true")) {
        value = true;
        return true;
    }
    if (lower == QLatin1String("false")) {
        value = false;
        return true;
    }
    return false;
}

bool textToColor(const QString &text, QColor &value)
{
    // A text Qt cannot read as a colour leaves value invalid and still returns true, so a caller
    // that needs a usable colour has to test isValid().
    value.setNamedColor(text);
    return true;
}

bool textToVector3d(const QString &text, QVector3D &value)
{
    QStringView parts[3];
    if (!splitInto(text, parts))
        return false;
    float component = 0.0f;
    if (!viewToFloat(parts[0], component))
        return false;
    // Components are written as they are read, so "1,a,3" sets x to 1 and then returns false.
    // After a failure the caller must not rely on the old value being intact.
    value.setX(component);
    if (!viewToFloat(parts[1], component))
        return false;
    value.setY(component);
    if (!viewToFloat(parts[2], component))
        return false;
    value.setZ(component);
    return true;
}

bool textToQuaternion(const QString &text, QQuaternion &value)
{
    QStringView parts[4];
    if (!splitInto(text, parts))
        return false;
    float component = 0.0f;
    if (!viewToFloat(parts[0], component))
        return false;
    value.setScalar(component);
    if (!viewToFloat(parts[1], component))
        return false;
    value.setX(component);
    if (!viewToFloat(parts[2], component))
        return false;
    value.setY(component);
    if (!viewToFloat(parts[3], component))
        return false;
    value.setZ(component);
    return true;
}

bool textToFilePath(const QString &text, QString &path)
{
    // Cleared first, so a failure leaves an empty path and not the caller's old one. Empty text
    // means no file and succeeds.
    path.clear();
    if (text.isEmpty())
        return true;
    const QString folder = workingFolderPath();
    // An empty folder is refused because QDir would take it as the current directory.
    if (folder.isEmpty() || !isBareFileName(text))
        return false;
    const QFileInfo file(QDir(folder), text);
    // Refuses a missing file and also a folder of that name.
    if (!file.isFile())
        return false;
    path = file.absoluteFilePath();
    return true;
}

bool isValidText(int valueType, const QString &text)
{
    switch (valueType) {
    case Text:
    case Color:
        return true;
    case Int: {
        bool ok = false;
        text.toInt(&ok, 10);
        return ok;
    }
    case UInt: {
        bool ok = false;
        // Unlike Int, this refuses negative numbers and accepts values above the int range, up to
        // 4294967295.
        text.toUInt(&ok, 10);
        return ok;
    }
    case Double: {
        double value = 0.0;
        return textToDouble(text, value);
    }
    case Float: {
        float value = 0.0f;
        return textToFloat(text, value);
    }
    case Bool: {
        bool value = false;
        return textToBool(text, value);
    }
    case Vector3D: {
        QVector3D value;
        return textToVector3d(text, value);
    }
    case Quaternion: {
        QQuaternion value;
        return textToQuaternion(text, value);
    }
    case FilePath: {
        QString path;
        return textToFilePath(text, path);
    }
    default:
        return false;
    }
}

bool isMultipleValuesType(int valueType)
{
    // These are the codes for which ExtPrValueUtilsMultipleValues::create returns an object; a new
    // type of several components has to be added in both places.
    return valueType == Vector3D || valueType == Quaternion;
}

} // namespace ExtPrValueUtils
