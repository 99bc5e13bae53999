// The Chart command and the bare Qt Charts refill it is measured against, registered in
// turns so that both see the same machine.
#pragma once

namespace rocket::bench {

// Registers `turns` single runs each of BM_ChartCommand and BM_BareChartRefill, alternating.
void RegisterChartCommandInTurns(int turns);

}  // namespace rocket::bench
