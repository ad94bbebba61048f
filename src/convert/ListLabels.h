// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <libxml/tree.h>

#include <string>

namespace leafsmith {

// The CSS list-style-type that shows a printed list label: the label and a space as a string, "none"
// for an empty label, "disc" for a bullet that only a symbol font of the word processor can draw.
[[nodiscard]] std::string ListStyleType(const std::string& label);

// Gives every list item under root the label printed before its first paragraph. printedText is the
// document as plain text, a paragraph a line, each list paragraph set in by blanks and its label; an
// item's label is what stands before the item's text in its line (none where nothing does). Items and
// lines are matched in order; an item whose text no later line holds keeps its marker.
void ApplyListLabels(xmlNodePtr root, const std::string& printedText);

} // namespace leafsmith
