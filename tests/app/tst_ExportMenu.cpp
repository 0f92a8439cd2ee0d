/*
 * Drives the export commands of the real main window and checks the files, clipboard images and
 * messages they produce. A test prompt installed as the DocumentPrompt instance replaces the real
 * dialogs: a test sets its answers, triggers a command by shortcut, menu item or view model call,
 * then reads back what the prompt recorded. The tests share one window and one layout, which
 * buildLayout() makes once. Their order counts: the first test needs a document without cameras,
 * cameraViewToPng() leaves the reference image for later comparisons, and pdfPageThroughTheMenu()
 * saves the document as floor2, the name later tests expect.
 */
#include "../KeepGlDriverMapped.h"

#include "MainWindowLoader.h"

#include "app/DocumentPrompt.h"
#include "app/MenuBarFileOpVM.h"
#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObject.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/Searcher.h"
#include "framework/Trunk.h"
#include "framework/TrunkExtObject.h"
#include "framework/WorkingFolderPath.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrLayoutable.h"
#include "model/ExtPrTransfer3d.h"
#include "render/CollectionContainer.h"
#include "render/ProgressDialog.h"
#include "views/Scene3dCameraViewVM.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the text as ExportPrompt::critical() records it. It is translated in the context of the
// view model, so the comparison holds in whatever language the test runs.
QString message(const char *text)
{
    return QStringLiteral("critical: ") + QCoreApplication::translate("MenuBarFileOpVM", text);
}

// Clicks "Abort" of the first progress dialog that shows itself, as the user would.
class AbortClicker : public QObject
{
public:
    // Clicks once ready() holds, at once without it.
    explicit AbortClicker(std::function<bool()> ready = {})
        : m_ready(std::move(ready))
    {
        // The export runs inside the call that starts it, so the click has to come from a timer
        // that fires while the export handles events. The object must therefore exist before the
        // command is triggered.
        connect(&m_timer, &QTimer::timeout, this, [this] { clickWhenShown(); });
        m_timer.start(5);
    }

    // Set just before the click; a test checks it to be sure that the dialog really appeared. The
    // three texts below are copied from that dialog and stay empty without a click.
    bool clicked = false;
    QString label;
    QString button;
    QString title;

private:
    void clickWhenShown()
    {
        // Asked again at each tick of 5 ms, so the condition may become true in the middle of a
        // running export.
        if (m_ready && !m_ready())
            return;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QProgressDialog *>(widget);
            // Testing clicked inside the loop as well keeps one pass from pressing the buttons of
            // two dialogs.
            if (!dialog || !dialog->isVisible() || clicked)
                continue;
            // Takes the first push button found below the dialog; its text is recorded so that the
            // test can verify that it was the one meant.
            auto *abort = dialog->findChild<QPushButton *>();
            if (!abort)
                continue;
            // The texts are read before the click, because the dialog may be closed or gone
            // afterwards.
            title = dialog->windowTitle();
            label = dialog->labelText();
            button = abort->text();
            // Set before the click, since the click can let events run and the timer call this
            // method again.
            clicked = true;
            QTest::mouseClick(abort, Qt::LeftButton);
        }
    }

    std::function<bool()> m_ready;
    QTimer m_timer;
};

// Answers the dialogs of the exports from the test and records what they asked and showed.
class ExportPrompt : public DocumentPrompt
{
public:
    // The prefix tells errors, warnings and questions apart in the one list, which also keeps
    // their order. Tests of a successful export compare the whole list with an empty one, so an
    // unexpected message of any of the three kinds fails them.
    void critical(const QString &text) override { shown << QStringLiteral("critical: ") + text; }
    void warning(const QString &text) override { shown << QStringLiteral("warning: ") + text; }
    // Used by "Save As" and not recorded in asked, so saving the document leaves the list of
    // export dialogs untouched.
    QString getSaveAsFileName(const QString &) override { return saveName; }
    // Answers yes, but leaves a trace in shown, so a question that a test did not expect makes its
    // comparison fail.
    int askYesNo(const QString &text) override
    {
        shown << QStringLiteral("ask: ") + text;
        return QMessageBox::Yes;
    }
    // Counts calls over the whole run; init() does not reset it, so a test compares it with the
    // value it had before the command.
    void showWait() override { ++waits; }
    void hideWait() override {}
    QString getSaveFileName(const QString &caption,
                            const QString &start,
                            const QString &filter) override
    {
        // Caption, start path and filter are joined by bars so that one string comparison covers
        // the whole dialog, for example "Export Layout to PDF|<folder>/layout_file.pdf|PDF File
        // (*.pdf)".
        asked << caption + QLatin1Char('|') + start + QLatin1Char('|') + filter;
        // An empty name, the state after init(), stands for a cancelled dialog.
        return saveName;
    }
    QString getExistingDirectory(const QString &caption, const QString &start) override
    {
        asked << caption + QLatin1Char('|') + start;
        // As with the file name, an empty folder means that the user cancelled.
        return folder;
    }
    bool execPrintDialog(QPrinter *printer) override
    {
        // The printer's settings are noted before the answer is chosen, so a test can check them
        // for a cancelled dialog too. A resolution above 0 also shows that the dialog was reached.
        printerResolution = printer->resolution();
        printerLandscape = printer->pageLayout().orientation() == QPageLayout::Landscape;
        if (printTo.isEmpty())
            return false;
        // Accepting the dialog turns the print into a PDF file, so the test needs no printer and
        // can inspect the page.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printTo);
        return true;
    }
    // Hands out the program's real progress dialog instead of a fake, so that AbortClicker presses
    // a button the export itself reacts to.
    std::unique_ptr<Progress> createProgress() override
    {
        auto progress = std::make_unique<ProgressDialog>();
        // Shown from the second step on, so that the test can press "Abort" at once.
        if (showProgressAtOnce)
            progress->dialog()->setMinimumDuration(0);
        return progress;
    }
    // Records the folder instead of opening a file manager. An empty list after a command means
    // that the export did not reach this step.
    void openFolder(const QString &path) override { opened << path; }

    QStringList shown;
    QStringList asked;
    QStringList opened;
    QString saveName;
    QString folder;
    QString printTo;
    bool showProgressAtOnce = false;
    bool printerLandscape = false;
    int printerResolution = 0;
    int waits = 0;
};

