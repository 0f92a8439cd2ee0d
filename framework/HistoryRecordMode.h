#pragma once

// The mode bits that ExtPrHistoryRequest::recordStart hands to the recorders of every
// component class. A recorder records while the open record's bits meet its own.
namespace HistoryRecordMode {

enum Bit : int {
    // Objects created or deleted: the membership of the 3D object bundles.
    Membership = 0x1,
    // Property values: an ordinary edit.
    Values = 0x2,
    // Keep the values of every touched object of a class separately.
    Separate = 0x1000,
    ValuesSeparate = Values | Separate,
};

} // namespace HistoryRecordMode
