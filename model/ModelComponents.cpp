#include "model/ModelComponents.h"

#include "framework/ExtPrFactory.h"

void registerModelComponents()
{
}
