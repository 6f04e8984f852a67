/*
 * Cuts the first character's bytes off the text and compares them with both of their case
 * mappings, so a caseless character fails the second comparison.
 */
#include "analysis/source/letter_case.h"

#include "base/text/case_mapping.h"
#include "base/text/utf8.h"

namespace tovik::analysis {

bool startsWithCapitalLetter(std::string_view text) {
  if (text.empty()) return false;
  std::size_t end = 0;
  base::decodeCodePoint(text, end);
  const std::string_view first = text.substr(0, end);
  return base::toUpperCase(first) == first && base::toLowerCase(first) != first;
}

}  // namespace tovik::analysis
