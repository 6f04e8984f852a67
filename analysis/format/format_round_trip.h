#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tovik::analysis {

// What formatting and decompressing one document showed.
struct FormatRoundTrip {
  bool parsed = false;     // the input itself could be read
  bool formatted = false;  // format gave a text rather than refusing
  bool decompressed = false;  // decompress gave a text rather than refusing
  std::optional<std::string> failure;  // the first broken promise, if any
  std::size_t macroCopies = 0;  // elements the input's macros copied as it was read
};

// Checks that format keeps the document's dump and is idempotent, and that decompress gives
// a text that reads back to the same dump. The tests and the fuzz target share it.
[[nodiscard]] FormatRoundTrip checkFormatRoundTrip(std::string_view text);

}  // namespace tovik::analysis
