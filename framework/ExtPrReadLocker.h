#pragma once

#include "framework/ExtPrLocker.h"

using ExtPrReadLocker = ExtPrLocker<&ExtPrBaseObj::lockForRead>;
