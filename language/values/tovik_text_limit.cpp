/*
 * Stops oversized texts by throwing before they are built, provided callers check the length
 * first.
 */
#include "language/values/tovik_text_limit.h"

#include <stdexcept>
#include <string>

namespace tovik::language {

void ensureTovikTextFits(std::size_t length, std::string_view what) {
  // The limit itself passes; 16000001 throws.
  if (length <= kTovikMaxTextLength) return;
  throw std::length_error("Out of Memory: " + std::string(what) + " of " + std::to_string(length) +
                          " characters is longer than " + std::to_string(kTovikMaxTextLength));
}

}  // namespace tovik::language
