#pragma once

#include <optional>
#include <string>

namespace tovik::web {

enum class LocaleChoice { addressed, negotiated };
enum class LocalePrefix { absent, present };

// What a request address means: the locale to render in and the page asked for.
struct SiteRequest {
  std::optional<std::string> locale;
  LocaleChoice choice = LocaleChoice::addressed;
  // The page name or alias without locale prefix; never empty.
  std::string page;
  LocalePrefix prefix = LocalePrefix::absent;

  bool negotiated() const { return choice == LocaleChoice::negotiated; }
  bool prefixed() const { return prefix == LocalePrefix::present; }
  bool operator==(const SiteRequest&) const = default;
};

}  // namespace tovik::web
