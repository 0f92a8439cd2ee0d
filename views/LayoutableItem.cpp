/*
 * Reads a catalogue item's texts and type through its placeable-item part. The part is tested at
 * each read, so a row without one gives empty strings and type 0.
 */
#include "views/LayoutableItem.h"

#include "framework/ExtObject.h"
#include "framework/Searcher.h"

LayoutableItem::LayoutableItem(QObject *parent)
    : QObject(parent)
{}

// A null item gives the id 0, the same as a row made without an item.
LayoutableItem::LayoutableItem(ExtObject *catalogueItem, QObject *parent)
    : QObject(parent)
    , m_miid(catalogueItem ? catalogueItem->id() : 0)
    , m_layoutable(catalogueItem, SearchNormal)
{}

LayoutableItem::~LayoutableItem() = default;

QString LayoutableItem::modelName() const
{
    return m_layoutable.isValid() ? m_layoutable->modelName() : QString();
}

QString LayoutableItem::modelType() const
{
    return m_layoutable.isValid() ? m_layoutable->modelType() : QString();
}

QString LayoutableItem::design() const
{
    return m_layoutable.isValid() ? m_layoutable->design() : QString();
}

int LayoutableItem::layoutableType() const
{
    return m_layoutable.isValid() ? m_layoutable->layoutableType() : 0;
}
