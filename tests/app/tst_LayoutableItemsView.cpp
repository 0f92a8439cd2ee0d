#include "../KeepGlDriverMapped.h"

#include "MainWindowLoader.h"

#include "app/RegisterQmlTypes.h"
#include "app/Translation.h"
#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObject.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/Trunk.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrLayoutable.h"
#include "model/ExtPrState.h"
#include "model/ExtPrStateSignalBlocker.h"
#include "render/CollectionContainer.h"
#include "views/LayoutableItem.h"
#include "views/LayoutableItemsListModel.h"
#include "views/OperationModeController.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QtTest>

// The available-objects panel and the property panel's values in the real main window: the
// two tabs list the catalogue, picking a row switches to adding it, and a placed camera shows
// its values.
class tst_LayoutableItemsView : public QObject
{
    Q_OBJECT

private:
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;

    ExtObject *master() const
    {
        QObject *trunks = m_window->findChild<QObject *>(QStringLiteral("trunks"));
        return trunks->findChild<Trunk *>(QStringLiteral("o3dMasterTrunk"))->getExtObj().data();
    }

    // The catalogue's model names of one item kind (or of kinds 2 and 3), in id order.
    QStringList catalogueNames(bool cameras) const
    {
        QStringList names;
        ExtIfBase<ExtPrBundleLayoutable> catalogue(master(), 0);
        for (const QSharedPointer<BundleExtObject> &entry : catalogue->members()) {
            const ExtIfBase<ExtPrLayoutable> item(entry.data(), 0);
            const bool camera = item->layoutableType() == ExtPrLayoutable::TypeCamera;
            if (camera == cameras)
                names.append(item->modelName());
        }
        return names;
    }

    QQuickItem *table(const char *name) const
    {
        return m_window->findChild<QQuickItem *>(QLatin1String(name));
    }

    static QStringList rowNames(QQuickItem *table)
    {
        auto *model = qobject_cast<LayoutableItemsListModel *>(
            table->property("model").value<QObject *>());
        QStringList names;
        for (int row = 0; model && row < model->count(); ++row)
            names.append(model->item(row)->modelName());
        return names;
    }

    // The item of the row the table shows as picked.
    static int pickedMiId(QQuickItem *table)
    {
        const int row = table->property("currentRow").toInt();
        return row < 0 ? -1 : rowMiId(table, row);
    }

    static int rowMiId(QQuickItem *table, int row)
    {
        auto *model = qobject_cast<LayoutableItemsListModel *>(
            table->property("model").value<QObject *>());
        return model->item(row)->miid();
    }

    // The middle of a row, below the frame and the header.
    QPoint rowPoint(QQuickItem *table, int row) const
    {
        return table->mapToScene(QPointF(table->width() / 4, 1 + 24 + 29 * row + 14)).toPoint();
    }

private slots:
    void initTestCase()
    {
        m_window = loadMainWindow(&m_engine, this);
        QVERIFY(m_window);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        keepGlDriverMapped();
    }

    void cleanupTestCase()
    {
        delete m_engine;
        CollectionContainer::destroyInstance();
    }

    void tabsListTheCatalogue()
    {
        QQuickItem *cameras = table("cameraTable");
        QVERIFY(cameras);
        QVERIFY(!catalogueNames(true).isEmpty());
        QCOMPARE(rowNames(cameras), catalogueNames(true));
        QCOMPARE(catalogueNames(false).size(), 9);

        QObject *tabs = m_window->findChild<QObject *>(QStringLiteral("layoutableItemsView"));
        QVERIFY(tabs);
        QCOMPARE(tabs->property("count").toInt(), 2);
        QObject *cameraTab = m_window->findChild<QObject *>(QStringLiteral("cameraTab"));
        QObject *othersTab = m_window->findChild<QObject *>(QStringLiteral("othersTab"));
        QCOMPARE(cameraTab->property("title").toString(), QStringLiteral("Camera"));
        QCOMPARE(othersTab->property("title").toString(), QStringLiteral("Others"));
        QVERIFY(
            m_window->grabWindow().save(screenshotPath(QStringLiteral("available_objects.png"))));
    }

