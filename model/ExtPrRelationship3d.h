#pragma once

#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBase.h"

// Which parts of its parent's world transform an object takes over. The world-transform
// composition reads the word; an object without this component counts as InheritAll.
// No text accessors (the bits come back from the design), no history, no signals.
class ExtPrRelationship3d : public ExtPrBase<ExtPrRelationship3d>
{
public:
    enum Flag {
        ParentTranslationMovesPosition = 1,
        ParentScaleMovesPosition = 2,
        ParentScaleOnSize = 4,
        ParentRotationMovesPosition = 8,
        ParentRotationOnOrientation = 16,
        InheritAll = 31,
    };

    explicit ExtPrRelationship3d(ExtObject *owner);
    ~ExtPrRelationship3d() override;

    static int typeId() { return ComponentTypeId::ExtPrRelationship3d; }

    void copyValues(const QSharedPointer<ExtPrRelationship3d> &other) override;

    int flags() const { return m_flags; }
    void setFlags(int flags);

private:
    int m_flags = InheritAll;
};
