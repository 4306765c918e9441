// SPDX-License-Identifier: GPL-3.0-or-later
// The lanes' loops marking every point in a one-colour look, for every count of draw bounds in
// use (LaneVectors.h).
#include "develop/LaneVectors.h"

template lanevec::VectorRun lanevec::RunOf<false, false, true>(int);
