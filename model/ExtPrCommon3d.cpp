#include "model/ExtPrCommon3d.h"

#include "framework/ExtPrAccessor.h"
#include "framework/ExtPrValueUtils.h"

namespace {

constexpr int kNameChanged = 1;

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
const ExtPrAccessor kAccessors[] = {
    {ExtPrValueUtils::Text, &getName, nullptr},
    {ExtPrValueUtils::Int, &getObjectType, nullptr},
};

constexpr int kAccessorCount = int(sizeof(kAccessors) / sizeof(kAccessors[0]));

} // namespace

ExtPrCommon3d::ExtPrCommon3d(ExtObject *owner)
    : ExtPrBase<ExtPrCommon3d>(owner)
{}

ExtPrCommon3d::~ExtPrCommon3d() = default;

void ExtPrCommon3d::setName(const QString &name)
{
    if (name == m_name)
        return;
    if (beginRecord()) {
        const ExtPrCommon3dHistory before{m_name};
        storeBefore(&before);
    }
    m_name = name;
    if (const ExtPrCommon3dHistory *before = recordedBefore()) {
        const ExtPrCommon3dHistory after{m_name};
        storeAfter(before->name == m_name ? nullptr : &after);
    }
    signalSender().send(typeId(), 0, kNameChanged);
}

void ExtPrCommon3d::setObjectType(int type)
{
    m_objectType = type;
}

void ExtPrCommon3d::copyValues(const QSharedPointer<ExtPrCommon3d> &other)
{
    if (!other)
        return;
    m_name = other->m_name;
    m_objectType = other->m_objectType;
}

int ExtPrCommon3d::accessorCount() const
{
    return kAccessorCount;
}

const ExtPrAccessor *ExtPrCommon3d::accessorAt(int index) const
{
    return index >= 0 && index < kAccessorCount ? &kAccessors[index] : nullptr;
}

void ExtPrCommon3d::restoreForUndo(const ExtPrCommon3dHistory &before, const ExtPrCommon3dHistory &)
{
    setName(before.name);
}

void ExtPrCommon3d::restoreForRedo(const ExtPrCommon3dHistory &, const ExtPrCommon3dHistory &after)
{
    setName(after.name);
}
