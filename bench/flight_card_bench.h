// The Flight Card kept up to date, in turns: Calculate on a main window whose card is open
// beside Calculate on the same window with the card closed, each timed from the click until
// the results (and the card's maximum altitude) have painted.
#pragma once

namespace rocket::bench {

// Registers `turns` turns, each one run of BM_CalculateWithCardOpen and BM_CalculateAlone
// of `iterations` iterations, in that order.
void RegisterFlightCardInTurns(int turns, int iterations);

}  // namespace rocket::bench
