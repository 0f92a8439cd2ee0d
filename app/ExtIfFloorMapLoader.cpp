/*
 * Turns an image file into the floor plan by placing it as the texture on a floor plate. The
 * method load checks the image, finds or creates the plate, applies the texture and copies the
 * file to the working folder, undoing its steps when a later one fails. On success it keeps the
 * aspect ratio, which fitPlate then uses to scale the plate and to move the floor origin to the
 * plate's corner. Methods share the plate by searching for it again, not by storing its id.
 */
#include "ExtIfFloorMapLoader.h"

#include "app/FloorPlanImageFiles.h"
#include "app/LayoutDocumentWriter.h"
#include "framework/BundleExtObject.h"
#include "framework/Searcher.h"
#include "framework/WorkingFolderPath.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrStateSignalBlocker.h"
#include "model/ExtPrTransfer3d.h"
#include "render/mesh/TextureImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QQuaternion>
#include <QVector3D>

namespace {

// Gives a plain pointer without ownership, which callers test for null before use.
template<class T>
T *own(BundleExtObject *object)
{
    return ExtIfBase<T>(object, SearchOwnOnly).component();
}

// The floor-plan images of the working folder, to be put back when a copy fails half way.
QHash<QString, QByteArray> readFloorPlanImages()
{
    QHash<QString, QByteArray> images;
    const QString folder = workingFolderPath();
    if (folder.isEmpty())
        return images;
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files)) {
        if (!FloorPlanImageFiles::isImageName(info.fileName()))
            continue;
        QFile file(info.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly))
            images.insert(info.fileName(), file.readAll());
    }
    return images;
}

void restoreFloorPlanImages(const QHash<QString, QByteArray> &images)
{
    const QString folder = workingFolderPath();
    if (folder.isEmpty())
        return;
    // Cleared before writing back, so that an image left by the failed copy does not remain beside
    // the restored ones.
    FloorPlanImageFiles::removeImages(folder);
    for (auto it = images.cbegin(); it != images.cend(); ++it) {
        QFile file(folder + QLatin1Char('/') + it.key());
        if (file.open(QIODevice::WriteOnly))
            file.write(it.value());
    }
}

} // namespace

ExtIfFloorMapLoader::ExtIfFloorMapLoader()
    : m_copyImage(copyFloorPlanImage)
{}

void ExtIfFloorMapLoader::bind(ExtObject *object)
{
    m_state.bind(object, 0);
    m_bundle.bind(object, 0);
    m_floor.bind(object, 0);
    m_masterState.bind(object);
    m_creator.bind(object, 0);
    m_transfer.bind(object);
}

void ExtIfFloorMapLoader::setImageCopier(ImageCopier copier)
{
    m_copyImage = std::move(copier);
}

bool ExtIfFloorMapLoader::hasImageSuffix(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The listed suffixes carry their dot while QFileInfo gives none, so it is added: Plan.PNG is
    // looked up as .png.
    return !suffix.isEmpty() && FloorPlanImageFiles::suffixes().contains(QLatin1Char('.') + suffix);
}

// The tests on the file come first, so a refused image leaves the plate, the texture and the
// working folder untouched. Each failure sets its own code in m_errorCode before false is
// returned.
bool ExtIfFloorMapLoader::load(const QUrl &url)
{
    m_errorCode = NoError;
    const QString path = url.toLocalFile();
    QImageReader reader(path);
    // The size is read from the header: an image whose size is unknown, zero or beyond
    // what a texture may be read from cannot become the plan.
    if (!hasImageSuffix(path) || !reader.canRead()) {
        m_errorCode = NotImage;
        return false;
    }
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        m_errorCode = NotImage;
        return false;
    }
    if (!isImageSizeWithinBudget(size)) {
        m_errorCode = TooLarge;
        return false;
    }

    int plate = findFloorPlate();
    bool created = false;
    if (plate == 0 || !m_masterState.contains(plate)) {
        plate = createFloorPlate(QStringLiteral("Floor"));
        // Remembered for undo: a plate made by this call is removed again, while one that was
        // there before only gets its old texture back.
        created = true;
        if (plate == 0) {
            m_errorCode = NoPlate;
            return false;
        }
    }
    m_masterState.setSelectedAndActiveToBasic();

    ExtPrGeometries3d *geometries = own<ExtPrGeometries3d>(m_bundle->member(plate).data());
    const QUrl previousTexture = geometries ? geometries->texture() : QUrl();
    const QUrl previousUrl = m_imageUrl;
    // Set before applyTexture, which takes the URL from this member and not from a parameter.
    m_imageUrl = url;
    // Captures by reference, so it must only run inside this call. The texture is compared first,
    // so that setTexture is not called when nothing changed.
    const auto undo = [&]() {
        m_imageUrl = previousUrl;
        if (created)
            m_creator.removeObject(plate);
        else if (geometries && geometries->texture() != previousTexture)
            geometries->setTexture(previousTexture);
    };
    if (!applyTexture()) {
        undo();
        m_errorCode = TooLarge;
        return false;
    }
    // Without its copy in the working folder the plan would be lost with the next save.
    const QHash<QString, QByteArray> previousImages = readFloorPlanImages();
    // An empty copier counts as a failed copy.
    if (!m_copyImage || !m_copyImage(path)) {
        restoreFloorPlanImages(previousImages);
        undo();
        m_errorCode = CopyFailed;
        return false;
    }
    // The height cannot be zero here, since empty sizes were refused above. Being set last, the
    // ratio still belongs to the previous plan after a failed load.
    m_aspect = double(size.width()) / double(size.height());
    m_floor->setFloorState(1);
    return true;
}

