// SPDX-License-Identifier: GPL-3.0-or-later
// The lanes' loops marking every point in a coloured look, for every count of draw bounds in use
// (LaneVectors.h).
#include "develop/LaneVectors.h"

template lanevec::VectorRun lanevec::RunOf<true, false, true>(int);
