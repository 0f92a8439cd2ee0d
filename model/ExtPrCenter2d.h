#pragma once

#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBase.h"

#include <QPoint>

class QMatrix4x4;
class QRect;
class QVector3D;

// Where an object's centre lies on the screen of one view: the pixel point in the viewport
// (x from its left edge, y downwards) and the normalised-device depth (smaller is nearer).
// It sits on the screen-position items of a view and is recomputed by their bundle.
//
// A point at or behind the eye has no screen position (projecting it would mirror it onto
// the picture): hasPosition() is then false, contains() answers false for every rectangle,
// point() lies outside every viewport and depth() is +infinity, behind everything.
// No text accessors, history, signals or lock use; update() may run on a pool thread as
// long as each item is written by one task only.
class ExtPrCenter2d : public ExtPrBase<ExtPrCenter2d>
{
public:
    explicit ExtPrCenter2d(ExtObject *owner);
    ~ExtPrCenter2d() override;

    static int typeId() { return ComponentTypeId::ExtPrCenter2d; }

    void copyValues(const QSharedPointer<ExtPrCenter2d> &other) override;

    void update(const QMatrix4x4 &viewProjection,
                const QRect &viewport,
                const QVector3D &worldPosition);
    // Edges included.
    bool contains(const QRect &rect) const;

    bool hasPosition() const { return m_hasPosition; }
    QPoint point() const { return m_point; }
    double depth() const { return m_depth; }

private:
    void clearPosition();

    QPoint m_point;
    double m_depth = 0.0;
    bool m_hasPosition = true;
};
