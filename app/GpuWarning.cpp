/*
 * Asks the GPU probe and, if the requirement is not met, blocks in a warning box without a parent
 * window.
 */
#include "app/GpuWarning.h"

#include "render/GpuInformation.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QObject>

void warnIfGpuInsufficient()
{
    if (isGpuRequirementMet())
        return;
    QMessageBox::warning(nullptr,
                         QCoreApplication::applicationName(),
                         QObject::tr("[MESSAGE] Warning: GPU Required."));
}
