// Flight cards filled in by hand with made-up figures, as the card window hands them to its
// page: one for a motor read from a file, one with as many delays and flags as a card has.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/card/flight_card.h"

namespace rocket::testing {

inline std::vector<CardValue> ExampleCardValues() {
    return {
        {"Motor", "Q7 by Test Motor Works, from /home/flyer/motors/test-works.eng, delays 0-3-5-7", ""},
        {"Liftoff Weight", "3.00 oz (85.0 g)", ""},
        {"Thrust-to-Weight", "6.14", ""},
        {"Rod Length", "0.91 m", ""},
        {"Rod Exit Speed", "31.62 ft/s (9.64 m/s)", "below 45 ft/s: the rocket leaves the rod slowly"},
        {"Minimum Rod Length for 45 ft/s", "6.08 ft (1.85 m)", ""},
        {"Burnout Speed", "241.36 ft/s (73.57 m/s)", ""},
        {"Burnout Altitude", "172.45 ft (52.56 m)", ""},
        {"Maximum Altitude", "943.18 ft (287.48 m)", ""},
        {"Coast at Burnout Weight", "4.47 s", ""},
        {"Model's Coast Time", "4.71 s",
         "The model's coast uses the mean burn weight, which is heavier than the burnout weight, so it "
         "coasts longer."},
        {"Time to Apogee", "6.07 s", ""},
    };
}

inline CardCurve ExampleCurve() {
    return {{{0.02, 4.8}, {0.08, 14.1}, {0.14, 10.2}, {0.3, 5.6}, {1.2, 4.1}, {1.6, 3.2}, {1.65, 0.0}}, 5.12, 1.65};
}

inline FlightCard ExampleCard() {
    FlightCard card;
    card.values = ExampleCardValues();
    card.delaysHeading = "Listed delays (from burnout)";
    card.delays = {
        {"0 s", "4.5 s before apogee", "241.36 ft/s rising (73.57 m/s)", false},
        {"3 s", "1.5 s before apogee", "44.73 ft/s rising (13.63 m/s)", false},
        {"5 s", "0.5 s after", "16.20 ft/s falling (4.94 m/s)", true},
        {"7 s", "2.5 s after", "79.40 ft/s falling (24.20 m/s)", false},
    };
    card.flags = {"Rod exit speed 31.62 ft/s is below 45 ft/s: use a rod of at least 6.08 ft."};
    card.curve = ExampleCurve();
    return card;
}

// A typed-in engine's card with a delay a second from 2 to 13 s and every flag, and a motor
// text with a long path that has to be broken inside a word.
inline FlightCard CrowdedCard() {
    FlightCard card = ExampleCard();
    card.values[0].text =
        "Q7 by Test Motor Works, from /home/flyer/motors/club-archive-of-made-up-motor-files-for-testing/"
        "test-works-reloads-and-single-use-motors.eng, delays 2-3-4-5-6-7-8-9-10-11-12-13";
    card.delaysHeading = "Delays 2 to 13 s";
    card.delays.clear();
    for (int seconds = 2; seconds <= 13; ++seconds) {
        const int after = seconds - 5;
        card.delays.push_back(
            {std::to_string(seconds) + " s",
             after < 0 ? std::to_string(-after) + ".5 s before apogee" : std::to_string(after) + ".5 s after",
             std::to_string(10 + seconds) + ".25 ft/s " + (after < 0 ? "rising" : "falling") + " (" +
                 std::to_string(3 + seconds) + ".11 m/s)",
             seconds == 5});
    }
    card.flags = {
        "Thrust-to-weight 3.12 is below 5:1.",
        "Rod exit speed 31.62 ft/s is below 45 ft/s: use a rod of at least 6.08 ft.",
        "Beyond a model rocket under the usual club code: liftoff weight 1,612 g is over 1,500 g.",
        "The rocket cannot lift off: the average thrust is below its weight.",
    };
    return card;
}

}  // namespace rocket::testing
