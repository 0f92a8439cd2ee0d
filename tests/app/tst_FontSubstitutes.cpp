#include "app/FontSubstitutes.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QtTest>

// The families that the interface and the labels name resolve to installed fonts.
class tst_FontSubstitutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutes(); }

    void namedFamiliesResolve_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("installed");
        QTest::newRow("interface") << "Segoe UI"
                                   << "DejaVu Sans";
        QTest::newRow("labels") << "Segoe"
                                << "DejaVu Sans";
        QTest::newRow("japanese") << "Meiryo UI"
                                  << "Noto Sans CJK JP";
        QTest::newRow("serif") << "Times New Roman"
                               << "DejaVu Serif";
    }

    void namedFamiliesResolve()
    {
        QFETCH(QString, named);
        QTEST(QFontInfo(QFont(named)).family(), "installed");
    }
};

QTEST_MAIN(tst_FontSubstitutes)
#include "tst_FontSubstitutes.moc"
