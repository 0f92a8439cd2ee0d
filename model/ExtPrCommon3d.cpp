/*
 * Stores an object's name and type and exposes both as read-only text. A rename runs through
 * setName(), which ignores an equal name, records the step and then signals; undo and redo call
 * the same setter, so receivers hear of restored names too. The type bypasses history and signals.
 */
#include "model/ExtPrCommon3d.h"

#include "framework/ExtPrAccessor.h"
#include "framework/ExtPrValueUtils.h"

#include <iterator>

namespace {

// Gives null for a component of another type, which the getters answer with false and an empty
// text.
const ExtPrCommon3d *asCommon3d(const ExtPrBaseObj *component)
{
    return dynamic_cast<const ExtPrCommon3d *>(component);
}

bool getName(const ExtPrBaseObj *component, QString *text)
{
    text->clear();
    const ExtPrCommon3d *common = asCommon3d(component);
    if (!common)
        return false;
    *text = common->name();
    return true;
}

bool getObjectType(const ExtPrBaseObj *component, QString *text)
{
    text->clear();
    const ExtPrCommon3d *common = asCommon3d(component);
    if (!common)
        return false;
    *text = ExtPrValueUtils::intToText(common->objectType());
    return true;
}

// Both read-only: the document reader hands name and type to the object creator instead.
} // namespace

ExtPrCommon3d::ExtPrCommon3d(ExtObject *owner)
    : ExtPrBase<ExtPrCommon3d>(owner)
{}

ExtPrCommon3d::~ExtPrCommon3d() = default;

void ExtPrCommon3d::setName(const QString &name)
{
    if (name == m_name)
        return;
    // The history struct has no equality operator, so the comparison of the two snapshots is
    // passed in as a third argument.
    recordChange([this] { return ExtPrCommon3dHistory{m_name}; },
                 [&] { m_name = name; },
                 [](const ExtPrCommon3dHistory &after, const ExtPrCommon3dHistory &before) {
                     return after.name == before.name;
                 });
    signalSender().send(typeId(), 0, NameChanged);
}

void ExtPrCommon3d::setObjectType(int type)
{
    m_objectType = type;
}

void ExtPrCommon3d::copyValues(const QSharedPointer<ExtPrCommon3d> &other)
{
    if (!other)
        return;
    // Writes the fields directly, so a copy records no undo step and sends no NameChanged.
    m_name = other->m_name;
    m_objectType = other->m_objectType;
}

ExtPrAccessorTable ExtPrCommon3d::accessorTable() const
{
    static const ExtPrAccessor kTable[] = {
        {ExtPrValueUtils::Text, &getName, nullptr},
        {ExtPrValueUtils::Int, &getObjectType, nullptr},
    };
    static_assert(std::size(kTable) == AccessorCount, "one entry per accessor");
    return {kTable, AccessorCount};
}

void ExtPrCommon3d::restoreForUndo(const ExtPrCommon3dHistory &before, const ExtPrCommon3dHistory &)
{
    setName(before.name);
}

void ExtPrCommon3d::restoreForRedo(const ExtPrCommon3dHistory &, const ExtPrCommon3dHistory &after)
{
    setName(after.name);
}
