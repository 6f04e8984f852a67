#pragma once

// Folding what differs between the screen and the source (case, spacing, quote and dash style,
// emoji), and a trigram closeness of two texts.

#include <set>
#include <string>
#include <string_view>

namespace tovik::agent_tools {

std::string normalizeForMatch(std::string_view text);
// The Dice coefficient of the trigram sets of the two normalised texts: 0.0 to 1.0.
double trigramSimilarity(std::string_view a, std::string_view b);
// The three-unit windows of an already normalised text padded with two spaces before and one after.
std::set<std::u16string> trigramsOf(std::string_view normalized);

}  // namespace tovik::agent_tools
