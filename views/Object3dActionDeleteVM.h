#pragma once

#include "views/ViewModel.h"

// Deletes the active objects, and at quit the whole layout, each as one undo step. Bound
// to the 3D master trunk; unbound, or while a drag's record is open, it does nothing.
class Object3dActionDeleteVM : public ViewModel
{
    Q_OBJECT

public:
    using ViewModel::ViewModel;

    Q_INVOKABLE void deleteActiveObjects();
    Q_INVOKABLE void deleteAllObjectsAndSpecs();
};
