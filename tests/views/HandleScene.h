#pragma once

#include "ViewChain.h"

#include "framework/Trunk.h"
#include "model/ExtIf3dViewVarious.h"
#include "model/ExtIfO3dMasterTransfer.h"
#include "model/ExtPr3dView.h"

#include <QQuaternion>
#include <QSize>
#include <QVector3D>

// A placed layout seen through one scene view of 800 x 600 pixels, whose eye orbits the
// world origin.
struct HandleScene
{
    HandleScene() { view.initializeBy(&chain.master); }

    ExtObject *viewObject() const { return view.getExtObj().data(); }

    // Degrees about x: 0 looks straight down, 90 from the front (minimum y) side.
    void look(double tiltDegrees, double distance = 20, bool perspective = false, double fovy = 45)
    {
        ExtIf3dViewVarious various(viewObject());
        various.setPerspective(perspective);
        various.setViewportSize(QSize(800, 600));
        various.setViewFlags(ExtPr3dView::AngleVertical | ExtPr3dView::AspectFromViewport);
        various.setOrbitView(fovy,
                             QVector3D(0, 0, 0),
                             distance,
                             QQuaternion::fromAxisAndAngle(1, 0, 0, float(tiltDegrees)),
                             1.0,
                             0.1,
                             1000.0);
    }

    ExtPrTransfer3d *transfer(int id) const
    {
        return ViewChain::own<ExtPrTransfer3d>(chain.member(id).data());
    }

    ViewChain chain;
    Scene3dViewTrunk view;
};
