#pragma once

#include <QMatrix4x4>
#include <QVector3D>
#include <QVector>

// Axis-aligned box. Corners are always listed as 0 (-x +y +z), 1 (-x -y +z), 2 (+x -y +z),
// 3 (+x +y +z), then 4 to 7 the same on the bottom face; callers pick corners by index.
// The read operations ignore the empty flag and work on the stored corners.
class CornerOnCube
{
public:
    CornerOnCube();
    CornerOnCube(const CornerOnCube &other) = default;
    CornerOnCube &operator=(const CornerOnCube &other) = default;
    virtual ~CornerOnCube();

    bool isEmpty() const { return m_empty; }
    QVector3D minimum() const { return m_minimum; }
    QVector3D maximum() const { return m_maximum; }

    void reset();
    QVector3D size() const;

    void extend(const QVector3D &point);
    void extendByBox(const CornerOnCube &other);
    // The box around the other box's corners mapped through the matrix.
    void extendByTransformed(const CornerOnCube &other, const QMatrix4x4 &matrix);

    QVector<QVector3D> cornersTransformed(const QMatrix4x4 &matrix) const;
    QVector<QVector3D> cornersRelativeTo(const QVector3D &point) const;

private:
    QVector<QVector3D> corners() const;

    QVector3D m_minimum;
    QVector3D m_maximum;
    bool m_empty = true;
};
