/*
 * Hands this view model's bound object to a LayoutableItemsGenerator and runs it on
 * initialisation.
 */
#include "views/LayoutableItemsGeneratorVM.h"

#include "model/LayoutableItemsGenerator.h"

void LayoutableItemsGeneratorVM::onInitialized()
{
    LayoutableItemsGenerator generator;
    generator.bind(getExtObj());
    generator.generateLayoutableItems();
}