// A folder no one may write to, root included: a read-only tmpfs for root, else the mode bits.
class ReadOnlyFolder
{
public:
    // Root ignores mode bits, so for root an empty read-only file system is mounted over the
    // folder; other users get mode 0555. Either call can be refused, for example a mount inside a
    // container, so the caller has to ask isUsable() and skip the test if it returns false.
    explicit ReadOnlyFolder(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        QDir().mkpath(path);
        if (geteuid() == 0)
            m_mounted = mount("nax", m_path.constData(), "tmpfs", MS_RDONLY, "size=64k") == 0;
        else
            m_usable = chmod(m_path.constData(), 0555) == 0;
        m_usable = m_usable || m_mounted;
    }
    // Gives the folder back before the temporary directory around it is removed, which would fail
    // on a mounted or unwritable folder. MNT_DETACH takes the mount out of the tree even if
    // something still holds it open.
    ~ReadOnlyFolder()
    {
        if (m_mounted)
            umount2(m_path.constData(), MNT_DETACH);
        else
            chmod(m_path.constData(), 0755);
    }
    bool isUsable() const { return m_usable; }

private:
    QByteArray m_path;
    bool m_mounted = false;
    bool m_usable = false;
};

// The rows as Python's csv module reads them back.
QJsonArray readCsvWithPython(const QString &path)
{
    // strict=True makes the reader raise an error on malformed quoting, which ends Python with a
    // non-zero code. newline='' leaves line breaks inside quoted fields to the csv module, and
    // utf-8-sig drops a byte order mark if there is one.
    const QString script = QStringLiteral(
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
        "    print(json.dumps(list(csv.reader(f, strict=True))))\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    // A missing, hanging or failing Python yields an empty array, which the caller notices by the
    // number of rows.
    if (!python.waitForFinished() || python.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Returns the standard output of the program, or a null string if it does not finish within 120
// seconds or exits with an error. Callers match the text against a pattern or look for the output
// file, so a failed run shows up there.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The share of pixels whose channels differ by more than the tolerance, both images scaled to
// the smaller one's size.
double differingShare(const QImage &a, const QImage &b, int tolerance)
{
    // Only the widths decide which size is used. With 1920 x 1080 against 480 x 270 both images
    // are compared at 480 x 270, that is 129600 pixels; a share of 0.02 then means 2592 differing
    // pixels.
    const QSize size = a.size().width() <= b.size().width() ? a.size() : b.size();
    // The aspect ratio is ignored so that both images get exactly the same size and pixel(x, y) is
    // valid in both. A difference in shape therefore shows up as shifted content, not as an error.
    const QImage left = a.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    const QImage right = b.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    qint64 differing = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb l = left.pixel(x, y);
            const QRgb r = right.pixel(x, y);
            // One channel beyond the tolerance is enough to count the pixel, and it is counted
            // once however many channels differ.
            if (qAbs(qRed(l) - qRed(r)) > tolerance || qAbs(qGreen(l) - qGreen(r)) > tolerance
                || qAbs(qBlue(l) - qBlue(r)) > tolerance)
                ++differing;
        }
    }
    // Two null images, or one of them, give 0 / 0, which is not a number. Comparisons with it are
    // false, so the callers' checks fail instead of passing on a missing image.
    return double(differing) / (double(size.width()) * size.height());
}

// The box round the red pixels, in parts of the image's width and height.
QRectF redArea(const QImage &image)
{
    // Starts as a null rectangle, which a union replaces by the other operand, so the first red
    // pixel sets the box. Without a red pixel the result is empty, which callers test with
    // isEmpty().
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits leave room for shading and smoothed edges: a darker red such as (200, 40,
            // 40) counts, a pink such as (255, 150, 150) does not.
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                box |= QRect(x, y, 1, 1);
        }
    }
    // Parts of the size make images of different resolution comparable. A box at x 120 with width
    // 240 in an image 480 wide gives 0.25 and 0.5, the same as x 480 with width 960 in one 1920
    // wide.
    return QRectF(double(box.x()) / image.width(),
                  double(box.y()) / image.height(),
                  double(box.width()) / image.width(),
                  double(box.height()) / image.height());
}

} // namespace

// The Export menu of the real main window: camera views to PNG files, a folder of PNG files
// and the clipboard, the floor view to an A3 PDF page and to a printer, the camera CSV list,
// each with its dialogs answered by a test prompt, and the failures the user can meet.
class tst_ExportMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test runs these slots in the order of their declaration. This one comes first because it
    // needs a document without cameras, and unsavedDocumentProposals() has to stay before
    // pdfPageThroughTheMenu(), which saves the document.
    void allViewsMenuFollowsPlacedCameras();
    void proposedNames_data();
    void proposedNames();
    void unsavedDocumentProposals_data();
    void unsavedDocumentProposals();
    void cameraViewToPng();
    void cameraViewToClipboard();
    void allCameraViewsToFolder();
    void pdfPageThroughTheMenu();
    void pdfAbortedInProgressDialog();
    void allViewsAbortedKeepWrittenFiles();
    void printThroughTheMenu();
    void csvThroughTheMenu();
    void cameraCommandsThroughTheMenu();
    void failuresWriteNothing_data();
    void failuresWriteNothing();
    void pdfCompleteness_data();
    void pdfCompleteness();

private:
    QQuickItem *item(const char *name) const;
    QObject *menuItem(const char *name) const;
    Trunk *masterTrunk() const;
    // Relies on the trunk being there, which initTestCase() verifies before any test runs.
    ExtObject *master() const { return masterTrunk()->getExtObj().data(); }
    QSharedPointer<BundleExtObject> member(int id) const;
    QSharedPointer<BundleExtObject> cameraEntry(int type) const;
    int placeCamera(int type, const QString &name, const QVector3D &at, float direction);
    int placeObject(const QString &design, const QVector3D &at, const QColor &color);
    void removeObject(int id);
    void buildLayout();
    // The camera view of the panel as the property panel sets it up for the camera.
    void showCameraView(int id);
    QSize resolutionOf(int id) const;
    void invoke(const char *method, Trunk *trunk, int id = -1);
    void callFromQml(const QString &call, int id = 0);
    void press(Qt::Key key);

    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    QObject *m_vm = nullptr;
    // The program holds a pointer to this object from initTestCase() on, until cleanupTestCase()
    // takes it back.
    ExportPrompt m_prompt;
    QTemporaryDir m_files;
    QTemporaryDir m_working;
    NonOperatedScene3dViewTrunk m_cameraTrunk;
    Scene3dCameraViewVM m_cameraViewVM;
    // Ids of the cameras that are not fisheyes, in the order of placing: "Entrance", "A/B:C" and
    // the second "Entrance".
    QList<int> m_cameras;
    // Id of the first camera of the layout; 0 means that buildLayout() has not run yet.
    int m_entrance = 0;
    int m_fisheye = 0;
    // The PNG written by cameraViewToPng(), kept as the reference for the clipboard and folder
    // tests. Those verify first that it is not null, so they fail if run without that test.
    QImage m_entranceImage;
    // Created by the first showCameraView() and reused afterwards. It lies on top of the window's
    // content.
    QQuickItem *m_cameraScene = nullptr;
};

