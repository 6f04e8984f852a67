/*
 * Picks the wording of a counted message for a locale. Exact counts are tried first; if none
 * settles it, ICU names the category, and a form the message lacks falls back to one it has.
 */
#include "editor_ui/l10n/plural_forms.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <memory>

namespace tovik::editor_ui {
namespace {

std::string pluralCategoryOf(std::int64_t count, std::string_view localeName) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(std::string(localeName).c_str());
  std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(locale, status));
  // An ICU failure costs only the grammar: the caller still gets the general form.
  if (U_FAILURE(status) || !rules) return "other";
  const icu::UnicodeString keyword = rules->select(static_cast<double>(count));
  std::string category;
  keyword.toUTF8String(category);
  return category;
}

const std::string& pluralFormOr(const std::optional<std::string>& form, const std::string& fallback) {
  return form ? *form : fallback;
}

}  // namespace

std::string selectPlural(std::int64_t count, std::string_view localeName, const PluralForms& forms) {
  if (count == 0 && forms.zero) return *forms.zero;
  // A Russian 21 also gets this form, through the category "one", so its text must suit more than
  // a single item.
  if (count == 1) return forms.one;
  if (count == 2 && forms.two) return *forms.two;
  const std::string category = pluralCategoryOf(count, localeName);
  if (category == "zero") return pluralFormOr(forms.zero, forms.other);
  if (category == "one") return forms.one;
  // A missing two tries few before other.
  if (category == "two") return forms.two ? *forms.two : pluralFormOr(forms.few, forms.other);
  if (category == "few") return pluralFormOr(forms.few, forms.other);
  if (category == "many") return pluralFormOr(forms.many, forms.other);
  return forms.other;
}

}  // namespace tovik::editor_ui