int ExtIfFloorMapLoader::findFloorPlate() const
{
    if (!m_bundle.isValid())
        return 0;
    for (const QSharedPointer<BundleExtObject> &member : m_bundle->members()) {
        ExtPrCommon3d *common = own<ExtPrCommon3d>(member.data());
        // The first plate in the order of the members wins. The result 0 stands for no plate, so
        // callers test for it before using the id.
        if (common && common->objectType() == ExtPrCommon3d::TypeFloorPlate)
            return member->id();
    }
    return 0;
}

int ExtIfFloorMapLoader::createFloorPlate(const QString &name)
{
    const QVector3D position(0, 0, 0);
    // The scalar comes first in QQuaternion, so this is the identity: no rotation.
    const QQuaternion rotation(1, 0, 0, 0);
    return m_creator.createObject(ExtPrCommon3d::TypeFloorPlate,
                                  QStringLiteral("Object::BasicPlate"),
                                  name,
                                  &position,
                                  &rotation);
}

bool ExtIfFloorMapLoader::applyTexture()
{
    const int plate = findFloorPlate();
    if (plate == 0)
        return false;
    ExtPrGeometries3d *geometries = own<ExtPrGeometries3d>(m_bundle->member(plate).data());
    return geometries && geometries->setTexture(m_imageUrl);
}

// Does nothing before a plate and a positive aspect ratio exist, so it belongs after a successful
// load.
void ExtIfFloorMapLoader::fitPlate()
{
    const int plate = findFloorPlate();
    if (plate == 0 || m_aspect <= 0.0)
        return;
    {
        // The inner block ends the blocker's life before setOriginFromPlate runs, so the change of
        // origin happens without it.
        const std::unique_ptr<ExtPrStateSignalBlocker> blocker = m_state->createSignalBlocker();
        // The longer side gets the full plate size and the other is reduced to keep the
        // proportions. With a plate size of 10, an image of 2000 by 1000 has ratio 2 and gives 10
        // by 5; one of 1000 by 2000 has ratio 0.5 and gives 5 by 10.
        const QVector3D scale
            = m_aspect >= 1.0 ? QVector3D(float(m_plateSize), float(m_plateSize / m_aspect), 1.0f)
                              : QVector3D(float(m_aspect * m_plateSize), float(m_plateSize), 1.0f);
        m_transfer.setObjectTransform(plate, nullptr, &scale, nullptr);
        m_masterState.setSelectedAndActiveToBasic();
    }
    setOriginFromPlate(plate);
}

void ExtIfFloorMapLoader::setOriginFromPlate(int plate)
{
    BundleExtObject *object = m_bundle->member(plate).data();
    ExtPrGeometries3d *geometries = own<ExtPrGeometries3d>(object);
    ExtPrTransfer3d *transfer = own<ExtPrTransfer3d>(object);
    if (!geometries || !transfer)
        return;
    const QVector3D minimum = geometries->cornerOnCube().minimum();
    const QVector3D scale = transfer->scale();
    // The corner is scaled but the plate's position is not added, which fits a plate at (0, 0, 0)
    // as createFloorPlate makes it. A minimum of (-0.5, -0.5) with scale (10, 5) puts the origin
    // at (-5, -2.5, 0). It reads the scale set by fitPlate, so it must run after it.
    m_floor->setOriginPosition(QVector3D(scale.x() * minimum.x(), scale.y() * minimum.y(), 0));
}
