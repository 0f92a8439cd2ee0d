/*
 * Keeps a camera model's resolutions in the order they were added and answers look-ups by index
 * without failing.
 */
#include "model/ExtPrCameraSpec.h"

ExtPrCameraSpec::ExtPrCameraSpec(ExtObject *owner)
    : ExtPrBase<ExtPrCameraSpec>(owner)
{}

void ExtPrCameraSpec::addResolution(const CameraSpec::Resolution &resolution)
{
    m_resolutions.append(resolution);
}

const CameraSpec::Resolution &ExtPrCameraSpec::resolution(int index) const
{
    static const CameraSpec::Resolution kEmpty;
    if (index < 0 || index >= m_resolutions.size())
        return kEmpty;
    return m_resolutions.at(index);
}

int ExtPrCameraSpec::defaultResolutionIndex() const
{
    for (int i = 0; i < m_resolutions.size(); ++i) {
        if (m_resolutions.at(i).isDefault)
            return i;
    }
    // An empty list gives 0 as well, which resolution() then answers with its shared empty record.
    return 0;
}
