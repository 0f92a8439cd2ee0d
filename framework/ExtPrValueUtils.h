#pragma once

#include <QColor>
#include <QQuaternion>
#include <QString>
#include <QVector3D>

// The text forms in which the components' text accessors exchange their values. Every
// conversion from text reports failure by its result and never throws; a float or double
// that is not finite (nan, inf) never converts, so it cannot reach a component.
namespace ExtPrValueUtils {

// The value type code of a text accessor. Any other code is invalid.
enum ExtPrValueType : int {
    Text = 1,
    Color = 2,
    Int = 3,
    UInt = 4,
    Double = 5,
    Float = 6,
    Bool = 7,
    Vector3D = 8,
    Quaternion = 9,
    FilePath = 10,
};

QString intToText(int value);
QString floatToText(float value);
QString doubleToText(double value);
QString boolToText(bool value);
QString colorToText(const QColor &value);
QString vector3dToText(const QVector3D &value);
QString quaternionToText(const QQuaternion &value);
QString filePathToText(const QString &path);

bool textToInt(const QString &text, int &value);
bool textToFloat(const QString &text, float &value);
bool textToDouble(const QString &text, double &value);
bool textToBool(const QString &text, bool &value);
bool textToColor(const QString &text, QColor &value);
bool textToVector3d(const QString &text, QVector3D &value);
bool textToQuaternion(const QString &text, QQuaternion &value);
bool textToFilePath(const QString &text, QString &path);

bool isValidText(int valueType, const QString &text);
bool isMultipleValuesType(int valueType);

} // namespace ExtPrValueUtils
