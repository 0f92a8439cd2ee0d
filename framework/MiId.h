#pragma once

#include <QList>
#include <QMetaType>

// The id of an object as QML sees it. Placed objects and catalogue items draw them from
// the running-number counter; level and relaying objects have id 0.
using miid_t = int;
using MiIdList = QList<int>;
