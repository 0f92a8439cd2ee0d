#pragma once

// The state kinds of object designs. The shader program holds the kinds that the present view
// leaves out, and an object carrying one of them is not drawn.
namespace StateKind {

enum Kind : int {
    // The field of view of a camera shown as a pyramid.
    PyramidFieldOfView = 1,
    // The field of view of a camera shown flat on the floor.
    FlatFieldOfView = 2,
    // The field of view of a fisheye camera.
    FisheyeFieldOfView = 3,
    // The hemisphere drawn around a fisheye camera.
    FisheyeHemisphere = 4,
};

} // namespace StateKind
