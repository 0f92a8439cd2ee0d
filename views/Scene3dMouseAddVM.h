#pragma once

#include "views/Scene3dMouseBaseVM.h"

// The mouse tool of adding: a left click on the floor places one object of the catalogue
// entry picked in the available-objects list where the click meets the floor plane, as one
// undo step, and makes it the only active and the current object. A placement whose position
// or size cannot be computed (a drawing scale that makes them infinite) places nothing.
class Scene3dMouseAddVM : public Scene3dMouseBaseVM
{
    Q_OBJECT

public:
    explicit Scene3dMouseAddVM(QObject *parent = nullptr);
    ~Scene3dMouseAddVM() override;

    int handledMouseEvents() const override;

public slots:
    void mouseLeftButtonClickedAction(const QPoint &pos, int modifiers) override;

signals:
    // Once per object that was really placed.
    void add3dObjectCompleted();
};
