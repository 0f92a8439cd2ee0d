#pragma once

#include "views/ViewModel.h"

// Fills the catalogue of placeable items once, when QML binds it to the 3D master trunk.
class LayoutableItemsGeneratorVM : public ViewModel
{
    Q_OBJECT

public:
    using ViewModel::ViewModel;

protected:
    void onInitialized() override;
};
