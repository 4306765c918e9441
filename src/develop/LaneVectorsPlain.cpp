// SPDX-License-Identifier: GPL-3.0-or-later
// The lanes' loops filling a view in one colour, for every count of draw bounds in use
// (LaneVectors.h).
#include "develop/LaneVectors.h"

template lanevec::VectorRun lanevec::RunOf<false, true>(int);
