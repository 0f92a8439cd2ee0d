/*
 * Hands the owner to the base; the fields keep their defaults.
 */
#include "model/ExtPrLayoutable.h"

ExtPrLayoutable::ExtPrLayoutable(ExtObject *owner)
    : ExtPrBase<ExtPrLayoutable>(owner)
{}
