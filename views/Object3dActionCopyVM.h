#pragma once

#include "views/ViewModel.h"

#include <QVector3D>

// Copies the active objects and moves the copies by an offset (world units); the copies
// become the active set. The copying is the undo step; the move follows it unrecorded, so
// undo removes the copies and redo brings them back where they were moved to. Unbound, or
// while a drag's record is open, it does nothing.
class Object3dActionCopyVM : public ViewModel
{
    Q_OBJECT
    Q_PROPERTY(QVector3D copyOfs READ copyOfs WRITE setCopyOfs NOTIFY copyOfsChanged)

public:
    explicit Object3dActionCopyVM(QObject *parent = nullptr);
    ~Object3dActionCopyVM() override;

    QVector3D copyOfs() const { return m_copyOfs; }
    // Compared component by component, exactly (QVector3D's == is fuzzy).
    void setCopyOfs(const QVector3D &copyOfs);

    Q_INVOKABLE void copyActiveObjects();

signals:
    void copyOfsChanged();

private:
    QVector3D m_copyOfs{1.0f, -1.0f, 0.0f};
};