// The working folder is redirected before the window is loaded, so that the program starts with
// the temporary one. The prompt is installed last, when nothing before it can fail and leave it in
// place unused.
void tst_ExportMenu::initTestCase()
{
    setWorkingFolderPath(m_working.path());
    m_window = loadMainWindow(&m_engine, this);
    QVERIFY(m_window);
    m_window->show();
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // A Qt Quick window has no OpenGL context until its scene graph has started, so being active
    // is not enough.
    QTRY_VERIFY(m_window->openglContext());
    keepGlDriverMapped();
    m_vm = m_window->findChild<QObject *>(QStringLiteral("menuBarFileOpVM"));
    QVERIFY(m_vm);
    QVERIFY(masterTrunk());
    // Ties the test's own camera view to the document of the main window, so that it shows the
    // objects which the tests place there.
    m_cameraTrunk.initializeBy(masterTrunk());
    m_cameraViewVM.initializeBy(&m_cameraTrunk);
    DocumentPrompt::setInstance(&m_prompt);
}

void tst_ExportMenu::cleanupTestCase()
{
    // Releases the saved document's lock while its folder is still there.
    QVERIFY(QMetaObject::invokeMethod(m_vm, "actionNew"));
    // m_prompt is a member of this test, so the program must let go of it before the test object
    // is destroyed.
    DocumentPrompt::setInstance(nullptr);
    // The scene item was created by the engine and sits in its window, so it is deleted before the
    // engine goes.
    delete m_cameraScene;
    delete m_engine;
    CollectionContainer::destroyInstance();
    setWorkingFolderPath(QString());
}

// Runs before each test and each data row. Empty answers mean that dialogs are cancelled unless
// the test sets a name or folder. The printer values and the wait count are not reset.
void tst_ExportMenu::init()
{
    m_prompt.shown.clear();
    m_prompt.asked.clear();
    m_prompt.opened.clear();
    m_prompt.saveName.clear();
    m_prompt.folder.clear();
    m_prompt.printTo.clear();
    m_prompt.showProgressAtOnce = false;
}

void tst_ExportMenu::cleanup()
{
    // No export may leave a dialog behind or change the document.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible(), qPrintable(widget->metaObject()->className()));
}

QQuickItem *tst_ExportMenu::item(const char *name) const
{
    return m_window->findChild<QQuickItem *>(QLatin1String(name));
}

QObject *tst_ExportMenu::menuItem(const char *name) const
{
    return m_window->findChild<QObject *>(QLatin1String(name));
}

// Looks the trunk up by object names in the loaded QML, first the container and then the trunk
// inside it. Returns null if either is absent.
Trunk *tst_ExportMenu::masterTrunk() const
{
    QObject *trunks = m_window->findChild<QObject *>(QStringLiteral("trunks"));
    return trunks ? trunks->findChild<Trunk *>(QStringLiteral("o3dMasterTrunk")) : nullptr;
}

QSharedPointer<BundleExtObject> tst_ExportMenu::member(int id) const
{
    return ExtIfBase<ExtPrBundle3d>(master(), SearchOwnOnly)->member(id);
}

// Walks the catalogue and returns the first entry of the given camera type, or a null pointer if
// there is none. Entries without a camera specification are passed over, so other kinds of objects
// in the catalogue do no harm.
QSharedPointer<BundleExtObject> tst_ExportMenu::cameraEntry(int type) const
{
    const ExtIfBase<ExtPrBundleLayoutable> catalogue(master(), SearchNormal);
    for (const QSharedPointer<BundleExtObject> &entry : catalogue->members()) {
        const ExtIfBase<ExtPrCameraSpec> spec(entry.data(), SearchOwnOnly);
        if (spec.isValid() && spec->cameraType() == type)
            return entry;
    }
    return {};
}

// What the add tool does with a click on the floor, then the name and direction.
int tst_ExportMenu::placeCamera(int type, const QString &name, const QVector3D &at, float direction)
{
    const QSharedPointer<BundleExtObject> entry = cameraEntry(type);
    if (!entry)
        return 0;
    const ExtIfBase<ExtPrLayoutable> layoutable(entry.data(), SearchOwnOnly);
    const ExtIfBase<ExtPrCameraSpec> spec(entry.data(), SearchOwnOnly);
    ExtIfO3dMasterCreator creator(master());
    const QQuaternion rotation;
    const QSharedPointer<BundleExtObject> made
        = creator.makeObject(ExtPrCommon3d::TypeCamera, layoutable->design(), name, &at, &rotation);
    if (!made)
        return 0;
    // The link from the placed camera to its model: resolutionOf() finds the specification again
    // by this id, and failuresWriteNothing() breaks the link on purpose.
    ExtIfBase<ExtPrCameraInfo3d>(made.data(), SearchOwnOnly)->setCameraId(spec->cameraId());
    ExtIfCameraInfoOperator3d op(made.data());
    float depression = 25.0f;
    // From height 3 an axis tilted down by 25 degrees meets the floor 3 / tan 25 = 6.4 away, close
    // to the ring of red boxes at radius 6.
    op.setDepressionAngle(depression);
    const int index = spec->defaultResolutionIndex();
    float angle = 60.0f;
    op.setHorizontalAngle(angle);
    op.setResolutionIndex(index, entry.data());
    op.setInstallationDirection(direction);
    op.updatePartScales(entry.data());
    // Adding the object is enclosed in a history record, as is each addition and removal in these
    // helpers; recordStart() and recordEnd() belong together.
    ExtPrHistoryRequest::recordStart(HistoryRecordMode::Membership);
    const int id = creator.addObject(made);
    ExtPrHistoryRequest::recordEnd();
    // Lets updates that were posted by the change run before the test looks at menus and signals.
    QCoreApplication::processEvents();
    return id;
}

// Makes and adds the object in one call, unlike placeCamera(). An invalid colour keeps the
// design's own colouring, which buildLayout() uses for the person. Returns 0 if nothing was
// created.
int tst_ExportMenu::placeObject(const QString &design, const QVector3D &at, const QColor &color)
{
    const QQuaternion rotation;
    ExtPrHistoryRequest::recordStart(HistoryRecordMode::Membership);
    const int id = ExtIfO3dMasterCreator(master()).createObject(ExtPrCommon3d::TypeSolid,
                                                                design,
                                                                QString(),
                                                                &at,
                                                                &rotation);
    ExtPrHistoryRequest::recordEnd();
    if (id && color.isValid())
        ExtIfBase<ExtPrGeometries3d>(member(id).data(), SearchOwnOnly)->setColor(color);
    return id;
}

void tst_ExportMenu::removeObject(int id)
{
    ExtPrHistoryRequest::recordStart(HistoryRecordMode::Membership);
    QVERIFY(ExtIfO3dMasterCreator(master()).removeObject(id));
    ExtPrHistoryRequest::recordEnd();
    QCoreApplication::processEvents();
}

