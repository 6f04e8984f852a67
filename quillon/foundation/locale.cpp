/*
 * Maps deprecated language codes to current ones by exact match; "iw" gives "he", while "IW" or an
 * unlisted code comes back unchanged.
 */
#include "quillon/foundation/locale.h"

#include <array>
#include <string_view>
#include <utility>

namespace quillon {

std::string Locale::canonicalLanguageCode() const {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kReplaced{{
      {"in", "id"}, {"iw", "he"}, {"ji", "yi"}, {"jw", "jv"}, {"mo", "ro"}, {"tl", "fil"},
  }};
  for (const auto& [old, current] : kReplaced)
    if (languageCode == old) return std::string(current);
  return languageCode;
}

}  // namespace quillon
