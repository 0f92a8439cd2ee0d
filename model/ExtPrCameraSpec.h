#pragma once

#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBase.h"
#include "model/CameraSpec.h"

#include <QList>
#include <QString>

// The catalogue data of a camera catalogue item beside its placeable-item component: what
// placed cameras read of their model (resolutions and their angle limits, flags). It keeps
// no history and sends no signals; copying it onto another object copies nothing, since
// documents carry catalogue entries as CameraSpec records.
class ExtPrCameraSpec : public ExtPrBase<ExtPrCameraSpec>
{
public:
    explicit ExtPrCameraSpec(ExtObject *owner);

    static int typeId() { return ComponentTypeId::ExtPrCameraSpec; }

    int cameraId() const { return m_cameraId; }
    // The catalogue's type code, kept so that a document writes the number that was read.
    int cameraType() const { return m_cameraType; }
    QString vendor() const { return m_vendor; }
    bool dayNight() const { return m_dayNight; }
    bool autoFlip() const { return m_autoFlip; }
    const QList<CameraSpec::Resolution> &resolutions() const { return m_resolutions; }

    // Nothing observes these values, so the setters store without signal or history.
    void setCameraId(int cameraId) { m_cameraId = cameraId; }
    void setCameraType(int cameraType) { m_cameraType = cameraType; }
    void setVendor(const QString &vendor) { m_vendor = vendor; }
    void setDayNight(bool dayNight) { m_dayNight = dayNight; }
    void setAutoFlip(bool autoFlip) { m_autoFlip = autoFlip; }

    void addResolution(const CameraSpec::Resolution &resolution);
    // An index outside the list gives a shared record with every field at its default.
    const CameraSpec::Resolution &resolution(int index) const;
    // The first resolution flagged default, else 0.
    int defaultResolutionIndex() const;

private:
    int m_cameraId = 0;
    int m_cameraType = 0;
    QString m_vendor;
    bool m_dayNight = false;
    bool m_autoFlip = false;
    QList<CameraSpec::Resolution> m_resolutions;
};
