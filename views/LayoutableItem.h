#pragma once

#include "framework/ExtIfBase.h"
#include "framework/MiId.h"
#include "model/ExtPrLayoutable.h"

#include <QObject>
#include <QString>

class ExtObject;

// One row of the available-objects list: a catalogue item, read afresh at every read. Rows
// are replaced, never changed, so the change signals exist for QML only and are not emitted.
class LayoutableItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int miid READ miid NOTIFY miidChanged)
    Q_PROPERTY(QString modelName READ modelName NOTIFY modelNameChanged)
    Q_PROPERTY(QString modelType READ modelType NOTIFY modelTypeChanged)
    Q_PROPERTY(QString design READ design NOTIFY designChanged)

public:
    explicit LayoutableItem(QObject *parent = nullptr);
    // Binds to the catalogue item's own placeable-item part.
    explicit LayoutableItem(ExtObject *catalogueItem, QObject *parent = nullptr);
    ~LayoutableItem() override;

    miid_t miid() const { return m_miid; }
    QString modelName() const;
    QString modelType() const;
    QString design() const;
    // 0 when the item has no placeable-item part.
    int layoutableType() const;

signals:
    void miidChanged();
    void modelNameChanged();
    void modelTypeChanged();
    void designChanged();

private:
    miid_t m_miid = 0;
    ExtIfBase<ExtPrLayoutable> m_layoutable;
};