// Cameras named as the names of the files need it, a fisheye camera and a person that no
// export draws alone, and red boxes all round so that every camera sees one.
void tst_ExportMenu::buildLayout()
{
    // The layout is made once and kept for the rest of the run, so each test can call this without
    // piling up cameras.
    if (m_entrance)
        return;
    // Eight boxes stand 45 degrees apart on a circle of radius 6: (6, 0), (4.24, 4.24), (0, 6) and
    // so on. From the centre, any direction has a box within 22.5 degrees, inside the 30 degrees
    // that a camera with a horizontal angle of 60 sees to each side.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        QVERIFY(placeObject(QStringLiteral("Object::BasicCube"),
                            QVector3D(float(6 * std::cos(a)), float(6 * std::sin(a)), 0),
                            Qt::red));
    }
    m_entrance = placeCamera(0, QStringLiteral("Entrance"), QVector3D(0, 0, 3), 0);
    // The slash and the colon cannot stay in a file name, and the next camera repeats the name
    // "Entrance", so that the folder export has to replace characters and to number a duplicate.
    const int slashed = placeCamera(0, QStringLiteral("A/B:C"), QVector3D(1, 1, 3), 90);
    const int twin = placeCamera(0, QStringLiteral("Entrance"), QVector3D(-1, 1, 3), 200);
    m_fisheye = placeCamera(3, QStringLiteral("Hall"), QVector3D(0, 2, 3), 0);
    QVERIFY(m_entrance && slashed && twin && m_fisheye);
    QVERIFY(ExtIfCameraInfoOperator3d(member(m_fisheye).data()).isFisheye());
    QVERIFY(placeObject(QStringLiteral("Object::HumanBasic"), QVector3D(2, -2, 0), QColor()));
    m_cameras = {m_entrance, slashed, twin};
}

// Points the test's camera view at the given camera by copying its angles, direction and position
// into the view model. Call it before an export that takes the picture from m_cameraTrunk for one
// camera; the export of all views sets up its views itself.
void tst_ExportMenu::showCameraView(int id)
{
    if (!m_cameraScene) {
        QQmlComponent component(m_engine);
        component.setData("import QtQuick 2.4\nimport Arvok 1.0\n"
                          "Scene3dVM { x: 0; y: 0; z: 100; width: 480; height: 270 }",
                          QUrl());
        m_cameraScene = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(m_cameraScene, qPrintable(component.errorString()));
        // The parent decides who owns the object, the parent item where it is drawn; the item
        // needs the second to appear in the window at all.
        m_cameraScene->setParent(this);
        m_cameraScene->setParentItem(m_window->contentItem());
        QVERIFY(QMetaObject::invokeMethod(m_cameraScene,
                                          "initializeBy",
                                          Q_ARG(Trunk *, &m_cameraTrunk)));
    }
    const QSharedPointer<BundleExtObject> camera = member(id);
    const ExtIfBase<ExtPrCameraInfo3d> info(camera.data(), SearchOwnOnly);
    const ExtIfBase<ExtPrTransfer3d> transfer(camera.data(), SearchOwnOnly);
    m_cameraViewVM.setViewCameraOriginCameraMiId(id);
    // Matches the width and height given to the item in the QML text above; cameraViewToPng()
    // later checks that an export leaves this size unchanged.
    m_cameraViewVM.setViewDevicePixel(480, 270);
    m_cameraViewVM.setViewCameraDepressionAngle(info->depressionAngle());
    m_cameraViewVM.setViewCameraRotation(info->installationDirection());
    m_cameraViewVM.setAngleDegrees(info->horizontalAngle());
    m_cameraViewVM.setViewCameraPosition(transfer->worldCenter());
}

// Follows the camera's model id to its catalogue entry and takes the resolution chosen by the
// camera's index. This is the size an exported picture must have, whatever the size of the view on
// screen. The model must be in the catalogue.
QSize tst_ExportMenu::resolutionOf(int id) const
{
    const ExtIfBase<ExtPrCameraInfo3d> info(member(id).data(), SearchOwnOnly);
    const ExtIfBase<ExtPrBundleLayoutable> catalogue(master(), SearchNormal);
    const ExtIfBase<ExtPrCameraSpec> spec(catalogue->findByCameraId(info->cameraId()).data(),
                                          SearchOwnOnly);
    const CameraSpec::Resolution &r = spec->resolution(info->resolutionIndex());
    return QSize(r.width, r.height);
}

// The call that the menu item makes, from the window's own view model.
void tst_ExportMenu::invoke(const char *method, Trunk *trunk, int id)
{
    if (id < 0)
        QVERIFY(QMetaObject::invokeMethod(m_vm, method, Q_ARG(Trunk *, trunk)));
    else
        QVERIFY(QMetaObject::invokeMethod(m_vm, method, Q_ARG(Trunk *, trunk), Q_ARG(miid_t, id)));
}

// The call as main.qml writes it, with the camera view's trunk and camera id.
void tst_ExportMenu::callFromQml(const QString &call, int id)
{
    // A child of the window's context, so the expression sees the same names as main.qml, plus the
    // two properties set here. Both are gone when the function returns.
    QQmlContext context(qmlContext(m_window));
    context.setContextProperty(QStringLiteral("cameraTrunk"), &m_cameraTrunk);
    context.setContextProperty(QStringLiteral("cameraId"), id);
    QQmlExpression expression(&context, m_window, call);
    expression.evaluate();
    // Evaluating reports no failure by itself; a wrong name or an unsuitable argument is found
    // only through the expression's error.
    QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
}

void tst_ExportMenu::press(Qt::Key key)
{
    // Shortcuts work in the active window, and a dialog of an earlier step may have taken that
    // role, so the window is activated before each key.
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTest::keyClick(m_window, key, Qt::ControlModifier);
}

