/*
 * Finds the texts for a view and supplies them for a locale. The three lookups by context ask for
 * the nearest scope and differ in what happens without one: an exception, null or English. The two
 * lookups by locale choose by language alone, the one by name splitting the name first and handing
 * on to the other.
 */
#include "editor_ui/l10n/editor_localizations.h"

#include <stdexcept>

#include "editor_ui/l10n/editor_localizations_languages.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "quillon/foundation/locale.h"
#include "quillon/views/element.h"

namespace tovik::editor_ui {

const EditorLocalizations& EditorLocalizations::of(quillon::BuildContext& context) {
  const auto* scope = context.dependOnInheritedViewOfExactType<EditorLocalizationsScope>();
  // A scope that holds no texts is treated like a missing scope.
  if (!scope || !scope->texts) throw std::logic_error("EditorLocalizations.of found no localisation scope above the view");
  // The reference does not own the texts; the scope's shared pointer keeps them alive. A caller
  // that needs them longer can hold the pointer from `editorLocalizationsOrEnglish`.
  return *scope->texts;
}

const EditorLocalizations* EditorLocalizations::maybeOf(quillon::BuildContext& context) {
  const auto* scope = context.dependOnInheritedViewOfExactType<EditorLocalizationsScope>();
  return scope ? scope->texts.get() : nullptr;
}

std::shared_ptr<const EditorLocalizations> editorLocalizationsOrEnglish(quillon::BuildContext& context) {
  const auto* scope = context.dependOnInheritedViewOfExactType<EditorLocalizationsScope>();
  if (scope && scope->texts) return scope->texts;
  // Made on the first use and then kept, so views without a scope share one English object.
  static const std::shared_ptr<const EditorLocalizations> english = makeEditorLocalizationsEn();
  return english;
}

std::shared_ptr<const EditorLocalizations> lookupEditorLocalizations(const quillon::Locale& locale) {
  const std::string language = locale.canonicalLanguageCode();
  if (language == "en") return makeEditorLocalizationsEn();
  if (language == "ru") return makeEditorLocalizationsRu();
  throw std::invalid_argument("EditorLocalizations.delegate failed to load unsupported locale \"" + locale.toString() +
                              "\". Please report this problem to the studio's developers with the steps that led to it.");
}

std::shared_ptr<const EditorLocalizations> lookupEditorLocalizationsByName(const std::string& localeName) {
  // Without a separator `cut` is `npos` and `substr` takes the whole name, so "ru" gives a
  // language and no country. "en-GB" splits into "en" and "GB". Whatever follows the first
  // separator goes into the country, so "en_US_POSIX" gives "US_POSIX", which plays no part in the
  // choice.
  const std::size_t cut = localeName.find_first_of("-_");
  quillon::Locale locale;
  locale.languageCode = localeName.substr(0, cut);
  if (cut != std::string::npos) locale.countryCode = localeName.substr(cut + 1);
  return lookupEditorLocalizations(locale);
}

}  // namespace tovik::editor_ui
