#pragma once

#include "render/mesh/Transfer3d.h"

class BundleExtObject;
class Transfer3dCenter;

// The world transform of an object from its parent's: its own placement (identity without
// one) with the parent's translation, scale and rotation applied as far as the object's
// relationship bits ask (31, everything, without a relationship component). Only the
// object's own components are read.
Transfer3d composeWorldTransfer(BundleExtObject *object, const Transfer3d &parentWorld);

// The same from the object's own placement (null: the identity) and relationship bits, for a
// caller that has looked them up already.
Transfer3d composeWorldTransfer(const Transfer3dCenter *placement,
                                int bits,
                                const Transfer3d &parentWorld);
