#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovik::app {

// One element of a received Accept-Language header.
struct LanguageRange {
  double quality = 1;
  // A lower-case tag with "-" between subtags, or "*".
  std::string range;
  bool operator==(const LanguageRange&) const = default;
};

// The header the studio sends: the preferred locale, then the system's, each followed by its
// primary language, without repeats; weights fall by 0.1 per entry down to 0.1. "" when empty.
std::string acceptLanguageHeader(const std::vector<std::string>& locales,
                                 const std::optional<std::string>& preferred = std::nullopt);

// The ranges of a received header, highest quality first (equal ones in order of appearance).
std::vector<LanguageRange> parseAcceptLanguage(const std::optional<std::string>& header);

// One of `supported`, as spelled there, for the ranges; none when nothing matches.
std::optional<std::string> matchLanguage(const std::vector<LanguageRange>& ranges,
                                         const std::vector<std::string>& supported,
                                         const std::optional<std::string>& wildcard = std::nullopt);

std::optional<std::string> negotiateLanguage(const std::optional<std::string>& header,
                                             const std::vector<std::string>& supported,
                                             const std::optional<std::string>& wildcard = std::nullopt);

}  // namespace tovik::app
