#pragma once

#include "framework/ExtIfBase.h"
#include "framework/MiId.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrFloor.h"

#include <QList>
#include <QString>

#include <array>

class ExtObject;

// The lines of the placed-camera list: the header, then one line per complete camera in
// ascending object id. Made on the stack for one export, GUI thread only. A camera whose
// catalogue item or selected resolution is missing keeps those columns empty.
class CameraCsvRows
{
public:
    static constexpr int kColumnCount = 22;

    void bind(ExtObject *object);
    void collectCameraIds();
    // The next line without its line end; false at the end.
    bool next(QString *line);

    QString headerLine();
    bool fillCameraValues(miid_t id);
    void fillCatalogueValues();
    void clearFields();
    QString joinRow() const;

private:
    std::array<QString, kColumnCount> m_columns;
    int m_cameraId = 0;
    int m_resolutionIndex = 0;
    ExtIfBase<ExtPrBundle3d> m_bundle;
    ExtIfBase<ExtPrBundleLayoutable> m_catalogue;
    ExtIfBase<ExtPrCoefficient> m_coefficient;
    ExtIfBase<ExtPrFloor> m_floor;
    QString m_header;
    QString m_line;
    QList<int> m_ids;
    int m_cursor = 0;
};

// The text in double quotation marks, each one inside doubled.
QString quoteCsvField(const QString &text);
// The value rounded half up to the decimals and printed with up to 6 significant digits;
// empty for a value that is not finite.
QString roundToText(float value, int decimals);
QString roundToText(double value, int decimals);
