#pragma once

#include "framework/MiId.h"

#include <QString>

// One row of the placed-objects list: a placed object's id with the texts the list shows.
// The setters change only a different text and tell whether they did.
class LayoutedItem
{
public:
    LayoutedItem();
    LayoutedItem(miid_t miid,
                 const QString &object3dName,
                 const QString &modelName,
                 const QString &layoutedType);
    virtual ~LayoutedItem();

    LayoutedItem(const LayoutedItem &) = default;
    LayoutedItem &operator=(const LayoutedItem &) = default;

    miid_t miid() const { return m_miid; }
    const QString &object3dName() const { return m_object3dName; }
    const QString &modelName() const { return m_modelName; }
    const QString &layoutedType() const { return m_layoutedType; }

    bool setObject3dName(const QString &object3dName);
    bool setModelName(const QString &modelName);
    bool setLayoutedType(const QString &layoutedType);

private:
    miid_t m_miid = 0;
    QString m_object3dName;
    QString m_modelName;
    QString m_layoutedType;
};