void tst_ExportMenu::allViewsMenuFollowsPlacedCameras()
{
    QObject *menu = menuItem("exportCameraViewsMenu");
    QVERIFY(menu);
    QVERIFY(!m_vm->property("isLayoutedCameraExceptFisheye").toBool());
    // The menu has to stay disabled both without any camera and with only a fisheye camera, since
    // such a camera yields no file in this export.
    QVERIFY(!menu->property("enabled").toBool());
    const int fisheye = placeCamera(3, QStringLiteral("Dome"), QVector3D(3, 3, 3), 0);
    QVERIFY(fisheye);
    QVERIFY(!menu->property("enabled").toBool());
    // With only a fisheye camera the new folder stays empty and is opened all the same.
    const QString out = m_files.filePath(QStringLiteral("fisheye"));
    QVERIFY(QDir().mkpath(out));
    m_prompt.folder = out;
    invoke("actionExportCameraViews", &m_cameraTrunk);
    QCOMPARE(m_prompt.shown, QStringList());
    QCOMPARE(m_prompt.opened, QStringList(out + QStringLiteral("/layout_file")));
    QCOMPARE(QDir(m_prompt.opened.value(0)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    QSignalSpy changed(qobject_cast<MenuBarFileOpVM *>(m_vm),
                       &MenuBarFileOpVM::isLayoutedCameraExceptFisheyeChanged);
    QVERIFY(changed.isValid());
    const int camera = placeCamera(0, QStringLiteral("Gate"), QVector3D(2, 2, 3), 0);
    QVERIFY(camera);
    QTRY_VERIFY(menu->property("enabled").toBool());
    // The signal has to come with a change of the answer, not with each camera: placing "Gate"
    // gives 1, removing the fisheye leaves 1, removing "Gate" gives 2.
    QCOMPARE(changed.count(), 1);
    removeObject(fisheye);
    QCOMPARE(changed.count(), 1);
    removeObject(camera);
    QTRY_VERIFY(!menu->property("enabled").toBool());
    QCOMPARE(changed.count(), 2);
    // From here on the document keeps cameras, so the checks above cannot be repeated in a later
    // test.
    buildLayout();
    QTRY_VERIFY(menu->property("enabled").toBool());
}

void tst_ExportMenu::proposedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("plain") << "Entrance"
                           << "layout_file_Entrance.png";
    // Each forbidden character becomes one underscore and runs are not merged: the seven
    // characters after C give seven underscores.
    QTest::newRow("forbidden characters") << "A/B:C*?\"<>|\\"
                                          << "layout_file_A_B_C_______.png";
    // Without a name the separating underscore goes too, leaving the base name alone.
    QTest::newRow("empty name") << ""
                                << "layout_file.png";
}

// The save dialog proposes the document's base name and the camera's name; cancelling it
// writes nothing and says nothing.
void tst_ExportMenu::proposedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, proposed);
    buildLayout();
    const QSharedPointer<BundleExtObject> camera = member(m_entrance);
    ExtPrCommon3d *common = ExtIfBase<ExtPrCommon3d>(camera.data(), SearchOwnOnly).component();
    const QString before = common->name();
    common->setName(name);
    invoke("actionExportCameraView", &m_cameraTrunk, m_entrance);
    // Put back before the first comparison, because a failed one leaves the function at once and
    // would hand the changed name to the later tests.
    common->setName(before);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(m_prompt.asked,
             QStringList(QStringLiteral("Export Camera View as PNG|") + documents + QLatin1Char('/')
                         + proposed + QStringLiteral("|PNG File (*.png)")));
    QCOMPARE(m_prompt.shown, QStringList());
}

void tst_ExportMenu::unsavedDocumentProposals_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("asked");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QTest::newRow("pdf") << "pdf"
                         << "Export Layout to PDF|" + documents
                                + "/layout_file.pdf|PDF File (*.pdf)";
    QTest::newRow("csv") << "csv"
                         << "Export Placed Camera List|" + documents
                                + "/layout_file.csv|CSV File (*.csv)";
    // A folder dialog has no filter, and it starts in the folder itself without a proposed name,
    // so this text has two parts instead of three.
    QTest::newRow("all views") << "views"
                               << "Export All Camera Views as PNG|" + documents;
}

// Cancelled dialogs of a document never saved: the documents folder and "layout_file".
void tst_ExportMenu::unsavedDocumentProposals()
{
    QFETCH(QString, command);
    QFETCH(QString, asked);
    buildLayout();
    if (command == QLatin1String("pdf"))
        press(Qt::Key_E);
    else if (command == QLatin1String("csv"))
        QVERIFY(QMetaObject::invokeMethod(menuItem("exportCsvMenu"), "trigger"));
    else
        invoke("actionExportCameraViews", &m_cameraTrunk);
    // The commands given by key or menu may still be under way when the call returns, hence the
    // comparison that retries for a while.
    QTRY_COMPARE(m_prompt.asked, QStringList(asked));
    QCOMPARE(m_prompt.shown, QStringList());
    QCOMPARE(m_prompt.opened, QStringList());
}

void tst_ExportMenu::cameraViewToPng()
{
    buildLayout();
    showCameraView(m_entrance);
    m_prompt.saveName = m_files.filePath(QStringLiteral("entrance.png"));
    invoke("actionExportCameraView", &m_cameraTrunk, m_entrance);
    QCOMPARE(m_prompt.shown, QStringList());
    m_entranceImage = QImage(m_prompt.saveName);
    QVERIFY(!m_entranceImage.isNull());
    // The file has the camera's own resolution, not the 480 x 270 of the view it is taken from.
    QCOMPARE(m_entranceImage.size(), resolutionOf(m_entrance));
    QVERIFY(m_entranceImage.save(screenshotPath(QStringLiteral("export_camera_view.png"))));
    // The camera looks at the red box straight ahead, with nothing else in sight.
    const QColor centre = m_entranceImage.pixelColor(m_entranceImage.rect().center());
    QVERIFY2(centre.red() > 180 && centre.green() < 80 && centre.blue() < 80,
             qPrintable(centre.name()));
    QCOMPARE(m_entranceImage.pixelColor(2, 2), QColor(Qt::white));
    // The visible camera view keeps its own size.
    const ExtIfBase<ExtPr3dView> live(m_cameraTrunk.getExtObj().data(), SearchOwnOnly);
    QCOMPARE(live->viewport().size(), QSize(480, 270));
    // It shows what the file holds.
    QTest::qWait(100);
    m_window->update();
    // A frame drawn after the update is awaited, so that the grabbed picture shows the current
    // camera and not an older frame.
    QSignalSpy swapped(m_window, &QQuickWindow::frameSwapped);
    QVERIFY(swapped.wait());
    // The camera scene lies at 0, 0 on top of the window, so this corner of the window is its
    // picture.
    const QImage onScreen = m_window->grabWindow().copy(0, 0, 480, 270);
    QVERIFY(onScreen.save(screenshotPath(QStringLiteral("export_camera_view_on_screen.png"))));
    const double share = differingShare(m_entranceImage, onScreen, 48);
    QVERIFY2(share < 0.02, qPrintable(QString::number(share)));
}

void tst_ExportMenu::cameraViewToClipboard()
{
    QVERIFY(!m_entranceImage.isNull());
    QGuiApplication::clipboard()->clear();
    showCameraView(m_entrance);
    callFromQml(QStringLiteral(
                    "menuBarFileOpVM.actionExportCameraViewToClipboard(cameraTrunk, cameraId)"),
                m_entrance);
    QCOMPARE(m_prompt.shown, QStringList());
    QCOMPARE(m_prompt.asked, QStringList());
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), m_entranceImage.size());
    // Both pictures come from the export at the same resolution, so the limits are far tighter
    // than in the comparison with the screen.
    const double share = differingShare(copied, m_entranceImage, 8);
    QVERIFY2(share < 0.001, qPrintable(QString::number(share)));
}

