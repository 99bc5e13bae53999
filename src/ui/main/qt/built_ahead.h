// Work a window's later commands need, done in the idle moments after the window is on
// screen: one short step per turn of the event loop, so that a key typed meanwhile is
// handled between two steps instead of after all of them.
#pragma once

#include <functional>
#include <vector>

class QWidget;

namespace rocket {

using AheadSteps = std::vector<std::function<void()>>;

// Runs `steps` in order, one per turn of the event loop, from the first idle moment after
// `window`'s first paint; the rest are dropped if the window goes first.
void RunAfterFirstPaint(QWidget& window, AheadSteps steps);

// Draws `window` into a pixmap: polished, laid out and sized as its showing would do, its
// pixmaps and glyphs cached; neither shown nor moved.
void DrawUnseen(QWidget& window);

}  // namespace rocket
