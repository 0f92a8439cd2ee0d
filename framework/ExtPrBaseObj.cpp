#include "framework/ExtPrBaseObj.h"

#include "framework/ExtPrAccessor.h"

#include <QReadWriteLock>
#include <QThread>

ExtPrBaseObj::ExtPrBaseObj(ExtObject *owner)
    : m_lock(std::make_unique<QReadWriteLock>(QReadWriteLock::Recursive))
    , m_owner(owner)
    , m_sender(this)
{}

ExtPrBaseObj::~ExtPrBaseObj() = default;

bool ExtPrBaseObj::copyFrom(const QSharedPointer<ExtPrBaseObj> &other)
{
    return assignFrom(other);
}

ExtPrAccessorTable ExtPrBaseObj::accessorTable() const
{
    return {};
}

int ExtPrBaseObj::accessorCount() const
{
    return accessorTable().count;
}

const ExtPrAccessor *ExtPrBaseObj::accessorAt(int index) const
{
    const ExtPrAccessorTable table = accessorTable();
    if (index < 0 || index >= table.count || !table.entries)
        return nullptr;
    return &table.entries[index];
}

void ExtPrBaseObj::lockForRead() const
{
    if (m_writer.load() == QThread::currentThreadId())
        lockForWrite();
    else
        m_lock->lockForRead();
}

void ExtPrBaseObj::lockForWrite() const
{
    m_lock->lockForWrite();
    m_writer.store(QThread::currentThreadId());
    ++m_writeDepth;
}

void ExtPrBaseObj::unlock() const
{
    if (m_writer.load() == QThread::currentThreadId() && --m_writeDepth == 0)
        m_writer.store(nullptr);
    m_lock->unlock();
}

bool ExtPrBaseObj::getValueText(int index, QString &text) const
{
    text.clear();
    const ExtPrAccessor *entry = accessorAt(index);
    if (!entry)
        return false;
    if (!entry->getter)
        return true;
    return entry->getter(this, &text);
}

bool ExtPrBaseObj::setValueText(int index, const QString &text)
{
    const ExtPrAccessor *entry = accessorAt(index);
    if (!entry)
        return false;
    if (!entry->setter)
        return true;
    return entry->setter(this, text);
}

int ExtPrBaseObj::valueType(int index) const
{
    const ExtPrAccessor *entry = accessorAt(index);
    return entry ? entry->valueType : 0;
}
