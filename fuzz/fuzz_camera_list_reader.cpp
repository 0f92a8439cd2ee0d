/*
 * Parses the input bytes as XML and, when the root element is that of a camera catalogue, reads
 * the cameras from it, all in memory and without the working folder.
 */
#include "FuzzSupport.h"

#include "model/CameraListReader.h"

#include <QDomDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QDomDocument document;
    if (!document.setContent(
            QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size))))
        return 0;
    CameraListReader reader;
    if (CameraListReader::isCameraListDocument(document))
        reader.readAllCameras(document);
    return 0;
}
