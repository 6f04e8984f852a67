/*
 * Writes an Accept-Language header from a list of locales and, in the other direction, chooses a
 * supported language for a received header. Parsing turns the header into lowercase, dashed ranges
 * sorted by falling quality, and matching walks them in that order, so ranges built elsewhere must
 * have the same form. Comparison uses normalized keys, but the answer is the text the caller
 * listed as supported. Ranges with quality 0 are kept by the parser because matching needs them as
 * exclusions.
 */
#include "app/http/accept_language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <utility>

namespace tovik::app {

namespace {

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string lower(std::string text) {
  // The cast matters because `std::tolower` is undefined for negative values.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string dashed(std::string text) {
  std::replace(text.begin(), text.end(), '_', '-');
  return text;
}

// There is at least one piece even for empty text, which lets the parser read `pieces[0]`
// unchecked. "a,,b" gives "a", "" and "b".
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return pieces;
    start = end + 1;
  }
}

// The text before the first "-" when that "-" is not the first character, else the whole text.
std::string languageOf(const std::string& tag) {
  const std::size_t dash = tag.find('-');
  return dash != std::string::npos && dash > 0 ? tag.substr(0, dash) : tag;
}

// The whole text must be a number, so "0.8a" fails. `std::strtod` would also read hexadecimal,
// hence the test for x.
std::optional<double> parseNumber(const std::string& text) {
  if (text.empty() || text.find_first_of("xX") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

// The order of the offers is the ranking. Offering "de", "en_US" and "en_GB" gives
// "de,en-US;q=0.9,en;q=0.8,en-GB;q=0.7": each tag brings its plain language along, and the second
// "en" is dropped as a duplicate.
class HeaderBuilder {
 public:
  void offer(const std::optional<std::string>& candidate) {
    if (!candidate) return;
    const std::string tag = dashed(trim(*candidate));
    if (tag.empty() || lower(tag) == "system") return;
    take(tag);
    const std::string primary = languageOf(tag);
    if (primary != tag) take(primary);
  }

  std::string text() const {
    std::string header;
    for (std::size_t j = 0; j < entries_.size(); ++j) {
      if (j > 0) {
        // Stays at 0.1 from the tenth entry on, since a quality of 0 would mark the language as
        // not acceptable.
        const int tenths = std::max(1, 10 - static_cast<int>(j));
        header += "," + entries_[j] + ";q=0." + std::to_string(tenths);
      } else {
        header = entries_[0];
      }
    }
    return header;
  }

 private:
  void take(const std::string& tag) {
    // Duplicates are found without regard to case, and the first spelling and position win.
    if (taken_.insert(lower(tag)).second) entries_.push_back(tag);
  }

  std::vector<std::string> entries_;
  std::set<std::string> taken_;
};

// Keeps the supported languages in the caller's order, which decides ties in `firstWithPrimary`.
// When two entries share a key, such as "en_US" and "en-us", the later text takes the earlier
// one's place.
class SupportedTable {
 public:
  SupportedTable(const std::vector<std::string>& supported, const std::vector<LanguageRange>& ranges) {
    for (const std::string& language : supported) {
      const std::string key = lower(dashed(language));
      const auto found =
          std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
      if (found != entries_.end()) {
        found->second = language;
      } else {
        entries_.emplace_back(key, language);
      }
    }
    for (const LanguageRange& range : ranges) {
      if (range.quality <= 0) excluded_.insert(range.range);
    }
  }

  // The supported text of an acceptable key, or none.
  std::optional<std::string> acceptable(const std::string& key) const {
    // Excluding "en" also rules out "en-us", while excluding "en-us" leaves "en" available.
    if (excluded_.count(key) || excluded_.count(languageOf(key))) return std::nullopt;
    for (const auto& [held, language] : entries_) {
      if (held == key) return language;
    }
    return std::nullopt;
  }

  // Lets "en" be answered by "en-US" or "en-GB", whichever is listed first and not excluded.
  std::optional<std::string> firstWithPrimary(const std::string& range) const {
    for (const auto& [key, language] : entries_) {
      if (languageOf(key) == range) {
        if (auto found = acceptable(key)) return found;
      }
    }
    return std::nullopt;
  }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
  std::set<std::string> excluded_;
};

}  // namespace

std::string acceptLanguageHeader(const std::vector<std::string>& locales,
                                 const std::optional<std::string>& preferred) {
  HeaderBuilder builder;
  builder.offer(preferred);
  for (const std::string& locale : locales) builder.offer(locale);
  return builder.text();
}

std::vector<LanguageRange> parseAcceptLanguage(const std::optional<std::string>& header) {
  std::vector<LanguageRange> ranges;
  if (!header || trim(*header).empty()) return ranges;
  for (const std::string& element : split(*header, ',')) {
    const std::vector<std::string> pieces = split(element, ';');
    const std::string range = lower(dashed(trim(pieces[0])));
    if (range.empty()) continue;
    std::optional<double> quality = 1.0;
    // Other parameters are ignored, and a missing q means 1. An unreadable q ends the loop and
    // drops the whole element.
    for (std::size_t i = 1; i < pieces.size() && quality; ++i) {
      const std::size_t equals = pieces[i].find('=');
      if (equals == std::string::npos || lower(trim(pieces[i].substr(0, equals))) != "q") continue;
      quality = parseNumber(trim(pieces[i].substr(equals + 1)));
    }
    if (quality) ranges.push_back({*quality, range});
  }
  // The sort must be stable so that equal qualities keep the header's order: "de;q=0.8, en,
  // fr;q=0.8" becomes en, de, fr.
  std::stable_sort(ranges.begin(), ranges.end(),
                   [](const LanguageRange& a, const LanguageRange& b) { return a.quality > b.quality; });
  return ranges;
}

std::optional<std::string> matchLanguage(const std::vector<LanguageRange>& ranges,
                                         const std::vector<std::string>& supported,
                                         const std::optional<std::string>& wildcard) {
  const SupportedTable table(supported, ranges);
  for (const LanguageRange& range : ranges) {
    // These ranges take effect only through the table's exclusions.
    if (range.quality <= 0) continue;
    if (range.range == "*") {
      // The wildcard language must itself be supported and not excluded; otherwise the walk goes
      // on to the next range.
      if (wildcard) {
        if (auto found = table.acceptable(lower(*wildcard))) return found;
      }
      continue;
    }
    // All three steps are tried for one range before the next one: exact, plain language, then a
    // regional variant. With "fr" and "en" supported, "en-AU, fr" gives "en".
    if (auto found = table.acceptable(range.range)) return found;
    const std::string primary = languageOf(range.range);
    if (primary != range.range) {
      if (auto found = table.acceptable(primary)) return found;
    }
    // Compares the full range, so this helps only ranges without a region: "en" finds "en-US", but
    // "en-au" does not.
    if (auto found = table.firstWithPrimary(range.range)) return found;
  }
  return std::nullopt;
}

// A missing or blank header gives no ranges and so no language, even when a wildcard language is
// passed.
std::optional<std::string> negotiateLanguage(const std::optional<std::string>& header,
                                             const std::vector<std::string>& supported,
                                             const std::optional<std::string>& wildcard) {
  return matchLanguage(parseAcceptLanguage(header), supported, wildcard);
}

}  // namespace tovik::app
