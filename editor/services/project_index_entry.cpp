/*
 * Converts a project entry to and from its stored JSON, picks the name to show for it and matches
 * it against a search query. Writing leaves out unset values, and reading turns absent keys back
 * into unset ones, so the two directions must name the same keys. Searching cuts both the query
 * and the entry's texts into lower-case words by the same function, which makes punctuation and
 * case irrelevant on either side.
 */
#include "editor/services/project_index_entry.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>

#include "app/content/revision_time.h"
#include "base/json/json.h"
#include "project/manifest/format_error.h"

namespace tovik::editor {
namespace {

std::string indexTrimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A text member, none when absent; anything else than a text breaks the whole read.
std::optional<std::string> indexOptionalText(const base::Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) throw project::FormatError(std::string("projects_index.json: \"") + key + "\" is not a text");
  return found->get<std::string>();
}

// Lenient, unlike indexOptionalText(): a missing list is empty, and an element that is not a text
// is kept as its JSON, so 5 becomes "5".
std::vector<std::string> indexTextList(const base::Json& object, const char* key) {
  std::vector<std::string> texts;
  const base::Json* array = base::getArray(object, key);
  if (!array) return texts;
  for (const base::Json& element : *array)
    texts.push_back(element.is_string() ? element.get<std::string>() : element.dump());
  return texts;
}

void putIndexText(base::Json& object, const char* key, const std::optional<std::string>& value) {
  if (value) object[key] = *value;
}

// An empty list is not written; it reads back as empty all the same.
void putIndexList(base::Json& object, const char* key, const std::vector<std::string>& values) {
  if (!values.empty()) object[key] = values;
}

// "Мой-App 2" gives "мой", "app" and "2". Text without letters or digits gives no words.
std::vector<std::string> projectSearchWords(const std::string& text) {
  icu::UnicodeString lower = icu::UnicodeString::fromUTF8(text);
  lower.toLower();
  std::vector<std::string> words;
  icu::UnicodeString word;
  // Does nothing on an empty word, so a run of separators adds no empty entries.
  const auto flush = [&] {
    if (word.isEmpty()) return;
    std::string utf8;
    word.toUTF8String(utf8);
    words.push_back(std::move(utf8));
    word.remove();
  };
  for (int32_t i = 0; i < lower.length();) {
    const UChar32 c = lower.char32At(i);
    if (u_isalpha(c) || u_isdigit(c)) {
      word.append(c);
    } else {
      flush();
    }
    // Characters outside the basic plane take two UTF-16 units; stepping by one would read their
    // second half as a character of its own.
    i += U16_LENGTH(c);
  }
  // The last word has no separator after it to end it.
  flush();
  return words;
}

}  // namespace

// A title or remote name of blanks only counts as absent.
std::string ProjectIndexEntry::label() const {
  if (title && !indexTrimmed(*title).empty()) return indexTrimmed(*title);
  if (remoteName && !indexTrimmed(*remoteName).empty()) return indexTrimmed(*remoteName);
  return folder;
}

base::Json ProjectIndexEntry::toJson() const {
  base::Json object = base::Json::object();
  object["path"] = path;
  object["folder"] = folder;
  putIndexText(object, "title", title);
  putIndexText(object, "remoteName", remoteName);
  putIndexText(object, "remoteProjectId", remoteProjectId);
  putIndexText(object, "remoteSlug", remoteSlug);
  putIndexList(object, "kinds", kinds);
  putIndexText(object, "entry", entry);
  putIndexList(object, "configurations", configurations);
  putIndexList(object, "domains", domains);
  putIndexText(object, "gitRemote", gitRemote);
  putIndexText(object, "gitBranch", gitBranch);
  if (openedAt) object["openedAt"] = app::formatRevisionTime(*openedAt);
  putIndexText(object, "fingerprint", fingerprint);
  // Written only when true; fromJson() reads an absent flag as false.
  if (missing) object["missing"] = true;
  return object;
}

std::optional<ProjectIndexEntry> ProjectIndexEntry::fromJson(const base::Json& object) {
  const std::optional<std::string> path = base::getString(object, "path");
  const std::optional<std::string> folder = base::getString(object, "folder");
  // Checked before the optional texts, so an element lacking either is skipped by the caller even
  // if its other keys would throw.
  if (!path || !folder) return std::nullopt;
  ProjectIndexEntry entry{.path = *path, .folder = *folder};
  entry.title = indexOptionalText(object, "title");
  entry.remoteName = indexOptionalText(object, "remoteName");
  entry.remoteProjectId = indexOptionalText(object, "remoteProjectId");
  entry.remoteSlug = indexOptionalText(object, "remoteSlug");
  entry.kinds = indexTextList(object, "kinds");
  entry.entry = indexOptionalText(object, "entry");
  entry.configurations = indexTextList(object, "configurations");
  entry.domains = indexTextList(object, "domains");
  entry.gitRemote = indexOptionalText(object, "gitRemote");
  entry.gitBranch = indexOptionalText(object, "gitBranch");
  if (const std::optional<std::string> opened = indexOptionalText(object, "openedAt")) {
    // A text that is not a valid time leaves the opening time unset, while a value that is not a
    // text throws.
    if (const std::optional<app::RevisionTime> time = app::parseRevisionTime(*opened))
      entry.openedAt = std::chrono::time_point_cast<std::chrono::microseconds>(*time);
  }
  entry.fingerprint = indexOptionalText(object, "fingerprint");
  const auto missing = object.find("missing");
  entry.missing = missing != object.end() && missing->is_boolean() && missing->get<bool>();
  return entry;
}

// For "/work/shop/" the parts are "", "work", "shop" and "", and empty ones do not replace the
// last, so the result is "shop". For "/" no part is left and the path itself is returned.
std::string projectFolderName(const std::string& path) {
  std::string last;
  std::size_t start = 0;
  while (start <= path.size()) {
    // Without a further separator the search gives npos, which min() turns into the end of the
    // path.
    const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
    if (end > start) last = path.substr(start, end - start);
    start = end + 1;
  }
  return last.empty() ? path : last;
}

bool projectMatchesQuery(const ProjectIndexEntry& entry, const std::string& query) {
  const std::vector<std::string> wanted = projectSearchWords(query);
  if (wanted.empty()) return true;
  // The spaces keep the end of one field from joining the start of the next into a single word.
  std::string haystackText = entry.label() + " " + entry.folder + " " + entry.title.value_or("") + " " +
                             entry.remoteName.value_or("") + " " + entry.remoteSlug.value_or("");
  for (const std::string& domain : entry.domains) haystackText += " " + domain;
  for (const std::string& kind : entry.kinds) haystackText += " " + kind;
  haystackText += " " + entry.gitRemote.value_or("");
  const std::vector<std::string> haystack = projectSearchWords(haystackText);
  // Words may match in different fields and in part: with title "My Shop" and kind "web", "sho
  // web" matches and "sho api" does not.
  return std::all_of(wanted.begin(), wanted.end(), [&](const std::string& word) {
    return std::any_of(haystack.begin(), haystack.end(),
                       [&](const std::string& candidate) { return candidate.find(word) != std::string::npos; });
  });
}

}  // namespace tovik::editor
