#pragma once

#include <optional>
#include <string>

namespace tovik::agents {

// The language the HTTP agent's texts for the person are written in.
enum class TurnLanguage { english, russian };

// Russian for a locale whose language is Russian ("ru", "ru-RU", "ru_RU"); English otherwise,
// also when no locale came yet.
TurnLanguage turnLanguageOf(const std::optional<std::string>& locale);

}  // namespace tovik::agents
