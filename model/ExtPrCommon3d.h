#pragma once

#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBase.h"
#include "framework/ExtPrHistoryTarget.h"

#include <QString>

class ExtPrCommon3d;

// What undo and redo of a name restore.
struct ExtPrCommon3dHistory
{
    QString name;
};

// The display name and the object type of a placed object. Renaming is recorded for undo and
// sends (2, 0, 1); the type is set once by whoever creates the object and sends nothing.
// Without an owner the component only answers questions about its accessors.
class ExtPrCommon3d : public ExtPrBase<ExtPrCommon3d>,
                      public ExtPrHistoryTarget<ExtPrCommon3d, ExtPrCommon3dHistory>
{
public:
    // Object type codes.
    enum ObjectType {
        TypeCamera = 0,
        TypeFloorPlate = 1,
        TypePerson = 2,
        TypeSolid = 3, // car, simple solid or wall
        TypeUnspecified = 4,
    };

    enum ChangeBit { NameChanged = 1 };

    // The text accessors, in the order of the layout document: never reorder.
    enum Accessor {
        AccessorName = 0,
        AccessorObjectType = 1,
        AccessorCount = 2,
    };

    explicit ExtPrCommon3d(ExtObject *owner);
    ~ExtPrCommon3d() override;

    static int typeId() { return ComponentTypeId::ExtPrCommon3d; }

    QString name() const { return m_name; }
    int objectType() const { return m_objectType; }
    const int &objectTypeRef() const { return m_objectType; }

    void setName(const QString &name);
    void setObjectType(int type);

    void copyValues(const QSharedPointer<ExtPrCommon3d> &other) override;
    ExtPrAccessorTable accessorTable() const override;

protected:
    void restoreForUndo(const ExtPrCommon3dHistory &before,
                        const ExtPrCommon3dHistory &after) override;
    void restoreForRedo(const ExtPrCommon3dHistory &before,
                        const ExtPrCommon3dHistory &after) override;

private:
    QString m_name;
    int m_objectType = TypeUnspecified;
};
