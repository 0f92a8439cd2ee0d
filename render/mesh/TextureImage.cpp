/*
 * Fits texture images, held in memory or in a file, into a size limit and retries smaller when a
 * try yields nothing. Both paths pick a starting box, fit the image into it keeping its
 * proportions, and hand that size to a replaceable scaler or reader. A file's size is probed
 * first, so one over the pixel budget is turned away before the reader runs.
 */
#include "render/mesh/TextureImage.h"

#include "framework/ArvokAllocExceptionDisabler.h"

#include <QImageReader>
#include <QUrl>

#include <new>

namespace {

// Below this on both sides a failed try gives up instead of shrinking further.
constexpr int kShrinkFloor = 1000;
constexpr qreal kShrinkFactor = 0.75;

// The size into which QImage::scaled with Qt::KeepAspectRatio would put the image.
QSize fittedSize(const QSize &size, const QSize &box)
{
    // A very flat image would drop to zero on one side: 5000 x 1 in a 1000 x 1000 box gives 1000 x
    // 0, raised here to 1000 x 1.
    return size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QSize startingBox(const QSize &imageSize, const QSize &limit)
{
    // One side over the limit is enough: 4000 x 100 under 2048 x 2048 becomes 2048 x 51. An image
    // within the limit keeps its size and is not enlarged.
    if (limit.width() < imageSize.width() || limit.height() < imageSize.height())
        return limit;
    return imageSize;
}

bool isBelowShrinkFloor(const QSize &box)
{
    return box.width() < kShrinkFloor && box.height() < kShrinkFloor;
}

QImage scaleAndConvert(const QImage &source, const QSize &size)
{
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGBA8888);
}

QImage readScaled(const QString &filePath, const QSize &size)
{
    QImageReader reader(filePath);
    if (size.isValid())
        reader.setScaledSize(size);
    return reader.read();
}

// Inside the allocation guard a failed operator new throws; it counts as a failed try.
template<typename Try>
QImage imageOrNull(const Try &attempt)
{
    try {
        return attempt();
    } catch (const std::bad_alloc &) {
        return QImage();
    }
}

} // namespace

bool isImageSizeWithinBudget(const QSize &size)
{
    // Multiplied in 64 bits because two int sides can overflow 32; 16384 x 16384 is exactly 2^28
    // and still passes.
    return size.width() > 0 && size.height() > 0
           && qint64(size.width()) * qint64(size.height()) <= kMaxImagePixels;
}

bool fitTextureImage(const QImage &source, QSize limit, QImage *out)
{
    return fitTextureImage(source, limit, out, scaleAndConvert);
}

bool fitTextureImage(const QImage &source, QSize limit, QImage *out, const TextureImageScaler &scale)
{
    if (!out)
        return false;
    // Out-of-memory must come back as a null image, not pass through the depletion handler.
    const ArvokAllocExceptionDisabler guard;
    // This copy keeps the pixels alive when out is the source itself, which the next line clears.
    const QImage input = source;
    *out = QImage();
    if (input.isNull())
        return false;
    QSize box = startingBox(input.size(), limit);
    for (;;) {
        *out = imageOrNull([&] { return scale(input, fittedSize(input.size(), box)); });
        if (!out->isNull())
            return true;
        // Checked after the try, so even a small image gets one. A 2000 x 2000 box is tried at
        // 2000, 1500, 1125 and 844, then given up.
        if (isBelowShrinkFloor(box))
            return false;
        box *= kShrinkFactor;
    }
}

std::unique_ptr<QImage> loadTextureImage(const QUrl &file, QSize limit)
{
    return loadTextureImage(file, limit, readScaled);
}

std::unique_ptr<QImage> loadTextureImage(const QUrl &file,
                                         QSize limit,
                                         const TextureImageReader &read)
{
    const ArvokAllocExceptionDisabler guard;
    const QString filePath = file.toLocalFile();
    if (filePath.isEmpty())
        return nullptr;
    QImageReader probe(filePath);
    if (!probe.canRead())
        return nullptr;
    // A format that cannot report its size gives an invalid one here, which the budget check
    // refuses.
    const QSize imageSize = probe.size();
    if (!isImageSizeWithinBudget(imageSize))
        return nullptr;
    QSize box = startingBox(imageSize, limit);
    for (;;) {
        const QSize size = fittedSize(imageSize, box);
        QImage image = imageOrNull([&] { return read(filePath, size); });
        if (!image.isNull())
            return std::make_unique<QImage>(std::move(image));
        if (isBelowShrinkFloor(box))
            return nullptr;
        box *= kShrinkFactor;
    }
}
