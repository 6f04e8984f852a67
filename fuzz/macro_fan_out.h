#pragma once

// The document targets keep an input as a seed only while its macros copy few elements. A few
// bytes of a macro that uses itself copy up to the studio's budget of 500,000 elements and take
// seconds under the address checks; the search kept such inputs for the new counts they reached
// and then spent most of its time in their edits (the parser's runs fell from 3,000 to 140 a
// second within six minutes). They still run, as any edit that fans out does, and the budget's
// own refusal is still reached by them; they are only not grown from.

#include <cstddef>

#include "language/elements/tovik_root_element.h"

namespace tovik::fuzz {

inline constexpr std::size_t kKeptMacroCopies = 1024;

// What LLVMFuzzerTestOneInput returns for a document whose macros copied that many elements:
// -1 tells libFuzzer not to keep it.
inline int keepUnlessFannedOut(std::size_t copied) { return copied > kKeptMacroCopies ? -1 : 0; }

inline int keepUnlessFannedOut(language::TovikRootElement& root) {
  return keepUnlessFannedOut(language::kTovikMaxExpandedElements - root.remainingExpansionBudget());
}

}  // namespace tovik::fuzz