void tst_ExportMenu::allCameraViewsToFolder()
{
    buildLayout();
    QVERIFY(!m_entranceImage.isNull());
    const QString out = m_files.filePath(QStringLiteral("out"));
    // Names in use are numbered past: a folder and a file.
    QVERIFY(QDir().mkpath(out + QStringLiteral("/layout_file")));
    // With "layout_file" taken by a folder and "layout_file_1" by a file, the export has to go on
    // to "layout_file_2". Either kind of entry blocks a name.
    QFile taken(out + QStringLiteral("/layout_file_1"));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();
    m_prompt.folder = out;
    callFromQml(QStringLiteral("menuBarFileOpVM.actionExportCameraViews(cameraTrunk)"));
    QCOMPARE(m_prompt.shown, QStringList());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(m_prompt.asked,
             QStringList(QStringLiteral("Export All Camera Views as PNG|") + documents));
    const QString folder = out + QStringLiteral("/layout_file_2");
    QCOMPARE(m_prompt.opened, QStringList(folder));
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    // Three cameras give three files: the fisheye "Hall" is left out, and the second "Entrance"
    // gets the number 1.
    QCOMPARE(files,
             QStringList({"layout_file_A_B_C.png",
                          "layout_file_Entrance.png",
                          "layout_file_Entrance_1.png"}));
    for (const QString &file : files)
        QCOMPARE(QImage(folder + QLatin1Char('/') + file).size(), resolutionOf(m_entrance));
    // Set up by the export itself, the first camera's view is the one the panel shows.
    const QImage entrance(folder + QStringLiteral("/layout_file_Entrance.png"));
    const double share = differingShare(entrance, m_entranceImage, 24);
    QVERIFY2(share < 0.02, qPrintable(QString::number(share)));
    const QImage twin(folder + QStringLiteral("/layout_file_Entrance_1.png"));
    QVERIFY(twin.save(screenshotPath(QStringLiteral("export_all_views_second_entrance.png"))));
    // Guards against writing the same view twice: the second "Entrance" stands elsewhere and looks
    // in another direction, so its picture must differ clearly.
    QVERIFY(differingShare(twin, m_entranceImage, 24) > 0.05);
    // So is the view of a camera turned the other way round.
    showCameraView(m_cameras.at(2));
    invoke("actionExportCameraViewToClipboard", &m_cameraTrunk, m_cameras.at(2));
    const double turned = differingShare(twin, QGuiApplication::clipboard()->image(), 24);
    QVERIFY2(turned < 0.02, qPrintable(QString::number(turned)));
}

void tst_ExportMenu::pdfPageThroughTheMenu()
{
    buildLayout();
    // A saved document gives the proposed names from here on.
    m_prompt.saveName = m_files.filePath(QStringLiteral("floor2.nax"));
    // Saving comes before the skip below, because later tests expect names that start with floor2
    // even where the PDF tools are missing.
    QVERIFY(QMetaObject::invokeMethod(m_vm, "actionSaveAs"));
    QCOMPARE(m_prompt.shown, QStringList());
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("poppler-utils are not installed");
    QQuickItem *planView = item("planView");
    QVERIFY(planView);
    // The camera scene covers the upper left corner of the window and would hide part of the floor
    // view in the grabbed picture. No later test shows it again.
    if (m_cameraScene)
        m_cameraScene->setVisible(false);
    const QImage window = m_window->grabWindow();
    const QRectF area = planView->mapRectToScene(
        QRectF(0, 0, planView->width(), planView->height()));
    const QImage onScreen = window.copy(area.toRect());

    m_prompt.saveName = m_files.filePath(QStringLiteral("layout.pdf"));
    press(Qt::Key_E);
    QTRY_VERIFY(QFileInfo::exists(m_prompt.saveName));
    QCOMPARE(m_prompt.shown, QStringList());
    QCOMPARE(m_prompt.asked,
             QStringList(QStringLiteral("Export Layout to PDF|") + m_files.filePath("floor2.pdf")
                         + QStringLiteral("|PDF File (*.pdf)")));

    const QString info = run(QStringLiteral("pdfinfo"), {m_prompt.saveName});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\n"))), qPrintable(info));
    // The page follows the shape of the floor view. A3 is 420 x 297 mm, which is 1191 x 842
    // points, lying for a wide view and upright otherwise.
    const bool wide = onScreen.width() > onScreen.height();
    const QString size = wide ? QStringLiteral("1191 x 842") : QStringLiteral("842 x 1191");
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+") + size
                                              + QStringLiteral(" pts \\(A3\\)"))),
             qPrintable(info));
    // At 60 dots per inch the long side of A3 has about 1191 / 72 * 60 = 992 pixels. With
    // -singlefile the output is named page.png, without a page number.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"),
         QStringLiteral("60"),
         QStringLiteral("-png"),
         QStringLiteral("-singlefile"),
         m_prompt.saveName,
         m_files.filePath(QStringLiteral("page"))});
    const QImage page(m_files.filePath(QStringLiteral("page.png")));
    QVERIFY(!page.isNull());
    QVERIFY(page.save(screenshotPath(QStringLiteral("export_pdf_page.png"))));
    QVERIFY(onScreen.save(screenshotPath(QStringLiteral("export_pdf_floor_view.png"))));
    // The floor view fills the page's width or height, centred.
    const QSize fitted = onScreen.size().scaled(page.size(), Qt::KeepAspectRatio);
    const QImage drawn = page.copy(
        QRect(QPoint((page.width() - fitted.width()) / 2, (page.height() - fitted.height()) / 2),
              fitted));
    // The red boxes lie where the floor view shows them.
    const QRectF onPage = redArea(drawn);
    const QRectF shown = redArea(onScreen);
    QVERIFY(!shown.isEmpty());
    // Compares the four edges as parts of the picture, so a shift or a wrong scale of more than 2
    // percent of the width or height is found even if few pixels differ.
    for (const auto &[a, b] : {std::pair(onPage.left(), shown.left()),
                               std::pair(onPage.top(), shown.top()),
                               std::pair(onPage.right(), shown.right()),
                               std::pair(onPage.bottom(), shown.bottom())})
        QVERIFY2(qAbs(a - b) < 0.02, qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));
    const double share = differingShare(drawn, onScreen, 64);
    QVERIFY2(share < 0.1, qPrintable(QString::number(share)));
}

void tst_ExportMenu::pdfAbortedInProgressDialog()
{
    buildLayout();
    m_prompt.saveName = m_files.filePath(QStringLiteral("aborted.pdf"));
    m_prompt.showProgressAtOnce = true;
    // Declared before the key press, so that its timer already runs when the export starts.
    AbortClicker user;
    press(Qt::Key_E);
    // An abort by the user gives this one message; the failed write in failuresWriteNothing()
    // reports a cancelled process first.
    QTRY_COMPARE(m_prompt.shown, QStringList(message("[MESSAGE] Failed to write PDF file.")));
    QVERIFY(user.clicked);
    QCOMPARE(user.title, QStringLiteral("Nordaxis"));
    QCOMPARE(user.label, QStringLiteral("Please wait a moment."));
    QCOMPARE(user.button, QStringLiteral("Abort"));
    // An aborted PDF must not remain as a partial file.
    QVERIFY(!QFileInfo::exists(m_prompt.saveName));
}

