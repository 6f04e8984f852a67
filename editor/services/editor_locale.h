#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovik::editor {

// The language code new web projects are made for: the renderer's effective locale, or the
// system's language when that is absent, empty or "system"; cut at the first "-" or "_" after
// the first character ("pt_BR" gives "pt", "-x" stays whole).
std::string editorLocale();
std::string editorLocaleFrom(const std::optional<std::string>& effective, std::string_view systemLocale);

// The language of the process's locale settings (LC_ALL, LC_MESSAGES, LANG), "en" for the C locale.
std::string systemLanguageTag();

}  // namespace tovik::editor
