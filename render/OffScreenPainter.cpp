/*
 * Limits output sizes and prepares the copy of a view that is drawn off screen.
 */
#include "render/OffScreenPainter.h"

#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/TrunkExtObject.h"
#include "model/ExtAPrBundle2d.h"

QSize clampOffScreenSize(const QSize &size)
{
    if (size.width() <= kMaxOffScreenEdge && size.height() <= kMaxOffScreenEdge)
        return size;
    // The longer side becomes 32768 and the other follows: 65536 x 16384 gives 32768 x 8192.
    return size.scaled(kMaxOffScreenEdge, kMaxOffScreenEdge, Qt::KeepAspectRatio);
}

QSharedPointer<TrunkExtObject> cloneSceneViewForOffScreen(const TrunkExtObject &view)
{
    const QSharedPointer<TrunkExtObject> copy = ExtObjectBuilder::createEmptyTrunkExtObj();
    copy->copyFrom(view);
    // Only a copy with 2D items of its own has positions to rebuild.
    const ExtIfBase<ExtAPrBundle2d> items(copy.data(), SearchOwnOnly);
    if (items.isValid())
        items->rebuildItems();
    return copy;
}
