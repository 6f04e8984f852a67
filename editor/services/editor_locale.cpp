/*
 * Works out the studio's language from the renderer's controller, falling back to the process
 * environment, and picks the matching texts. Nothing is cached: each call reads the current
 * settings again.
 */
#include "editor/services/editor_locale.h"

#include <cstdlib>

#include "editor_ui/l10n/editor_localizations.h"
#include "render/components/strings/tovik_strings_controller.h"

namespace tovik::editor {
namespace {

std::string editorLanguagePart(std::string_view locale) {
  const std::size_t separator = locale.find_first_of("-_");
  // A separator in first place would leave an empty language, so such a tag is kept whole.
  if (separator != std::string_view::npos && separator > 0) return std::string(locale.substr(0, separator));
  return std::string(locale);
}

}  // namespace

std::string systemLanguageTag() {
  // The order is POSIX precedence; a variable set to an empty string counts as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string tag(value);
    // Drops the encoding and modifier: "ru_RU.UTF-8" gives "ru_RU", and "C.UTF-8" gives "C", hence
    // "en".
    tag = tag.substr(0, tag.find_first_of(".@"));
    if (tag.empty() || tag == "C" || tag == "POSIX") return "en";
    return tag;
  }
  return "en";
}

std::string editorLocaleFrom(const std::optional<std::string>& effective, std::string_view systemLocale) {
  if (!effective || effective->empty() || *effective == "system") return editorLanguagePart(systemLocale);
  return editorLanguagePart(*effective);
}

std::string editorLocale() {
  // Without a current controller the system's language decides.
  const std::shared_ptr<render::TovikStringsController> strings = render::TovikStringsController::current();
  const std::optional<std::string> effective =
      strings ? std::optional<std::string>(strings->effectiveLocale()) : std::nullopt;
  return editorLocaleFrom(effective, systemLanguageTag());
}

std::shared_ptr<const editor_ui::EditorLocalizations> editorLocaleTexts() {
  return editor_ui::lookupEditorLocalizationsByName(editorLocale() == "ru" ? "ru" : "en");
}

}  // namespace tovik::editor
