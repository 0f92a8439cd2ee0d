#pragma once

#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBase.h"

#include <QString>

// The placeable-item part of a catalogue item: what the list of placeable things shows and
// which design is placed for it. Items are made once and never edited, so it keeps no
// history and sends no signals; copying it onto another object copies nothing.
class ExtPrLayoutable : public ExtPrBase<ExtPrLayoutable>
{
public:
    enum LayoutableType { TypeCamera = 1, TypePeople = 2, TypeVehiclesAndSolids = 3 };

    explicit ExtPrLayoutable(ExtObject *owner);

    static int typeId() { return ComponentTypeId::ExtPrLayoutable; }

    const QString &modelName() const { return m_modelName; }
    const QString &modelType() const { return m_modelType; }
    int layoutableType() const { return m_layoutableType; }
    const QString &design() const { return m_design; }

    // Nothing observes these values, so the setters store without signal or history.
    void setModelName(const QString &modelName) { m_modelName = modelName; }
    void setModelType(const QString &modelType) { m_modelType = modelType; }
    void setLayoutableType(int layoutableType) { m_layoutableType = layoutableType; }
    void setDesign(const QString &design) { m_design = design; }

private:
    QString m_modelName;
    QString m_modelType;
    int m_layoutableType = 0;
    QString m_design;
};
