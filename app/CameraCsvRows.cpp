/*
 * Builds the text lines of a camera table, one per call to next. The caller runs bind, then
 * collectCameraIds, then next until it answers false. For each camera, fillCameraValues fills the
 * placed values and leaves the catalogue id and resolution index in members, from which
 * fillCatalogueValues looks up the model data. Both write into the shared array m_columns, which
 * joinRow then quotes and joins.
 */
#include "app/CameraCsvRows.h"

#include "framework/BundleExtObject.h"
#include "model/CameraSpec.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/ExtIfCameraSubjectInfo3d.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrLayoutable.h"
#include "model/ExtPrTransfer3d.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

namespace {

// The position here is the column index used in m_columns, so moving a header means changing the
// numbers in both fill methods and in next. The texts are only marked here; headerLine translates
// them when it runs.
const char *const kHeaders[CameraCsvRows::kColumnCount] = {
    QT_TRANSLATE_NOOP("QObject", "Camera Name"),
    QT_TRANSLATE_NOOP("QObject", "Model"),
    QT_TRANSLATE_NOOP("QObject", "Type"),
    QT_TRANSLATE_NOOP("QObject", "Viewing Angle"),
    QT_TRANSLATE_NOOP("QObject", "Viewing Angle Min"),
    QT_TRANSLATE_NOOP("QObject", "Viewing Angle Max"),
    QT_TRANSLATE_NOOP("QObject", "Resolution"),
    QT_TRANSLATE_NOOP("QObject", "Horizontal"),
    QT_TRANSLATE_NOOP("QObject", "Vertical"),
    QT_TRANSLATE_NOOP("QObject", "Unit"),
    QT_TRANSLATE_NOOP("QObject", "Color"),
    QT_TRANSLATE_NOOP("QObject", "Installation Height"),
    QT_TRANSLATE_NOOP("QObject", "X"),
    QT_TRANSLATE_NOOP("QObject", "Y"),
    QT_TRANSLATE_NOOP("QObject", "Depression Angle"),
    QT_TRANSLATE_NOOP("QObject", "Depression Angle Min"),
    QT_TRANSLATE_NOOP("QObject", "Depression Angle Max"),
    QT_TRANSLATE_NOOP("QObject", "Direction"),
    QT_TRANSLATE_NOOP("QObject", "Vendor"),
    QT_TRANSLATE_NOOP("QObject", "Subject Distance"),
    QT_TRANSLATE_NOOP("QObject", "Subject Height"),
    QT_TRANSLATE_NOOP("QObject", "Pixel Density"),
};

} // namespace

void CameraCsvRows::bind(ExtObject *object)
{
    m_bundle.bind(object, SearchNormal);
    m_catalogue.bind(object, SearchNormal);
    m_coefficient.bind(object, SearchNormal);
    m_floor.bind(object, SearchNormal);
}

void CameraCsvRows::collectCameraIds()
{
    m_ids = m_bundle.isValid() ? m_bundle->memberIds() : QList<int>();
    // The value -1 means that the header is still due. Without this call the cursor stays at its
    // initial 0 with no ids, and next answers false at once, without a header.
    m_cursor = -1;
}

// The cursor runs from -1 for the header, over the indexes of m_ids, to their count at the end.
// With ids 4, 9 and 12, where 9 is incomplete, the calls give the header, the row of 4, the row of
// 12, then false. An empty list still gives the header.
bool CameraCsvRows::next(QString *line)
{
    if (m_cursor >= m_ids.size())
        return false;
    if (m_cursor == -1) {
        *line = headerLine();
        m_cursor = 0;
        return true;
    }
    for (;;) {
        // The array is reused between rows, so without this a camera missing from the catalogue
        // would show the model of the camera before it.
        clearFields();
        m_cameraId = 0;
        m_resolutionIndex = 0;
        if (fillCameraValues(m_ids.at(m_cursor)))
            break;
        if (++m_cursor >= m_ids.size())
            return false;
    }
    // Must follow a successful fillCameraValues, which sets the camera id and the resolution index
    // that this step reads.
    fillCatalogueValues();
    if (m_coefficient.isValid())
        m_columns[9] = m_coefficient->unitName();
    m_line = joinRow();
    *line = m_line;
    ++m_cursor;
    return true;
}

QString CameraCsvRows::headerLine()
{
    QStringList fields;
    for (const char *header : kHeaders)
        fields.append(quoteCsvField(QCoreApplication::translate("QObject", header)));
    m_header = fields.join(QLatin1Char(','));
    return m_header;
}

