#pragma once

// The component type ids, one per component class and named after it. Layout documents and
// change signals carry these numbers, so they never change.
namespace ComponentTypeId {

enum Id : int {
    ExtPrState = 0,
    ExtPrBundle3d = 1,
    ExtPrCommon3d = 2,
    ExtPrTransfer3d = 3,
    ExtPrGeometries3d = 4,
    ExtPr3dView = 5,
    ExtPrCenter2d = 6,
    ExtPrLayoutable = 7,
    ExtPrBundleLayoutable = 8,
    ExtPrRelationship3d = 9,
    ExtPrCoefficient = 10,
    ExtPrFloor = 11,
    ExtPrCameraSpec = 12,
    ExtPrCameraInfo3d = 13,
    ExtPrCounter = 14,
    ExtPrSettings = 15,
    ExtAPrBundle2d = 16,
    // The number of ids; every id lies in [0, Count).
    Count = 17,
    // A signal-filter value that no component carries.
    None = 18,
};

} // namespace ComponentTypeId
