#pragma once

#include "render/mesh/CornerOnCube.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QOpenGLFunctions>
#include <QSharedPointer>

class ShaderProgramInterface;

// The GPU-side shape of one kind of drawable part: vertex and index data with the construction
// transform already baked in, the model-space box of the vertices and a default colour.
//
// A mesh is built on the GUI thread and holds only CPU data until its first draw, which runs
// in a render step with the OpenGL context current; GL objects are made there and deleted when
// the last reference goes, which the mesh collection arranges to happen in a render step too.
// Nothing else touches OpenGL, so building, texturing and measuring need no context.
class GeometryInterface : public QObject, protected QOpenGLFunctions
{
public:
    ~GeometryInterface() override;

    CornerOnCube boundingCube() const { return m_localBox; }
    QColor defaultColor() const { return m_defaultColor; }

    virtual const QImage &textureImage() const = 0;
    // False, with the present texture kept, when a textured mesh cannot fit the image.
    virtual bool setTextureImage(const QImage &image) = 0;
    virtual void draw(ShaderProgramInterface *program) = 0;

protected:
    explicit GeometryInterface(const QColor &defaultColor);

    void extendLocalBox(const QVector3D &point) { m_localBox.extend(point); }

private:
    CornerOnCube m_localBox;
    QColor m_defaultColor;
};

// Meshes are shared between the parts that use them; see GeometryCollection.
using GeometryShared = QSharedPointer<GeometryInterface>;
