#pragma once

#include "framework/ExtPrValueUtilsMultipleValues.h"

// A 3D vector as the float components "x", "y", "z".
class ExtPrValueUtilsVector3D : public ExtPrValueUtilsMultipleValues
{
public:
    QString componentName(int index) const override;
    int componentValueType(int index) const override;
    int componentCount() const override;
};
