/*
 * Keeps the id and three texts of one placed object as a copyable value. The id has no setter, so
 * it changes only when a whole item is assigned. The text setters share assignIfDifferent, whose
 * answer tells LayoutedItemList::setData whether to emit dataChanged.
 */
#include "views/LayoutedItem.h"

namespace {

bool assignIfDifferent(QString &field, const QString &text)
{
    if (field == text)
        return false;
    field = text;
    return true;
}

} // namespace

LayoutedItem::LayoutedItem() = default;

LayoutedItem::LayoutedItem(miid_t miid,
                           const QString &object3dName,
                           const QString &modelName,
                           const QString &layoutedType)
    : m_miid(miid)
    , m_object3dName(object3dName)
    , m_modelName(modelName)
    , m_layoutedType(layoutedType)
{}

LayoutedItem::~LayoutedItem() = default;

bool LayoutedItem::setObject3dName(const QString &object3dName)
{
    return assignIfDifferent(m_object3dName, object3dName);
}

bool LayoutedItem::setModelName(const QString &modelName)
{
    return assignIfDifferent(m_modelName, modelName);
}

bool LayoutedItem::setLayoutedType(const QString &layoutedType)
{
    return assignIfDifferent(m_layoutedType, layoutedType);
}
