#pragma once

#include "framework/ExtIfBase.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtIfO3dMasterTransfer.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrState.h"

#include <QString>
#include <QUrl>

#include <functional>

class ExtObject;

// Puts a floor-plan image on the floor plate of a document, creating the plate when there is
// none. A load either succeeds completely (texture, copy in the working folder, floor state)
// or leaves the plate, its texture and the working folder's image as they were.
class ExtIfFloorMapLoader
{
public:
    enum ErrorCode { NoError = 0, NotImage = 1, TooLarge = 2, NoPlate = 3, CopyFailed = 4 };

    // Copies the image into the working folder; false when it could not.
    using ImageCopier = std::function<bool(const QString &path)>;

    ExtIfFloorMapLoader();

    void bind(ExtObject *object);
    void setImageCopier(ImageCopier copier);

    bool load(const QUrl &url);
    int errorCode() const { return m_errorCode; }
    double aspect() const { return m_aspect; }
    void fitPlate();

    int findFloorPlate() const;
    int createFloorPlate(const QString &name);
    bool applyTexture();
    void setOriginFromPlate(int plate);

    static bool hasImageSuffix(const QString &path);

private:
    double m_aspect = 0.0;
    QUrl m_imageUrl;
    double m_plateSize = 50.0;
    ExtIfBase<ExtPrState> m_state;
    ExtIfO3dMasterState m_masterState;
    ExtIfO3dMasterCreator m_creator;
    ExtIfO3dMasterTransfer m_transfer;
    ExtIfBase<ExtPrBundle3d> m_bundle;
    ExtIfBase<ExtPrFloor> m_floor;
    ImageCopier m_copyImage;
    int m_errorCode = NoError;
};
