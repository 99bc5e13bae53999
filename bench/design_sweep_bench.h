// The design sweep and its floors, registered in turns so that all see the same machine.
#pragma once

namespace rocket::bench {

// Registers `turns` turns, each one run of BM_DesignSweep, BM_DesignSweepFloor,
// BM_DesignSweepRowOrderFloor, BM_DesignSweepEarlierFloor and BM_DesignSweepUnchecked in
// that order, each run `iterations` long.
void RegisterDesignSweepInTurns(int turns, int iterations);

}  // namespace rocket::bench
