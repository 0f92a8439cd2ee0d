#pragma once

#include "render/mesh/CornerOnCube.h"
#include "render/mesh/GeometryInterface.h"
#include "render/mesh/Transfer3dCenter.h"

#include <QColor>
#include <QString>

class QUrl;
class ShaderProgramInterface;

// One drawable part of an object: a named mesh of the mesh collection, placed in the object's
// model space by its own translate, scale and rotation (pivot at the part's origin), with its
// own colour and its box in the object's frame.
//
// Made, copied, changed and destroyed on the GUI thread; drawn in the render step. A part hands
// its mesh to the collection's release list when it dies, so GL objects are deleted only in a
// render step. A name that the collection does not know gives a part without a mesh: it has an
// empty box, draws nothing and takes no texture.
class Geometry3d : public Transfer3dCenter
{
public:
    Geometry3d(const QString &geometryName, const QColor &color);
    // The mesh is looked up again, so a shared mesh is the other part's and an unshared one
    // is built anew; the new one gets the other mesh's texture image.
    Geometry3d(const Geometry3d &other);
    Geometry3d &operator=(const Geometry3d &other) = delete;
    ~Geometry3d() override;

    QString geometryName() const { return m_geometryName; }
    GeometryInterface *mesh() const { return m_mesh.data(); } // not owned

    void draw(ShaderProgramInterface *program);
    // With a colour, an overridable part is drawn in its red, green and blue with the part's
    // own alpha; the part's colour is not touched, so drawing never writes into a part.
    void draw(ShaderProgramInterface *program, const QColor *overrideColor);

    QColor color() const { return m_partColor; }
    bool isColorOverridable() const { return m_colorOverridable; }
    void setColorOverridable(bool overridable) { m_colorOverridable = overridable; }
    // Ignored unless overridable. A colour gives its red, green and blue, the part keeps its
    // own alpha; null brings back the mesh's default colour.
    void setColor(const QColor *color);

    CornerOnCube cornerOnCube() const { return m_cornerOnCube; }

    // A null part stays as it is; the box follows.
    void setTransform(const QVector3D *position,
                      const QVector3D *scale,
                      const QQuaternion *rotation);

    // Reads the file fitted into the GPU's limit and hands it to the mesh. False, with the
    // present texture kept, when no image can be had or the mesh cannot take it.
    bool setTextureFromUrl(const QUrl &file);

private:
    QMatrix4x4 partMatrix() const;
    void updateCornerOnCube();

    QString m_geometryName;
    QColor m_partColor;
    bool m_colorOverridable = true;
    GeometryShared m_mesh;
    CornerOnCube m_cornerOnCube;
};
