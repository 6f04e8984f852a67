/*
 * Builds URL-style slugs from free text and checks slugs against the rules. Text is lower-cased,
 * Cyrillic letters are spelt in Latin, everything outside a-z and 0-9 collapses into hyphens, and
 * the result is cut to a limit. The project, workspace and directory variants add their own limits
 * and a suffix for very short results. Validation is separate and reports the first broken rule.
 * Lengths are counted in UTF-16 units.
 */
#include "project/slugs/slug.h"

#include <algorithm>
#include <array>

#include "base/text/case_mapping.h"
#include "base/text/utf8.h"

namespace tovik::project {
namespace {

constexpr std::array<std::string_view, 12> kReservedProjectSlugs = {
    "api",        "auth",         "identity", "projects", "traefik", "grafana",
    "prometheus", "alertmanager", "mailpit",  "nats",     "minio",   "registry"};

struct Transliteration {
  char32_t letter;
  const char* latin;
};

// Russian, Ukrainian and Belarusian lower-case letters; the hard and soft signs vanish.
constexpr Transliteration kTransliterations[] = {
    {U'а', "a"},  {U'б', "b"}, {U'в', "v"},  {U'г', "g"},  {U'д', "d"},  {U'е', "e"},   {U'ё', "e"},
    {U'ж', "zh"}, {U'з', "z"}, {U'и', "i"},  {U'й', "y"},  {U'к', "k"},  {U'л', "l"},   {U'м', "m"},
    {U'н', "n"},  {U'о', "o"}, {U'п', "p"},  {U'р', "r"},  {U'с', "s"},  {U'т', "t"},   {U'у', "u"},
    {U'ф', "f"},  {U'х', "h"}, {U'ц', "ts"}, {U'ч', "ch"}, {U'ш', "sh"}, {U'щ', "sch"}, {U'ъ', ""},
    {U'ы', "y"},  {U'ь', ""},  {U'э', "e"},  {U'ю', "yu"}, {U'я', "ya"}, {U'і', "i"},   {U'ї', "yi"},
    {U'є', "ye"}, {U'ґ', "g"}, {U'ў', "u"},
};

// Returns null for a letter outside the table, which differs from the empty string of the hard and
// soft signs: null keeps the character, empty drops it.
const char* transliterate(char32_t c) {
  for (const auto& entry : kTransliterations) {
    if (entry.letter == c) return entry.latin;
  }
  return nullptr;
}

bool isSlugLetterOrDigit(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Lengthens a slug that is too short, but leaves an empty one empty so that callers can still tell
// that nothing usable was in the name.
std::string withShortSuffix(std::string slug, std::string_view suffix) {
  if (!slug.empty() && slug.size() < kMinSlugLength) slug += suffix;
  return slug;
}

}  // namespace

// The view refers to a constant array, so it stays valid for the whole run.
std::span<const std::string_view> reservedProjectSlugs() { return kReservedProjectSlugs; }

// Works in two passes, spelling first and hyphens second. For example, "щи & co" is spelt "schi &
// co" and becomes "schi-co". Lower-casing must come first, as the table holds lower-case letters
// only.
std::string slugify(std::string_view text, std::size_t maxLength) {
  const std::string lower = base::toLowerCase(text);
  std::string spelt;
  std::size_t offset = 0;
  while (offset < lower.size()) {
    const std::size_t start = offset;
    const char32_t c = base::decodeCodePoint(lower, offset);
    if (const char* latin = transliterate(c)) {
      spelt += latin;
    } else {
      // Copies the original bytes of the character, which may be several in UTF-8.
      spelt.append(lower, start, offset - start);
    }
  }
  // Every run of other characters becomes one hyphen; hyphens at either end go.
  std::string slug;
  bool pendingHyphen = false;
  offset = 0;
  while (offset < spelt.size()) {
    const char32_t c = base::decodeCodePoint(spelt, offset);
    if (isSlugLetterOrDigit(c)) {
      // A hyphen is written only once another letter or digit follows, so none can trail, and the
      // empty check prevents a leading one.
      if (pendingHyphen && !slug.empty()) slug.push_back('-');
      pendingHyphen = false;
      slug.push_back(static_cast<char>(c));
    } else {
      pendingHyphen = true;
    }
  }
  return trimToLimit(slug, maxLength);
}

// The cut may land just after a hyphen, so trailing ones are removed: "ab-cd" with a limit of 3
// becomes "ab". A slug within the limit is returned unchanged.
std::string trimToLimit(std::string_view slug, std::size_t maxLength) {
  if (base::utf16Length(slug) <= maxLength) return std::string(slug);
  std::string cut = base::utf16Substring(slug, 0, maxLength);
  while (!cut.empty() && cut.back() == '-') cut.pop_back();
  return cut;
}

std::string slugifyProject(std::string_view name) { return slugify(name, kMaxProjectSlugLength); }

std::string slugFromDirectoryName(std::string_view folderName) {
  std::string name(folderName);
  std::replace(name.begin(), name.end(), '_', '-');
  return withShortSuffix(slugifyProject(name), "-app");
}

std::string slugifyWorkspace(std::string_view name) {
  return withShortSuffix(slugify(name, kMaxWorkspaceSlugLength), "-space");
}

// The order decides which issue is reported when several apply. The empty check must also precede
// the edge check, since front and back need at least one character. Repeated hyphens inside a slug
// are accepted.
std::optional<SlugIssue> validateSlug(std::string_view slug, std::size_t maxLength,
                                      std::span<const std::string_view> reserved) {
  const std::size_t length = base::utf16Length(slug);
  if (length == 0) return SlugIssue::empty;
  if (length < kMinSlugLength) return SlugIssue::tooShort;
  if (length > maxLength) return SlugIssue::tooLong;
  if (slug.front() == '-' || slug.back() == '-') return SlugIssue::badEdges;
  for (const char c : slug) {
    if (!isSlugLetterOrDigit(static_cast<unsigned char>(c)) && c != '-') return SlugIssue::badCharacters;
  }
  if (std::find(reserved.begin(), reserved.end(), slug) != reserved.end()) return SlugIssue::reserved;
  return std::nullopt;
}

std::optional<SlugIssue> validateProjectSlug(std::string_view slug) {
  return validateSlug(slug, kMaxProjectSlugLength, reservedProjectSlugs());
}

// Passes no reserved names, leaving that parameter at its default.
std::optional<SlugIssue> validateWorkspaceSlug(std::string_view slug) {
  return validateSlug(slug, kMaxWorkspaceSlugLength);
}

// Cuts to 38 units so that the result with "-2" stays within 40. An existing number is not raised:
// "site-2" becomes "site-2-2".
std::string nextSlug(std::string_view slug) {
  std::string stem = base::utf16Length(slug) > 38 ? base::utf16Substring(slug, 0, 38) : std::string(slug);
  while (!stem.empty() && stem.back() == '-') stem.pop_back();
  return stem + "-2";
}

}  // namespace tovik::project
