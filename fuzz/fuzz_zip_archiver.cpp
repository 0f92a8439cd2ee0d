/*
 * Presents the input bytes to the archiver as an in-memory file, extracts it into the working
 * folder, then has checkAndClear abort the run if anything landed beside that folder.
 */
#include "FuzzSupport.h"

#include "app/ZipArchiver.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer source;
    source.setData(reinterpret_cast<const char *>(data), int(size));
    source.open(QIODevice::ReadOnly);
    ZipArchiver zip;
    zip.setTempFolder(FuzzSupport::workFolder());
    zip.extractAll(&source, QDir(FuzzSupport::workFolder()));
    FuzzSupport::checkAndClear();
    return 0;
}
