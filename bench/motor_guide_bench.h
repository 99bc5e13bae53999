// The motor guide beside its floors, in turns: a file of 889 motors read and ranked beside
// the same file read alone, and the Choose Engine window shown beside a bare table of the
// same texts.
#pragma once

namespace rocket::bench {

// The motors of the made-up RASP file the guide's benchmarks read.
inline constexpr int kGuideBenchMotors = 889;

// Writes the made-up file into a temporary folder, reads and ranks it once and shows both
// windows once, unmeasured; then registers `turns` turns, each one run of
// BM_MotorGuideReadAndRank and BM_MotorGuideReadAlone of `readIterations` iterations and one
// run of BM_MotorGuideShown and BM_MotorGuideBareTable of `shownIterations`, in that order.
void RegisterMotorGuideInTurns(int turns, int readIterations, int shownIterations);

}  // namespace rocket::bench
