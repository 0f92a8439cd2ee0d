/*
 * Gives components a lock made on first use and access to their values as text by index. The
 * accessor functions all go through accessorTable, which is empty here, so a class without its own
 * table has no indexes.
 */
#include "framework/ExtPrBaseObj.h"

#include "framework/ExtPrAccessor.h"

#include <QReadWriteLock>
#include <QThread>

ExtPrBaseObj::ExtPrBaseObj(ExtObject *owner)
    : m_owner(owner)
    , m_sender(this)
{}

ExtPrBaseObj::~ExtPrBaseObj()
{
    delete m_lock.load();
}

QReadWriteLock *ExtPrBaseObj::lock() const
{
    QReadWriteLock *existing = m_lock.load(std::memory_order_acquire);
    if (existing)
        return existing;
    // Two threads may lock for the first time at once: the first lock stored is the lock.
    auto *made = new QReadWriteLock(QReadWriteLock::Recursive);
    // On failure the exchange loads the winner's lock into existing, so the loser deletes its own
    // and both threads use one lock.
    if (m_lock.compare_exchange_strong(existing, made, std::memory_order_acq_rel))
        return made;
    delete made;
    return existing;
}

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
    // QReadWriteLock cannot grant a read lock to the thread that holds it for writing, so that
    // thread takes the write lock once more.
    if (m_writer.load() == QThread::currentThreadId())
        lockForWrite();
    else
        lock()->lockForRead();
}

void ExtPrBaseObj::lockForWrite() const
{
    lock()->lockForWrite();
    m_writer.store(QThread::currentThreadId());
    ++m_writeDepth;
}

void ExtPrBaseObj::unlock() const
{
    // After lockForWrite and a nested lockForRead the depth is 2, and the second unlock clears the
    // writer. This comes before the lock is released, or it could wipe the next writer's id.
    if (m_writer.load() == QThread::currentThreadId() && --m_writeDepth == 0)
        m_writer.store(nullptr);
    lock()->unlock();
}

bool ExtPrBaseObj::getValueText(int index, QString &text) const
{
    text.clear();
    const ExtPrAccessor *entry = accessorAt(index);
    if (!entry)
        return false;
    // A value without text counts as success with empty text; false means a bad index or a failed
    // getter.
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
