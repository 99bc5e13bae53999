// The program's tooltips: a plain text shown as rich text whose lines wrap at about 40
// characters, so that a long note reads as a short paragraph rather than one wide line.
#pragma once

#include <QString>

namespace rocket {

// The longest line a wrapped tooltip shows, in characters, before a blank it breaks at.
inline constexpr int kTooltipLineLength = 40;

// `text` as a tooltip: escaped, its own line breaks kept and its lines broken after a blank
// (or, in a longer word, after kTooltipLineLength characters). An empty text stays empty,
// which shows no tooltip.
QString WrappedTooltip(const QString& text);

}  // namespace rocket
