// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/DeepLanes.h"

template <std::size_t K>
void SampleLanes(const EngineState& picture, const LaneFill& fill, const ViewWords&,
                 std::array<Lane, K>& lanes) {
    FillLanesInTurn<K>(picture, fill, lanes);
}

template void SampleLanes<4>(const EngineState&, const LaneFill&, const ViewWords&,
                             std::array<Lane, 4>&);
template void SampleLanes<8>(const EngineState&, const LaneFill&, const ViewWords&,
                             std::array<Lane, 8>&);