void tst_ExportMenu::allViewsAbortedKeepWrittenFiles()
{
    buildLayout();
    const QString out = m_files.filePath(QStringLiteral("aborted"));
    QVERIFY(QDir().mkpath(out));
    m_prompt.folder = out;
    m_prompt.showProgressAtOnce = true;
    const QString folder = out + QStringLiteral("/floor2");
    // Aborted once the first camera's file is there, the export stops before the next one.
    AbortClicker user([folder] { return !QDir(folder).entryList(QDir::Files).isEmpty(); });
    invoke("actionExportCameraViews", &m_cameraTrunk);
    QVERIFY(user.clicked);
    QCOMPARE(m_prompt.shown, QStringList(message("[MESSAGE] Failed to write to a PNG file.")));
    QCOMPARE(m_prompt.opened, QStringList());
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    // The finished picture is kept although the export failed, and the folder is not opened. Its
    // size is checked too, so the file is not a torso.
    QCOMPARE(files, QStringList(QStringLiteral("floor2_Entrance.png")));
    QCOMPARE(QImage(folder + QLatin1Char('/') + files.first()).size(), resolutionOf(m_entrance));
}

void tst_ExportMenu::printThroughTheMenu()
{
    buildLayout();
    // Cancelling the print dialog prints nothing.
    press(Qt::Key_P);
    // The resolution is 0 until the print dialog is first asked for, so this waits for the dialog;
    // no earlier test prints.
    QTRY_VERIFY(m_prompt.printerResolution > 0);
    QVERIFY(m_prompt.printerLandscape);
    QCOMPARE(m_prompt.shown, QStringList());

    // With a file name set, the prompt accepts the second dialog and sends the print to that PDF.
    m_prompt.printTo = m_files.filePath(QStringLiteral("printed.pdf"));
    press(Qt::Key_P);
    QTRY_VERIFY(QFileInfo::exists(m_prompt.printTo));
    QCOMPARE(m_prompt.shown, QStringList());
    QVERIFY(QFileInfo(m_prompt.printTo).size() > 1000);
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        return;
    const QString info = run(QStringLiteral("pdfinfo"), {m_prompt.printTo});
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    // The page has to be wider than high, matching the landscape setting found in the dialog.
    QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());
}

void tst_ExportMenu::csvThroughTheMenu()
{
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        QSKIP("python3 is needed to read the file back");
    buildLayout();
    QObject *menu = menuItem("exportCsvMenu");
    QVERIFY(menu);
    m_prompt.saveName = m_files.filePath(QStringLiteral("cameras.csv"));
    const int waits = m_prompt.waits;
    QVERIFY(QMetaObject::invokeMethod(menu, "trigger"));
    QTRY_VERIFY(QFileInfo::exists(m_prompt.saveName));
    QCOMPARE(m_prompt.shown, QStringList());
    // The wait display has to appear exactly once for the command.
    QCOMPARE(m_prompt.waits, waits + 1);
    QCOMPARE(m_prompt.asked,
             QStringList(QStringLiteral("Export Placed Camera List|")
                         + m_files.filePath("floor2.csv") + QStringLiteral("|CSV File (*.csv)")));
    const QJsonArray rows = readCsvWithPython(m_prompt.saveName);
    // One heading and four cameras. The list includes the fisheye, which the picture export leaves
    // out, and none of the boxes or the person.
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows.at(0).toArray().at(0).toString(), QStringLiteral("Camera Name"));
    QCOMPARE(rows.at(0).toArray().at(21).toString(), QStringLiteral("Pixel Density"));
    QStringList names;
    for (int i = 1; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i).toArray().size(), 22);
        names << rows.at(i).toArray().at(0).toString();
    }
    // The names stand in the order of placing and unchanged: the slash and colon stay, and the
    // duplicate gets no number, unlike in the file names.
    QCOMPARE(names, QStringList({"Entrance", "A/B:C", "Entrance", "Hall"}));
    const QStringList entrance = rows.at(1).toVariant().toStringList();
    QCOMPARE(entrance.at(7).toInt(), resolutionOf(m_entrance).width());
    QCOMPARE(entrance.at(8).toInt(), resolutionOf(m_entrance).height());
    QCOMPARE(entrance.at(11), QStringLiteral("3"));
}

// The panel's camera view of the chosen camera, exported by the shortcuts of the Export menu.
void tst_ExportMenu::cameraCommandsThroughTheMenu()
{
    buildLayout();
    {
        // Selects and activates the entrance camera as a user would, which makes the property
        // panel show its view and enables the commands for a single view.
        ExtIfO3dMasterState state(master());
        state.setSelectedAndActiveToBasic();
        state.selectObject(m_entrance);
        state.activateSelected();
        state.setCurrentObject(m_entrance);
    }
    QObject *itemPropertyVM = m_window->findChild<QObject *>(QStringLiteral("itemPropertyVM"));
    QVERIFY(itemPropertyVM);
    QTRY_VERIFY(itemPropertyVM->property("displayingCameraView").toBool());
    QTRY_VERIFY(menuItem("exportCameraViewMenu")->property("enabled").toBool());
    QVERIFY(menuItem("copyCameraViewMenu")->property("enabled").toBool());
    QQuickItem *view = item("cameraView");
    QVERIFY(view);
    // The grabbed window is in device pixels while item positions are not, so the rectangle is
    // scaled: at a ratio of 2, an item at (100, 50) of size 300 x 200 is copied from (200, 100)
    // with 600 x 400.
    const auto grabView = [this, view] {
        const qreal ratio = m_window->effectiveDevicePixelRatio();
        const QRectF rect = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
        return m_window->grabWindow().copy(
            QRectF(rect.topLeft() * ratio, rect.size() * ratio).toRect());
    };
    // Grabs again and again until a red box is seen, since the panel may need some frames before
    // the camera view is drawn.
    QTRY_VERIFY(!redArea(grabView()).isEmpty());
    const QImage onScreen = grabView();
    QVERIFY(onScreen.save(screenshotPath(QStringLiteral("export_menu_camera_view_panel.png"))));

    m_prompt.saveName = m_files.filePath(QStringLiteral("from_menu.png"));
    press(Qt::Key_G);
    QTRY_VERIFY(QFileInfo::exists(m_prompt.saveName));
    QCOMPARE(m_prompt.shown, QStringList());
    QCOMPARE(m_prompt.asked,
             QStringList(QStringLiteral("Export Camera View as PNG|")
                         + m_files.filePath("floor2_Entrance.png")
                         + QStringLiteral("|PNG File (*.png)")));
    const QImage exported(m_prompt.saveName);
    QCOMPARE(exported.size(), resolutionOf(m_entrance));
    QVERIFY(exported.save(screenshotPath(QStringLiteral("export_menu_camera_view.png"))));
    // What the panel shows, at the camera's resolution.
    const double share = differingShare(exported, onScreen, 48);
    QVERIFY2(share < 0.05, qPrintable(QString::number(share)));

    QGuiApplication::clipboard()->clear();
    press(Qt::Key_B);
    QTRY_VERIFY(!QGuiApplication::clipboard()->image().isNull());
    // The file and the clipboard must carry the same picture, hence the tight limits.
    QVERIFY(differingShare(QGuiApplication::clipboard()->image(), exported, 8) < 0.001);

    const QString out = m_files.filePath(QStringLiteral("from_menu"));
    QVERIFY(QDir().mkpath(out));
    m_prompt.folder = out;
    press(Qt::Key_I);
    QTRY_COMPARE(m_prompt.opened, QStringList(out + QStringLiteral("/floor2")));
    QCOMPARE(QDir(out + QStringLiteral("/floor2")).entryList(QDir::Files, QDir::Name),
             QStringList({"floor2_A_B_C.png", "floor2_Entrance.png", "floor2_Entrance_1.png"}));
    QCOMPARE(m_prompt.shown, QStringList());
}

