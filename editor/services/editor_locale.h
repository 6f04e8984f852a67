#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tovik::editor_ui {
class EditorLocalizations;
}

namespace tovik::editor {

// The language code new web projects are made for: the renderer's effective locale, or the
// system's language when that is absent, empty or "system"; cut at the first "-" or "_" after
// the first character ("pt_BR" gives "pt", "-x" stays whole).
std::string editorLocale();
std::string editorLocaleFrom(const std::optional<std::string>& effective, std::string_view systemLocale);

// The studio's texts in the language of `editorLocale`: Russian for "ru", English otherwise. For
// the texts of a view that has no localisation scope of its own (a desktop file chooser's title).
std::shared_ptr<const editor_ui::EditorLocalizations> editorLocaleTexts();

// The language of the process's locale settings (LC_ALL, LC_MESSAGES, LANG), "en" for the C locale.
std::string systemLanguageTag();

}  // namespace tovik::editor
