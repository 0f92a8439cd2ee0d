#pragma once

#include "render/mesh/StateKind.h"

#include <QSet>

class QColor;
class QQuaternion;
class QVector3D;

// The shader program as the drawable parts and the scene model see it. Parts push their
// transform and colour around each mesh draw; the renderer keeps the state kinds, the design
// tags of objects that the present view leaves out. All calls happen in a render step.
class ShaderProgramInterface
{
public:
    virtual ~ShaderProgramInterface();

    virtual void addStateKind(int kind);
    virtual void removeStateKind(int kind);
    virtual const QSet<int> &stateKinds() const;

    virtual void pushModelTransform(const QVector3D &translate,
                                    const QVector3D &scale,
                                    const QQuaternion &rotation)
        = 0;
    virtual void popModelTransform() = 0;
    virtual void setColor(const QColor &color) = 0;

private:
    QSet<int> m_stateKinds{StateKind::PyramidFieldOfView, StateKind::FisheyeFieldOfView};
};