bool CameraCsvRows::fillCameraValues(miid_t id)
{
    if (!m_bundle.isValid())
        return false;
    const QSharedPointer<BundleExtObject> object = m_bundle->member(id);
    if (!object)
        return false;
    const ExtIfBase<ExtPrCommon3d> common(object.data(), SearchOwnOnly);
    const ExtIfBase<ExtPrTransfer3d> transfer(object.data(), SearchOwnOnly);
    const ExtIfBase<ExtPrCameraInfo3d> info(object.data(), SearchOwnOnly);
    const ExtIfCameraInfoOperator3d camera(object.data());
    const ExtIfCameraSubjectInfo3d subject(object.data());
    // The check comes before the first column is written: a member lacking one of these five parts
    // is skipped as a whole, not listed with gaps.
    if (!common.isValid() || !transfer.isValid() || !info.isValid() || camera.isInvalid()
        || !subject.isValid())
        return false;

    // Without a coefficient the positions are written unscaled and the unit column stays empty;
    // without a floor they count from (0, 0, 0). For example, a height of 250 above the origin
    // with coefficient 0.01 is written as 2.5.
    const double coefficient = m_coefficient.isValid() ? m_coefficient->coefficient() : 1.0;
    const QVector3D origin = m_floor.isValid() ? m_floor->originPosition() : QVector3D();
    const QVector3D offset = transfer->worldCenter() - origin;

    m_columns[0] = common->name();
    m_columns[3] = roundToText(info->horizontalAngle(), 1);
    m_columns[4] = roundToText(info->horizontalAngleMin(), 1);
    m_columns[5] = roundToText(info->horizontalAngleMax(), 1);
    // The alpha value comes first in this format: opaque red is #ffff0000.
    m_columns[10] = camera.fieldOfViewColor().name(QColor::HexArgb);
    m_columns[11] = roundToText(double(offset.z()) * coefficient, 2);
    m_columns[12] = roundToText(double(offset.x()) * coefficient, 2);
    m_columns[13] = roundToText(double(offset.y()) * coefficient, 2);
    m_columns[14] = roundToText(info->depressionAngle(), 1);
    m_columns[15] = roundToText(info->depressionAngleMin(), 1);
    m_columns[16] = roundToText(info->depressionAngleMax(), 1);
    m_columns[17] = roundToText(info->installationDirection(), 1);
    m_columns[19] = roundToText(subject.subjectDistance(), 2);
    m_columns[20] = roundToText(subject.subjectHeight(), 2);
    // The figures answer 0 for a density that cannot be computed: no number is better than 0.
    const double density = subject.pixelDensity();
    m_columns[21] = density > 0.0 ? roundToText(density, 2) : QString();
    m_cameraId = info->cameraId();
    m_resolutionIndex = info->resolutionIndex();
    return true;
}

void CameraCsvRows::fillCatalogueValues()
{
    if (!m_catalogue.isValid())
        return;
    const QSharedPointer<BundleExtObject> item = m_catalogue->findByCameraId(m_cameraId);
    if (!item)
        return;
    const ExtIfBase<ExtPrLayoutable> layoutable(item.data(), SearchOwnOnly);
    if (layoutable.isValid()) {
        m_columns[1] = layoutable->modelName();
        m_columns[2] = layoutable->modelType();
    }
    const ExtIfBase<ExtPrCameraSpec> spec(item.data(), SearchOwnOnly);
    if (!spec.isValid())
        return;
    m_columns[18] = spec->vendor();
    // The index belongs to the placed camera but the list to the catalogue item, so they need not
    // agree. When they don't, only columns 6 to 8 stay empty; model, type and vendor are already
    // set.
    if (m_resolutionIndex < 0 || m_resolutionIndex >= spec->resolutions().size())
        return;
    const CameraSpec::Resolution &resolution = spec->resolution(m_resolutionIndex);
    m_columns[6] = resolution.description;
    m_columns[7] = QString::number(resolution.width, 10);
    m_columns[8] = QString::number(resolution.height, 10);
}

void CameraCsvRows::clearFields()
{
    for (QString &column : m_columns)
        column = QLatin1String("");
}

QString CameraCsvRows::joinRow() const
{
    QStringList fields;
    for (const QString &column : m_columns)
        fields.append(quoteCsvField(column));
    return fields.join(QLatin1Char(','));
}

QString quoteCsvField(const QString &text)
{
    QString quoted = text;
    // Quoting keeps commas and line breaks inside one field. The text 12" dome becomes "12""
    // dome".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString roundToText(float value, int decimals)
{
    return roundToText(double(value), decimals);
}

QString roundToText(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString();
    const double scale = std::pow(10.0, decimals);
    // Floor after adding 0.5 sends halves upward for both signs: with one decimal, 12.25 gives
    // 12.3 and -12.25 gives -12.2. The six significant digits can shorten the result further, so
    // 12345.67 with two decimals prints as 12345.7.
    const double whole = std::floor(value * scale + 0.5);
    // A finite but huge value can overflow when multiplied by the scale, so the product is tested
    // as well.
    if (!std::isfinite(whole))
        return QString();
    // Adding 0 turns a negative zero into the plain zero a spreadsheet expects.
    return QString::number(whole / scale + 0.0, 'g', 6);
}
