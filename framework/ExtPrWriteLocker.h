#pragma once

#include "framework/ExtPrLocker.h"

using ExtPrWriteLocker = ExtPrLocker<&ExtPrBaseObj::lockForWrite>;