void tst_ExportMenu::failuresWriteNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("orphan");
    QTest::addColumn<QStringList>("messages");
    const QString png = message("[MESSAGE] Failed to write to a PNG file.");
    QTest::newRow("png into read-only folder") << "png" << false << QStringList(png);
    QTest::newRow("png of camera without model") << "png" << true << QStringList(png);
    QTest::newRow("clipboard of camera without model")
        << "clipboard" << true << QStringList(message("[MESSAGE] Failed to copy to clipboard."));
    QTest::newRow("all views into read-only folder") << "views" << false << QStringList(png);
    QTest::newRow("all views with camera without model") << "views" << true << QStringList(png);
    // Failures while drawing a PDF or a print give two messages, and their order counts because
    // the lists are compared as a whole.
    QTest::newRow("pdf into read-only folder")
        << "pdf" << false
        << QStringList({message("[MESSAGE] The process has been canceled."),
                        message("[MESSAGE] Failed to write PDF file.")});
    QTest::newRow("csv into read-only folder")
        << "csv" << false
        << QStringList(message("[MESSAGE] Error occurred while saving csv file."));
    QTest::newRow("print to read-only folder")
        << "print" << false
        << QStringList({message("[MESSAGE] The process has been canceled."),
                        message("[MESSAGE] Failed to print.")});
}

void tst_ExportMenu::failuresWriteNothing()
{
    QFETCH(QString, command);
    QFETCH(bool, orphan);
    QFETCH(QStringList, messages);
    buildLayout();
    const QString folder = m_files.filePath(QStringLiteral("failure_") + QTest::currentDataTag());
    // Lives until the function ends, by an early return too, so the folder becomes writable again
    // in each case. It also has to be alive during the search for leftover files below.
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (orphan) {
        QVERIFY(QDir().mkpath(folder));
    } else {
        readOnly = std::make_unique<ReadOnlyFolder>(folder);
        if (!readOnly->isUsable())
            QSKIP("no read-only folder can be made here");
    }
    // A camera whose model the catalogue lacks, as after a failed open.
    ExtPrCameraInfo3d *info
        = ExtIfBase<ExtPrCameraInfo3d>(member(m_entrance).data(), SearchOwnOnly).component();
    const int model = info->cameraId();
    // An id that no model is expected to have makes the lookup of the specification fail while the
    // camera itself stays in the document.
    if (orphan)
        info->setCameraId(987654);
    showCameraView(m_entrance);
    QGuiApplication::clipboard()->clear();
    // The command doubles as the extension, giving out.png, out.pdf or out.csv; the other commands
    // do not use this name.
    m_prompt.saveName = folder + QStringLiteral("/out.") + command;
    m_prompt.folder = folder;
    m_prompt.printTo = folder + QStringLiteral("/out.pdf");
    if (command == QLatin1String("png"))
        invoke("actionExportCameraView", &m_cameraTrunk, m_entrance);
    else if (command == QLatin1String("clipboard"))
        invoke("actionExportCameraViewToClipboard", &m_cameraTrunk, m_entrance);
    else if (command == QLatin1String("views"))
        invoke("actionExportCameraViews", &m_cameraTrunk);
    else if (command == QLatin1String("pdf"))
        press(Qt::Key_E);
    else if (command == QLatin1String("print"))
        press(Qt::Key_P);
    else
        QVERIFY(QMetaObject::invokeMethod(menuItem("exportCsvMenu"), "trigger"));
    // Restored before the checks, since a failing one would return and leave the entrance camera
    // without a model for the next rows. The rows that change the model use direct calls, which
    // are finished by now.
    info->setCameraId(model);
    QTRY_COMPARE(m_prompt.shown, messages);
    QCOMPARE(m_prompt.opened, QStringList());
    // The clipboard was emptied before the command, so an image here could only come from the
    // failed export.
    QVERIFY(QGuiApplication::clipboard()->image().isNull());
    // Nothing half-done: no file, and for the all-views export only the empty new folder.
    QStringList left;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Folders are passed over because the export of all views may have created its folder
        // before failing.
        if (!it.fileInfo().isDir())
            left << it.fileName();
    }
    QCOMPARE(left, QStringList());
}

void tst_ExportMenu::pdfCompleteness_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("complete");
    // The rows fix the rule that a complete file ends in exactly "%%EOF" and one line feed.
    // Nothing before it is looked at, so the six bytes alone pass, while a missing line feed or a
    // carriage return before it does not.
    QTest::newRow("finished") << QByteArray("%PDF-1.4\n...\n%%EOF\n") << true;
    QTest::newRow("only the end line") << QByteArray("%%EOF\n") << true;
    QTest::newRow("cut before the line end") << QByteArray("%PDF-1.4\n%%EOF") << false;
    QTest::newRow("carriage return") << QByteArray("%PDF-1.4\n%%EOF\r\n") << false;
    QTest::newRow("cut short") << QByteArray("%PDF-1.4\n1 0 obj") << false;
    QTest::newRow("shorter than the line") << QByteArray("EOF\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_ExportMenu::pdfCompleteness()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, complete);
    const QString path = m_files.filePath(QStringLiteral("check.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    // Closing writes out the buffered bytes; without it the check could read an empty or partial
    // file.
    file.close();
    QCOMPARE(MenuBarFileOpVM::isPdfComplete(path), complete);
    // A file that does not exist counts as incomplete, the same as an empty one.
    QVERIFY(!MenuBarFileOpVM::isPdfComplete(m_files.filePath(QStringLiteral("missing.pdf"))));
}

NAX_MAIN_WINDOW_TEST_MAIN(tst_ExportMenu)

#include "tst_ExportMenu.moc"
