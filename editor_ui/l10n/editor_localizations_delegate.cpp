#include "editor_ui/l10n/editor_localizations_delegate.h"

#include "quillon/foundation/locale.h"

namespace tovik::editor_ui {

bool EditorLocalizationsDelegate::isSupported(const quillon::Locale& locale) const {
  const std::string language = locale.canonicalLanguageCode();
  return language == "en" || language == "ru";
}

std::shared_ptr<const EditorLocalizations> EditorLocalizationsDelegate::load(const quillon::Locale& locale) const {
  return lookupEditorLocalizations(locale);
}

std::shared_ptr<const EditorLocalizations> EditorLocalizationsDelegate::resolve(
    const std::vector<quillon::Locale>& preferred) const {
  for (const quillon::Locale& locale : preferred)
    if (isSupported(locale)) return load(locale);
  return load(quillon::Locale{"en", ""});
}

}  // namespace tovik::editor_ui
