#include "../KeepGlDriverMapped.h"

#include "app/GpuWarning.h"
#include "app/Translation.h"
#include "render/CollectionContainer.h"
#include "render/GpuInformation.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// Mesa told to report OpenGL 2.1: the probe sees an old GPU and start-up warns once, in the
// language of the installed translator.
class tst_GpuWarning : public QObject
{
    Q_OBJECT

private slots:
    void oldGpuWarnsOnce()
    {
        initializeGpuInformation();
        keepGlDriverMapped();
        QVERIFY2(GpuInformation::instance().version.startsWith("2.1"),
                 qPrintable(GpuInformation::instance().version));
        QVERIFY(!isGpuRequirementMet());

        CollectionContainer::instance();
        setupTranslator(qApp);

        QStringList texts;
        QStringList titles;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (!box || !box->isVisible())
                    continue;
                texts.append(box->text());
                titles.append(box->windowTitle());
                QCOMPARE(box->icon(), QMessageBox::Warning);
                box->accept();
            }
        });
        closer.start(50);
        warnIfGpuInsufficient();
        closer.stop();

        QCOMPARE(texts,
                 QStringList("Graphic accelerator is not recommended version.\n"
                             "There is a possibility that tool does not work."));
        QCOMPARE(titles, QStringList(QStringLiteral("tst_GpuWarning")));
        CollectionContainer::destroyInstance();
    }
};

int main(int argc, char *argv[])
{
    qputenv("MESA_GL_VERSION_OVERRIDE", "2.1");
    QApplication application(argc, argv);
    tst_GpuWarning test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_GpuWarning.moc"
