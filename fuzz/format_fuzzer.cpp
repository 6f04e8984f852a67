// Feeds arbitrary text to the formatter and the decompressor: a readable document must keep
// its dump through both, and formatting twice must give what formatting once gave. A text the
// formatter refuses is fine; a broken promise aborts with what broke. A document whose macros
// fan out is run but not kept (macro_fan_out.h).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "analysis/format/format_round_trip.h"
#include "fuzz/macro_fan_out.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tovik::analysis::FormatRoundTrip check = tovik::analysis::checkFormatRoundTrip(text);
  if (check.failure) {
    std::fprintf(stderr, "%s\n", check.failure->c_str());
    std::abort();
  }
  return tovik::fuzz::keepUnlessFannedOut(check.macroCopies);
}
