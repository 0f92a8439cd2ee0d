/*
 * Runs a table of values through two number formatters, one giving the rounded text and one a
 * short text of four significant digits. Each row feeds the same value and number of decimals to
 * both, so it also shows where their accepted ranges differ. Input that cannot be converted gives
 * an empty text.
 */
#include "views/RoundedNumberText.h"

#include <QtTest>

#include <limits>

class tst_RoundedNumberText : public QObject
{
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shortText");

        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("half rounds up") << 2.5 << 0 << "3"
                                        << "3";
        // Halves go towards plus infinity, as with floor(x + 0.5): -2.5 gives floor(-2.0) = -2,
        // while -2.6 gives floor(-2.1) = -3.
        QTest::newRow("negative half rounds up") << -2.5 << 0 << "-2"
                                                 << "-2";
        QTest::newRow("below a negative half") << -2.6 << 0 << "-3"
                                               << "-3";
        // The result must be a plain zero, without a minus sign.
        QTest::newRow("small negative to zero") << -0.3 << 0 << "0"
                                                << "0";
        QTest::newRow("two decimals") << 12345.678 << 2 << "12345.68"
                                      << "1.235e+04";
        QTest::newRow("eight significant digits") << 123456.789 << 2 << "123456.79"
                                                  << "1.235e+05";
        QTest::newRow("trailing zeros dropped") << 2.5 << 2 << "2.5"
                                                << "2.5";
        QTest::newRow("below the last decimal") << 2.504 << 2 << "2.5"
                                                << "2.5";
        // The short text is made from the rounded value: four digits of 17.4576 itself would give
        // 17.46, not 17.5.
        QTest::newRow("one decimal") << 17.4576 << 1 << "17.5"
                                     << "17.5";
        QTest::newRow("feet") << 11.4829 << 2 << "11.48"
                              << "11.48";
        // Scaled by 100 this is 2147483647, the largest 32-bit integer. Eight significant digits
        // then leave no room for decimals in the text.
        QTest::newRow("largest 32-bit count") << 21474836.47 << 2 << "21474836"
                                              << "2.147e+07";
        // Refused before rounding: no text rather than an undefined conversion.
        QTest::newRow("past the 32-bit range") << 21474836.48 << 2 << ""
                                               << "2.147e+07";
        // Scaled this is -2147483650, just below the minimum of -2147483648. The short text has a
        // wider range and still appears.
        QTest::newRow("below the 32-bit range") << -21474836.5 << 2 << ""
                                                << "-2.147e+07";
        // Scaled this is 1e19, above the 64-bit maximum of about 9.22e18, so the short text is
        // empty as well.
        QTest::newRow("past the 64-bit range") << 1e17 << 2 << ""
                                               << "";
        QTest::newRow("infinite") << inf << 2 << ""
                                  << "";
        QTest::newRow("minus infinite") << -inf << 1 << ""
                                        << "";
        QTest::newRow("not a number") << nan << 0 << ""
                                      << "";
        // A negative number of decimals is refused by both functions, even for a harmless value.
        QTest::newRow("negative decimals") << 12.0 << -1 << ""
                                           << "";
    }

    void texts()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QFETCH(QString, shortText);
        QCOMPARE(roundedNumberText(value, decimals), text);
        QCOMPARE(roundedNumberTextShort(value, decimals), shortText);
    }
};

QTEST_GUILESS_MAIN(tst_RoundedNumberText)
#include "tst_RoundedNumberText.moc"
