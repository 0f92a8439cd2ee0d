#pragma once

#include <QList>
#include <QString>

// One entry of the camera catalogue: a camera model with the resolutions it offers. The
// catalogue reader fills it from "cameralist.xml" or from a document's own copy; the type
// code is kept as read, so that it can be written back unchanged.
class CameraSpec
{
public:
    // One selectable resolution with the limits of its angles, in degrees.
    struct Resolution
    {
        bool isDefault = false;
        QString description;
        int width = 0;
        int height = 0;
        double depressionAngleMin = 0.0;
        double depressionAngleMax = 0.0;
        double viewAngleMin = 0.0;
        double viewAngleMax = 0.0;
    };

    CameraSpec();
    virtual ~CameraSpec();

    CameraSpec(const CameraSpec &) = default;
    CameraSpec &operator=(const CameraSpec &) = default;

    int id() const { return m_id; }
    QString model() const { return m_model; }
    int type() const { return m_type; }
    QString vendor() const { return m_vendor; }
    bool dayNight() const { return m_dayNight; }
    bool autoFlip() const { return m_autoFlip; }
    QList<Resolution> resolutions() const { return m_resolutions; }
    int resolutionCount() const { return m_resolutions.size(); }

    void setId(int id) { m_id = id; }
    void setModel(const QString &model) { m_model = model; }
    void setType(int type) { m_type = type; }
    void setVendor(const QString &vendor) { m_vendor = vendor; }
    void setDayNight(bool dayNight) { m_dayNight = dayNight; }
    void setAutoFlip(bool autoFlip) { m_autoFlip = autoFlip; }

    void addResolution(const Resolution &resolution);
    // False, with out untouched, for an index outside the list.
    bool resolution(int index, Resolution *out) const;

    // Code 3 is translated at each call; unknown codes give "Unknown" and "Camera::Basic".
    static QString typeToDisplayName(int type);
    static QString typeToDesignId(int type);
    // Exact comparison with the current display names; any other text gives 0.
    static int displayNameToType(const QString &text);

private:
    int m_id = 0;
    QString m_model;
    int m_type = 0;
    QString m_vendor;
    bool m_dayNight = false;
    bool m_autoFlip = false;
    QList<Resolution> m_resolutions;
};
