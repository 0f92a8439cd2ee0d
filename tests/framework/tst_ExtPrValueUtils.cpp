#include "framework/ExtPrValueUtils.h"
#include "framework/WorkingFolderPath.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

constexpr float kUntouchedFloat = 42.0f;
constexpr double kUntouchedDouble = 42.0;
constexpr double kFeetPerMetre = 3.280839895013123;

bool writeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

class tst_ExtPrValueUtils : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setWorkingFolderPath(QString()); }

    void intText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("positive") << 42 << "42";
        QTest::newRow("negative") << -7 << "-7";
        QTest::newRow("largest") << std::numeric_limits<int>::max() << "2147483647";
        QTest::newRow("smallest") << std::numeric_limits<int>::min() << "-2147483648";
    }
    void intText()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(ExtPrValueUtils::intToText(value), text);
        int read = 0;
        QVERIFY(ExtPrValueUtils::textToInt(text, read));
        QCOMPARE(read, value);
    }

    void textToIntRefuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("fraction") << "4.5";
        QTest::newRow("word") << "abc";
        QTest::newRow("hexadecimal") << "0x10";
        QTest::newRow("overflow") << "2147483648";
    }
    void textToIntRefuses()
    {
        QFETCH(QString, text);
        int read = 5;
        QVERIFY(!ExtPrValueUtils::textToInt(text, read));
        QCOMPARE(read, 5);
    }

    void floatToText_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("roundTrips");
        QTest::newRow("one tenth") << 0.1f << "0.1" << true;
        QTest::newRow("negative") << -2.5f << "-2.5" << true;
        QTest::newRow("zero") << 0.0f << "0" << true;
        QTest::newRow("seven integer digits") << 1234567.0f << "1234567" << true;
        QTest::newRow("eight integer digits") << 12345678.0f << "1.234568e+07" << false;
        QTest::newRow("small") << 0.00001f << "1e-05" << true;
        QTest::newRow("more digits than seven") << 3.14159265f << "3.141593" << false;
    }
    void floatToText()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QFETCH(bool, roundTrips);
        QCOMPARE(ExtPrValueUtils::floatToText(value), text);
        float read = 0.0f;
        QVERIFY(ExtPrValueUtils::textToFloat(text, read));
        QCOMPARE(read == value, roundTrips);
    }

    void doubleToText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("feet per metre") << kFeetPerMetre << "3.28083989501312";
        QTest::newRow("one tenth") << 0.1 << "0.1";
        QTest::newRow("large") << 1e20 << "1e+20";
        QTest::newRow("negative") << -1234.5 << "-1234.5";
        QTest::newRow("largest double")
            << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
        QTest::newRow("lowest double")
            << std::numeric_limits<double>::lowest() << "-1.7976931348623157e+308";
        QTest::newRow("next below the largest double")
            << std::nextafter(std::numeric_limits<double>::max(), 0.0) << "1.7976931348623155e+308";
    }
    void doubleToText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(ExtPrValueUtils::doubleToText(value), text);
        double read = 0.0;
        QVERIFY(ExtPrValueUtils::textToDouble(text, read));
        QCOMPARE(read, value);
    }

    void textToDoubleReadsAllDigits()
    {
        double read = 0.0;
        QVERIFY(ExtPrValueUtils::textToDouble(QStringLiteral("3.280839895013123"), read));
        QCOMPARE(read, kFeetPerMetre);
    }

    void nonNumbersAndNonFiniteAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("word") << "abc";
        QTest::newRow("decimal comma") << "0,5";
        QTest::newRow("nan") << "nan";
        QTest::newRow("NaN") << "NaN";
        QTest::newRow("inf") << "inf";
        QTest::newRow("-inf") << "-inf";
        QTest::newRow("+INF") << "+INF";
        QTest::newRow("beyond double") << "1e400";
        QTest::newRow("beyond double negative") << "-1e400";
    }
    void nonNumbersAndNonFiniteAreRefused()
    {
        QFETCH(QString, text);
        float floatValue = kUntouchedFloat;
        QVERIFY(!ExtPrValueUtils::textToFloat(text, floatValue));
        QCOMPARE(floatValue, kUntouchedFloat);
        double doubleValue = kUntouchedDouble;
        QVERIFY(!ExtPrValueUtils::textToDouble(text, doubleValue));
        QCOMPARE(doubleValue, kUntouchedDouble);
        QVERIFY(!ExtPrValueUtils::isValidText(ExtPrValueUtils::Float, text));
        QVERIFY(!ExtPrValueUtils::isValidText(ExtPrValueUtils::Double, text));
    }

    void floatRefusesWhatOnlyFitsADouble()
    {
        float read = kUntouchedFloat;
        QVERIFY(!ExtPrValueUtils::textToFloat(QStringLiteral("1e39"), read));
        QCOMPARE(read, kUntouchedFloat);
        double wide = 0.0;
        QVERIFY(ExtPrValueUtils::textToDouble(QStringLiteral("1e39"), wide));
    }

    // Plain decimals take a quicker road than other forms; both read as Qt's C reading does.
    void numberFormsReadAsQtReadsThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("negative zero") << "-0";
        QTest::newRow("zeros") << "00.000";
        QTest::newRow("leading zeros") << "007.5";
        QTest::newRow("exponent") << "1E+05";
        QTest::newRow("long digits") << "0.1000000000000000055511151231257827";
        QTest::newRow("float rounding") << "16777217";
        QTest::newRow("smallest normal float") << "1.17549435e-38";
        QTest::newRow("below normal float") << "1e-40";
        QTest::newRow("float underflow") << "1e-50";
        QTest::newRow("double underflow") << "1e-400";
        QTest::newRow("largest float") << "3.4028234e38";
        QTest::newRow("trailing point") << "1.";
        QTest::newRow("leading point") << ".5";
        QTest::newRow("plus sign") << "+1.5";
        QTest::newRow("spaces") << " 2 ";
        QTest::newRow("exponent without digits") << "1e";
        QTest::newRow("minus only") << "-";
    }
    void numberFormsReadAsQtReadsThem()
    {
        QFETCH(QString, text);
        bool floatOk = false;
        const float expectedFloat = text.toFloat(&floatOk);
        float readFloat = kUntouchedFloat;
        QCOMPARE(ExtPrValueUtils::textToFloat(text, readFloat), floatOk);
        if (floatOk) {
            QCOMPARE(readFloat, expectedFloat);
            QCOMPARE(std::signbit(readFloat), std::signbit(expectedFloat));
        }
        bool doubleOk = false;
        const double expectedDouble = text.toDouble(&doubleOk);
        double readDouble = kUntouchedDouble;
        QCOMPARE(ExtPrValueUtils::textToDouble(text, readDouble), doubleOk);
        if (doubleOk) {
            QCOMPARE(readDouble, expectedDouble);
            QCOMPARE(std::signbit(readDouble), std::signbit(expectedDouble));
        }
    }

    void boolText()
    {
        QCOMPARE(ExtPrValueUtils::boolToText(true), QStringLiteral("true"));
        QCOMPARE(ExtPrValueUtils::boolToText(false), QStringLiteral("false"));
    }

    void textToBool_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<bool>("value");
        QTest::newRow("true") << "true" << true << true;
        QTest::newRow("false") << "false" << true << false;
        QTest::newRow("upper case") << "TRUE" << true << true;
        QTest::newRow("mixed case") << "False" << true << false;
        QTest::newRow("leading space") << " true" << false << false;
        QTest::newRow("one") << "1" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }
    void textToBool()
    {
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(bool, value);
        // Start from the opposite so that a conversion is seen to write.
        bool read = !value;
        QCOMPARE(ExtPrValueUtils::textToBool(text, read), converts);
        if (converts)
            QCOMPARE(read, value);
        else
            QCOMPARE(read, !value);
        QCOMPARE(ExtPrValueUtils::isValidText(ExtPrValueUtils::Bool, text), converts);
    }

    void colorText_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("text");
        QTest::newRow("opaque red") << QColor(255, 0, 0) << "#ffff0000";
        QTest::newRow("transparent white") << QColor(255, 255, 255, 0) << "#00ffffff";
        QTest::newRow("each channel") << QColor(0x12, 0x34, 0x56, 0x78) << "#78123456";
    }
    void colorText()
    {
        QFETCH(QColor, color);
        QFETCH(QString, text);
        QCOMPARE(ExtPrValueUtils::colorToText(color), text);
        QColor read;
        QVERIFY(ExtPrValueUtils::textToColor(text, read));
        QCOMPARE(read, color);
    }

    void textToColorReadsQtForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        QTest::newRow("six digits") << "#ff0000" << QColor(255, 0, 0);
        QTest::newRow("three digits") << "#f00" << QColor(255, 0, 0);
        QTest::newRow("name") << "red" << QColor(255, 0, 0);
        QTest::newRow("unreadable") << "nonsense" << QColor();
    }
    void textToColorReadsQtForms()
    {
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QColor read(Qt::blue);
        QVERIFY(ExtPrValueUtils::textToColor(text, read));
        QCOMPARE(read.isValid(), color.isValid());
        if (color.isValid())
            QCOMPARE(read, color);
    }

    void vector3dText()
    {
        const QVector3D value(1.0f, -2.5f, 0.1f);
        const QString text = ExtPrValueUtils::vector3dToText(value);
        QCOMPARE(text, QStringLiteral("1,-2.5,0.1"));
        QVector3D read;
        QVERIFY(ExtPrValueUtils::textToVector3d(text, read));
        QCOMPARE(read, value);
    }

    void quaternionText()
    {
        const QQuaternion value(0.5f, 0.5f, -0.5f, 0.5f);
        const QString text = ExtPrValueUtils::quaternionToText(value);
        QCOMPARE(text, QStringLiteral("0.5,0.5,-0.5,0.5"));
        QQuaternion read;
        QVERIFY(ExtPrValueUtils::textToQuaternion(text, read));
        QCOMPARE(read, value);
    }

    void textToQuaternionGivesIdentity()
    {
        QQuaternion read(0.0f, 1.0f, 2.0f, 3.0f);
        QVERIFY(ExtPrValueUtils::textToQuaternion(QStringLiteral("1,0,0,0"), read));
        QVERIFY(read.isIdentity());
    }

    void multipleValuesRefused_data()
    {
        QTest::addColumn<int>("valueType");
        QTest::addColumn<QString>("text");
        QTest::newRow("vector of two") << int(ExtPrValueUtils::Vector3D) << "1,2";
        QTest::newRow("vector of four") << int(ExtPrValueUtils::Vector3D) << "1,2,3,4";
        QTest::newRow("vector empty middle") << int(ExtPrValueUtils::Vector3D) << "1,,3";
        QTest::newRow("vector nan") << int(ExtPrValueUtils::Vector3D) << "1,nan,3";
        QTest::newRow("vector inf") << int(ExtPrValueUtils::Vector3D) << "1,2,-inf";
        QTest::newRow("vector empty") << int(ExtPrValueUtils::Vector3D) << "";
        QTest::newRow("quaternion of three") << int(ExtPrValueUtils::Quaternion) << "1,0,0";
        QTest::newRow("quaternion of five") << int(ExtPrValueUtils::Quaternion) << "1,0,0,0,0";
        QTest::newRow("quaternion empty part") << int(ExtPrValueUtils::Quaternion) << "1,0,,0";
        QTest::newRow("quaternion inf") << int(ExtPrValueUtils::Quaternion) << "inf,0,0,0";
    }
    void multipleValuesRefused()
    {
        QFETCH(int, valueType);
        QFETCH(QString, text);
        if (valueType == ExtPrValueUtils::Vector3D) {
            QVector3D read;
            QVERIFY(!ExtPrValueUtils::textToVector3d(text, read));
        } else {
            QQuaternion read;
            QVERIFY(!ExtPrValueUtils::textToQuaternion(text, read));
        }
        QVERIFY(!ExtPrValueUtils::isValidText(valueType, text));
    }

    void filePathToTextKeepsTheName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("absolute") << "/home/user/plans/floor.png"
                                  << "floor.png";
        QTest::newRow("bare name") << "floor.png"
                                   << "floor.png";
        QTest::newRow("empty") << ""
                               << "";
    }
    void filePathToTextKeepsTheName()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QCOMPARE(ExtPrValueUtils::filePathToText(path), text);
    }

    void textToFilePath_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("converts");
        QTest::newRow("existing name") << "floor.png" << true;
        QTest::newRow("empty is no file") << "" << true;
        QTest::newRow("missing name") << "missing.png" << false;
        QTest::newRow("absolute path") << "<work>/floor.png" << false;
        QTest::newRow("parent folder") << "../outside.png" << false;
        QTest::newRow("folder part") << "sub/inner.png" << false;
        QTest::newRow("backslash folder part") << "sub\\inner.png" << false;
        QTest::newRow("folder") << "sub" << false;
        QTest::newRow("dot dot") << ".." << false;
    }
    void textToFilePath()
    {
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString work = root.filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(work + QStringLiteral("/sub")));
        QVERIFY(writeFile(work + QStringLiteral("/floor.png")));
        QVERIFY(writeFile(work + QStringLiteral("/sub/inner.png")));
        QVERIFY(writeFile(root.filePath(QStringLiteral("outside.png"))));
        setWorkingFolderPath(work);
        text.replace(QStringLiteral("<work>"), work);

        QString path = QStringLiteral("previous");
        QCOMPARE(ExtPrValueUtils::textToFilePath(text, path), converts);
        if (converts && !text.isEmpty())
            QCOMPARE(path, QDir(work).absoluteFilePath(text));
        else
            QVERIFY(path.isEmpty());
        QCOMPARE(ExtPrValueUtils::isValidText(ExtPrValueUtils::FilePath, text), converts);
    }

    void textToFilePathWithoutWorkingFolder()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(writeFile(root.filePath(QStringLiteral("floor.png"))));
        // The name exists relative to the current folder, which must not stand in.
        const QString previousCurrent = QDir::currentPath();
        QVERIFY(QDir::setCurrent(root.path()));
        QString path = QStringLiteral("previous");
        const bool converted = ExtPrValueUtils::textToFilePath(QStringLiteral("floor.png"), path);
        QVERIFY(QDir::setCurrent(previousCurrent));
        QVERIFY(!converted);
        QVERIFY(path.isEmpty());
        QVERIFY(ExtPrValueUtils::textToFilePath(QString(), path));
        QVERIFY(path.isEmpty());
    }

    void isValidText_data()
    {
        QTest::addColumn<int>("valueType");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("text, anything") << 1 << "any, text" << true;
        QTest::newRow("colour, unreadable") << 2 << "nonsense" << true;
        QTest::newRow("int") << 3 << "-12" << true;
        QTest::newRow("int, fraction") << 3 << "1.5" << false;
        QTest::newRow("uint") << 4 << "12" << true;
        QTest::newRow("uint, negative") << 4 << "-1" << false;
        QTest::newRow("uint, beyond int") << 4 << "4294967295" << true;
        QTest::newRow("double") << 5 << "1e3" << true;
        QTest::newRow("double, word") << 5 << "one" << false;
        QTest::newRow("float") << 6 << "0.5" << true;
        QTest::newRow("float, too large") << 6 << "1e39" << false;
        QTest::newRow("bool") << 7 << "False" << true;
        QTest::newRow("bool, number") << 7 << "0" << false;
        QTest::newRow("vector") << 8 << "1,2,3" << true;
        QTest::newRow("vector, short") << 8 << "1,2" << false;
        QTest::newRow("quaternion") << 9 << "1,0,0,0" << true;
        QTest::newRow("quaternion, short") << 9 << "1,0,0" << false;
        QTest::newRow("file path, none") << 10 << "" << true;
        QTest::newRow("file path, no working folder") << 10 << "floor.png" << false;
        QTest::newRow("code 0") << 0 << "1" << false;
        QTest::newRow("code 11") << 11 << "1" << false;
        QTest::newRow("negative code") << -1 << "1" << false;
    }
    void isValidText()
    {
        QFETCH(int, valueType);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(ExtPrValueUtils::isValidText(valueType, text), valid);
    }

    void isMultipleValuesType()
    {
        for (int valueType = -1; valueType <= 11; ++valueType) {
            const bool expected = valueType == ExtPrValueUtils::Vector3D
                                  || valueType == ExtPrValueUtils::Quaternion;
            QCOMPARE(ExtPrValueUtils::isMultipleValuesType(valueType), expected);
        }
    }
};

QTEST_GUILESS_MAIN(tst_ExtPrValueUtils)
#include "tst_ExtPrValueUtils.moc"
