#pragma once

#include "model/CameraOpEnum.h"

#include <QPoint>
#include <QVector3D>

#include <memory>

class CameraOpInfo;

// One drag of a camera handle: made at the press, driven by the mouse moves, destroyed at the
// release or the next press. It reads the view and the handles through the CameraOpInfo it was
// made with and changes the camera through that info's camera operator. The drag plane, the
// press point, the centre and the start values are fixed at the press.
//
// A press whose geometry cannot be fixed (the operator is invalid, a handle is missing, or the
// view ray misses the drag plane) reports false and leaves the handler inert: every later drag
// reports false. A drag step whose projection fails, or that would measure an angle against a
// zero-length vector, changes nothing and reports false. GUI thread only.
class CameraOperating
{
public:
    explicit CameraOperating(CameraOpInfo *info);
    virtual ~CameraOperating();

    CameraOperating(const CameraOperating &) = delete;
    CameraOperating &operator=(const CameraOperating &) = delete;

    virtual bool press(const QPoint &point) = 0;
    virtual bool drag(const QPoint &point) = 0;

protected:
    CameraOpInfo *info() const { return m_info; }

    bool markPosition(int mark, QVector3D &position) const;
    bool hemisphereMarkPosition(int mark, QVector3D &position) const;
    // Stores the plane with a unit normal, so that the parallel test of the projection measures
    // an angle whatever the size of the camera; false for a zero or non-finite normal.
    bool setDragPlane(const QVector3D &normal, double distance);
    // The drag plane through the press point, parallel to the facing plane of the camera's box.
    bool setDragPlaneThroughPressPoint();
    // False when the view ray runs parallel to the drag plane or meets it behind the eye.
    bool projectOntoDragPlane(const QPoint &point, QVector3D &world) const;
    // Centre from the centre handle, the drag plane through the view triangle (centre, A, B)
    // and the press point on it.
    bool commonPress(const QPoint &point);

    static bool isZeroLength(const QVector3D &v);
    static float radiansBetween(const QVector3D &a, const QVector3D &b);
    static float degreesBetween(const QVector3D &a, const QVector3D &b);

    QVector3D m_pressPoint;
    QVector3D m_centre;
    QVector3D m_planeNormal;
    double m_planeDistance = 0;
    bool m_pressed = false;

private:
    CameraOpInfo *m_info; // not owned
};
