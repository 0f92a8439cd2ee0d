#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QUrl;

// Texture images are fitted into the GPU's limit and converted to RGBA8888 before a mesh takes
// them. Memory for a large image may run out: a try that yields no image is repeated with the
// box shrunk by 0.75 until both sides of the box are below 1000 pixels.

// Images from outside (floor plans, document textures) are refused before decoding when the
// size in their header is not valid or holds more pixels than this: some readers decode at
// full size before they scale.
constexpr qint64 kMaxImagePixels = qint64(1) << 28;
bool isImageSizeWithinBudget(const QSize &size);

// Gives the source scaled to exactly the size and converted to RGBA8888, or a null image.
using TextureImageScaler = std::function<QImage(const QImage &source, const QSize &size)>;
// Reads the file scaled to exactly the size (an invalid size: at its own size), or a null image.
using TextureImageReader = std::function<QImage(const QString &filePath, const QSize &size)>;

// False, with a null image in out, when no try succeeds. Out may be the source itself.
bool fitTextureImage(const QImage &source, QSize limit, QImage *out);
bool fitTextureImage(const QImage &source,
                     QSize limit,
                     QImage *out,
                     const TextureImageScaler &scale);

// Null when the file is not a readable image, its header size is outside the pixel budget or
// no try succeeds. Large images are scaled while
// they are read, so the full-size image never has to fit in memory.
std::unique_ptr<QImage> loadTextureImage(const QUrl &file, QSize limit);
std::unique_ptr<QImage> loadTextureImage(const QUrl &file,
                                         QSize limit,
                                         const TextureImageReader &read);
