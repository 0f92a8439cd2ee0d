#pragma once

#include <QtGlobal>

// A processor or system exception turned into a C++ exception at event delivery: the
// system's exception code and its exception information (not owned; may be null).
struct MsvcSehException
{
    quint32 code = 0;
    const void *information = nullptr;
};
