// The Chart command beside the bare Qt Charts refill it is measured against, and the
// command's chart part beside the same refill.
#pragma once

namespace rocket::bench {

// Registers BM_ChartCommandBesideBareRefill and BM_ChartRefillBesideBareRefill, each one
// run of `iterations` pairs.
void RegisterChartCommandBesideBare(int iterations);

}  // namespace rocket::bench
