#include "FuzzSupport.h"

#include "app/LayoutDocumentReader.h"
#include "app/LayoutDocumentWriter.h"
#include "app/LayoutXmlTree.h"
#include "framework/TrunkExtObject.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialize(argc, argv);
    return 0;
}

// A document that loads is applied to a fresh layout, and what was applied must save. Read
// in slices at every possible cut, the file must give what one pass gives.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzSupport::workFolder() + QStringLiteral("/layout.xml");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    {
        LayoutXmlTree whole;
        LayoutXmlTree sliced;
        if (whole.load(path, 0) != sliced.load(path, 1) || whole != sliced)
            std::abort();
    }
    LayoutDocumentReader reader;
    if (reader.load(path)) {
        const auto document = ExtObjectBuilder::createExtObjForDocOption(
            ExtObjectBuilder::getExtObjForAppOption());
        const auto items = ExtObjectBuilder::createExtObjForLayoutableItems(document);
        const auto master = ExtObjectBuilder::createExtObjForObject3dMaster(items);
        if (reader.apply(master.data())) {
            QDomDocument doc;
            buildLayoutDom(master.data(), doc);
        }
    }
    FuzzSupport::checkAndClear();
    return 0;
}
