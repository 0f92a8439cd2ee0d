#pragma once

#include "framework/SignalSender.h"

#include <QSharedPointer>
#include <QString>

#include <atomic>
#include <memory>

class ExtObject;
class QReadWriteLock;
struct ExtPrAccessor;
struct ExtPrAccessorTable;

// Base of every property component: a back link to the holding object, the change-signal
// sender, a recursive read-write lock (taken only by the member bundles), value copying
// between components of one class, and the table of text accessors that the layout
// document reads and writes.
//
// The owner link is cleared when the object releases its components; a component without
// owner keeps its values and sends nothing.
class ExtPrBaseObj
{
public:
    explicit ExtPrBaseObj(ExtObject *owner);
    virtual ~ExtPrBaseObj();

    ExtPrBaseObj(const ExtPrBaseObj &) = delete;
    ExtPrBaseObj &operator=(const ExtPrBaseObj &) = delete;

    // Copies the other component's values; false (and nothing changed) for another class.
    virtual bool copyFrom(const QSharedPointer<ExtPrBaseObj> &other);
    virtual bool assignFrom(const QSharedPointer<ExtPrBaseObj> &other) = 0;
    // The component's text accessors; none unless a class says otherwise.
    virtual ExtPrAccessorTable accessorTable() const;
    int accessorCount() const;
    // Null for an index outside the table.
    const ExtPrAccessor *accessorAt(int index) const;

    ExtObject *owner() const { return m_owner; }
    // Called when the owner releases the component.
    virtual void clearOwner() { m_owner = nullptr; }
    const SignalSender &signalSender() const { return m_sender; }

    void lockForRead() const;
    void lockForWrite() const;
    void unlock() const;

    bool getValueText(int index, QString &text) const;
    bool setValueText(int index, const QString &text);
    int valueType(int index) const;

private:
    // Made at the first locking: most components are never locked, and a recursive lock
    // costs an allocation with its wait conditions.
    QReadWriteLock *lock() const;

    mutable std::atomic<QReadWriteLock *> m_lock{nullptr};
    // Qt's lock cannot be taken for reading by the thread that holds it for writing; that
    // thread's reads become nested writes instead.
    mutable std::atomic<Qt::HANDLE> m_writer{nullptr};
    mutable int m_writeDepth = 0;
    ExtObject *m_owner; // not owned: the object holds the component
    SignalSender m_sender;
};
