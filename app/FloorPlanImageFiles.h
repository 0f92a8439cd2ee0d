#pragma once

#include <QString>
#include <QStringList>

// The names under which the floor-plan image lives in the working folder and in documents:
// "floorMapImage." followed by one of five image suffixes, always kept in lower case there.
namespace FloorPlanImageFiles {

QString baseName();
// ".png", ".jpg", ".jpeg", ".bmp", ".gif", in this order.
QStringList suffixes();
// "floorMapImage.png" and so on, in the order of the suffixes.
QStringList fileNames();

// Whether the name is "floorMapImage." with one of the suffixes in any letter case.
bool isImageName(const QString &name);
// The name with its suffix in lower case (the name itself when it is no image name).
QString normalizedName(const QString &name);

// Deletes every floor-plan image of the folder, whatever the letter case of its suffix. False
// when one could not be deleted.
bool removeImages(const QString &folder);

} // namespace FloorPlanImageFiles
