#pragma once

#include <string>

namespace quillon {

// A language with an optional country, as the platform reports preferred languages.
struct Locale {
  std::string languageCode;
  std::string countryCode;

  // The language code with deprecated codes replaced ("iw" counts as "he").
  std::string canonicalLanguageCode() const;
  // "en" or "ru_RU".
  std::string toString() const { return countryCode.empty() ? languageCode : languageCode + "_" + countryCode; }
  bool operator==(const Locale&) const = default;
};

}  // namespace quillon