    // Picking a row adds that item; another row only replaces it; another tab clears the pick
    // and returns to operating.
    void pickingARowSwitchesToAdding()
    {
        OperationModeController *mode = OperationModeController::instance();
        QQuickItem *cameras = table("cameraTable");
        QSignalSpy modeChanges(mode, &OperationModeController::operationModeChanged);
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, rowPoint(cameras, 0));
        QTRY_COMPARE(mode->operationMode(), int(OperationModeController::AddItems));
        const int first = pickedMiId(cameras);
        QVERIFY(first > 0);
        QCOMPARE(int(mode->addingLayoutableMiId()), first);
        // A second click so soon would be a double click.
        QTest::mouseClick(m_window,
                          Qt::LeftButton,
                          Qt::NoModifier,
                          rowPoint(cameras, 2),
                          QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        QTRY_VERIFY(int(mode->addingLayoutableMiId()) != first);
        QCOMPARE(int(mode->addingLayoutableMiId()), pickedMiId(cameras));
        QCOMPARE(modeChanges.count(), 1);

        QObject *tabs = m_window->findChild<QObject *>(QStringLiteral("layoutableItemsView"));
        QVERIFY(tabs->setProperty("currentIndex", 1));
        QTRY_COMPARE(mode->operationMode(), int(OperationModeController::OperateItems));
        QCOMPARE(QQmlProperty::read(cameras, "selection.count").toInt(), 0);

        QQuickItem *others = table("othersTable");
        QTRY_VERIFY(others && others->isVisible());
        QCOMPARE(rowNames(others), catalogueNames(false));
        QTest::mouseClick(m_window,
                          Qt::LeftButton,
                          Qt::NoModifier,
                          rowPoint(others, 2),
                          QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        QTRY_COMPARE(mode->operationMode(), int(OperationModeController::AddItems));
        QCOMPARE(int(mode->addingLayoutableMiId()), pickedMiId(others));

        // Leaving adding clears the pick.
        mode->setOperationMode(OperationModeController::OperateItems);
        QCOMPARE(QQmlProperty::read(others, "selection.count").toInt(), 0);
        tabs->setProperty("currentIndex", 0);
    }

    void panelShowsThePlacedCamera()
    {
        ExtIfBase<ExtPrBundleLayoutable> catalogue(master(), 0);
        QSharedPointer<BundleExtObject> entry;
        for (const QSharedPointer<BundleExtObject> &member : catalogue->members()) {
            if (ExtIfBase<ExtPrLayoutable>(member.data(), 0)->layoutableType()
                == ExtPrLayoutable::TypeCamera) {
                entry = member;
                break;
            }
        }
        QVERIFY(entry);
        const QString design = ExtIfBase<ExtPrLayoutable>(entry.data(), 0)->design();
        ExtIfO3dMasterCreator creator(master());
        const QVector3D at(1, 2, 0);
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Membership);
        const int id = creator.createObject(0, design, QStringLiteral("Camera"), &at);
        ExtPrHistoryRequest::recordEnd();
        QVERIFY(id > 0);
        {
            ExtIfO3dMasterState state(master());
            const auto blocker = ExtIfBase<ExtPrState>(master(), 0)->createSignalBlocker();
            state.setSelectedAndActiveToBasic();
            state.selectObject(id);
            state.activateSelected();
            state.setCurrentObject(id);
        }
        QObject *vm = m_window->findChild<QObject *>(QStringLiteral("itemPropertyVM"));
        QTRY_COMPARE(vm->property("cameraName").toString(), QStringLiteral("Camera"));
        QStringList shown;
        QQuickItem *panel = m_window->findChild<QQuickItem *>(
            QStringLiteral("layoutedItemPropertyBaseView"));
        QVERIFY(panel);
        // Rows made by a repeater are child items only.
        QList<QQuickItem *> items{panel};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeFirst();
            items.append(item->childItems());
            if (item->isVisible() && item->property("text").isValid())
                shown.append(item->property("text").toString());
        }
        QVERIFY2(shown.contains(QStringLiteral("Camera")), qPrintable(shown.join('|')));
        QVERIFY2(shown.contains(QStringLiteral("1")), qPrintable(shown.join('|')));
        QTest::qWait(100);
        QVERIFY(m_window->grabWindow().save(screenshotPath(QStringLiteral("property_values.png"))));
        ExtPrHistoryRequest::clearAllRecord(true);
    }
};

NAX_MAIN_WINDOW_TEST_MAIN(tst_LayoutableItemsView)

#include "tst_LayoutableItemsView.moc"
