#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovik::editor_ui {

// The forms of one counted message; one and other always, the rest where the message has them.
struct PluralForms {
  std::string one;
  std::string other;
  std::optional<std::string> zero;
  std::optional<std::string> two;
  std::optional<std::string> few;
  std::optional<std::string> many;
};

// Exact 0, 1 and 2 first, then the locale's cardinal category from the CLDR rules.
std::string selectPlural(std::int64_t count, std::string_view localeName, const PluralForms& forms);

}  // namespace tovik::editor_ui
