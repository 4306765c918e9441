// SPDX-License-Identifier: GPL-3.0-or-later
// The lanes' loops drawing every point, for every count of draw bounds in use (LaneVectors.h).
#include "develop/LaneVectors.h"

template lanevec::VectorRun lanevec::RunOf<false, false>(int);
