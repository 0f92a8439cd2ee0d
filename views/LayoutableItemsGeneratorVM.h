#pragma once

#include "views/ViewModel.h"

// Fills the catalogue of placeable items once, when it is bound: the camera models of the
// camera catalogue, then the fixed people, cars and solids. Bound after the lists that show
// the catalogue, so that they see every addition.
class LayoutableItemsGeneratorVM : public ViewModel
{
    Q_OBJECT

public:
    using ViewModel::ViewModel;

protected:
    void onInitialized() override;
};
