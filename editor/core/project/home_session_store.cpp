/*
 * Keeps the list of home chat sessions in memory and mirrors it to a JSON registry, next to a
 * folder for each session. Creating, changing and deleting a session all end in commit, which
 * sorts when asked, writes the whole list and then tells the listeners. Call load before the first
 * change: the list starts empty, and a write replaces the registry with what memory holds.
 */
#include "editor/core/project/home_session_store.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"
#include "editor/core/project/editor_path_rules.h"
#include "editor/core/project/user_folder.h"

namespace tovik::editor {
namespace {

// Digits come out lowest first, so each goes in at the front: 71 gives "z" (35), then "1", hence
// "1z".
std::string homeSessionBase36(std::int64_t value) {
  if (value <= 0) return "0";
  std::string digits;
  while (value > 0) {
    digits.insert(digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[value % 36]);
    value /= 36;
  }
  return digits;
}

void sortHomeSessions(std::vector<HomeSessionEntry>& entries) {
  // Newest update first. The stable sort leaves entries with equal times in the order they had.
  std::stable_sort(entries.begin(), entries.end(), [](const HomeSessionEntry& a, const HomeSessionEntry& b) {
    return a.updatedAt > b.updatedAt;
  });
}

// A missing time counts as 0, the epoch. One out of range throws, which abandons the whole read
// and makes load return an empty list.
EditorTime homeSessionTime(const std::optional<std::int64_t>& milliseconds) {
  const std::optional<EditorTime> time = editorTimeFromMilliseconds(milliseconds.value_or(0));
  if (!time) throw std::out_of_range("a session time outside the representable times");
  return *time;
}

std::optional<HomeSessionEntry> readHomeSession(const base::Json& element) {
  const std::optional<std::string> id = base::getString(element, "id");
  // An element without a usable id is skipped, and the rest of the list is still read.
  if (!element.is_object() || !id || id->empty()) return std::nullopt;
  HomeSessionEntry entry;
  entry.id = *id;
  entry.prompt = base::getString(element, "prompt").value_or("");
  const std::optional<std::int64_t> created = base::getInt(element, "createdAt");
  entry.createdAt = homeSessionTime(created);
  const std::optional<std::int64_t> updated = base::getInt(element, "updatedAt");
  // Without an update time the creation time stands in, so the entry still sorts by a time of its
  // own.
  entry.updatedAt = homeSessionTime(updated ? updated : created);
  entry.state = base::getString(element, "state").value_or("planning");
  entry.title = base::getString(element, "title");
  entry.projectPath = base::getString(element, "projectPath");
  entry.backendId = base::getString(element, "backendId");
  entry.lastReply = base::getString(element, "lastReply");
  return entry;
}

std::vector<HomeSessionEntry> readHomeSessions(const std::string& file) {
  if (!base::pathExists(file)) return {};
  const base::Json root = base::parseJson(base::readTextFile(file));
  const base::Json* sessions = base::getArray(root, "sessions");
  if (!sessions) return {};
  std::vector<HomeSessionEntry> entries;
  for (const base::Json& element : *sessions) {
    if (std::optional<HomeSessionEntry> entry = readHomeSession(element))
      entries.push_back(std::move(*entry));
  }
  return entries;
}

base::Json homeSessionJson(const HomeSessionEntry& entry) {
  base::Json element = base::Json::object();
  element["id"] = entry.id;
  element["prompt"] = entry.prompt;
  element["createdAt"] = editorTimeMilliseconds(entry.createdAt);
  element["updatedAt"] = editorTimeMilliseconds(entry.updatedAt);
  element["state"] = entry.state;
  // Absent optional fields are left out rather than written as null, and reading gives them back
  // as absent.
  if (entry.title) element["title"] = *entry.title;
  if (entry.projectPath) element["projectPath"] = *entry.projectPath;
  if (entry.backendId) element["backendId"] = *entry.backendId;
  if (entry.lastReply) element["lastReply"] = *entry.lastReply;
  return element;
}

}  // namespace

HomeSessionStore::HomeSessionStore(std::string root, EditorClock clock)
    : root_(std::move(root)), clock_(std::move(clock)) {}

std::string HomeSessionStore::defaultRoot() {
  return EditorPathRules::host().join(tovikUserFolder(), "home");
}

bool HomeSessionStore::isSessionId(const std::string& id) {
  if (id.size() <= 2 || id.compare(0, 2, "h_") != 0) return false;
  return std::all_of(id.begin() + 2, id.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// Walks whole code points and holds back each run of white space until the next visible character,
// so "a \n b" becomes "a b". The length limit counts UTF-16 units, not bytes.
std::string HomeSessionStore::shortenedReply(const std::string& text) {
  std::string collapsed;
  bool inSpace = false;
  for (std::size_t offset = 0; offset < text.size();) {
    const std::size_t start = offset;
    const char32_t codePoint = base::decodeCodePoint(text, offset);
    if (base::isJsWhitespace(codePoint)) {
      inSpace = true;
      continue;
    }
    if (inSpace) collapsed += ' ';
    inSpace = false;
    collapsed.append(text, start, offset - start);
  }
  if (inSpace) collapsed += ' ';
  std::string result(base::trim(collapsed));
  if (base::utf16Length(result) <= kReplyLimit) return result;
  // One unit is reserved for the "…": a reply of 250 units keeps at most 199, and fewer when the
  // cut leaves trailing white space to trim.
  std::size_t cut = base::byteOffsetOfUtf16Unit(result, kReplyLimit - 1);
  std::string kept(base::trimEnd(std::string_view(result).substr(0, cut)));
  return kept + "…";
}

// Replaces the list in memory without notifying listeners; the caller works from the returned
// copy.
std::vector<HomeSessionEntry> HomeSessionStore::load() {
  try {
    entries_ = readHomeSessions(registryFile());
  } catch (...) {
    entries_.clear();
  }
  sortHomeSessions(entries_);
  return entries_;
}

std::optional<HomeSessionEntry> HomeSessionStore::entry(const std::string& id) const {
  for (const HomeSessionEntry& each : entries_) {
    if (each.id == id) return each;
  }
  return std::nullopt;
}

std::string HomeSessionStore::create(const std::optional<std::string>& backendId, const std::string& prompt) {
  const EditorTime now = clock_();
  // The id is the creation time in microseconds in base 36, which yields just the characters
  // isSessionId accepts, so the session's folder can later be deleted.
  const std::string id = "h_" + homeSessionBase36(now.time_since_epoch().count());
  try {
    // An existing draft folder becomes the session's folder, so files already placed in it go
    // along; otherwise an empty folder is made.
    if (base::isDirectory(draftDir())) {
      base::renamePath(draftDir(), dirOf(id));
    } else {
      base::makeDirectories(dirOf(id));
    }
  } catch (...) {
    // The session still gets its entry; the agent makes the folder when it writes.
  }
  HomeSessionEntry entry;
  entry.id = id;
  entry.prompt = prompt;
  entry.createdAt = now;
  entry.updatedAt = now;
  entry.backendId = backendId;
  // Goes in at the front, so the stable sort keeps it ahead of older entries with the same update
  // time.
  entries_.insert(entries_.begin(), std::move(entry));
  commit(true);
  return id;
}

template <class F>
bool HomeSessionStore::replaceEntry(const std::string& id, F change) {
  auto found =
      std::find_if(entries_.begin(), entries_.end(), [&](const HomeSessionEntry& e) { return e.id == id; });
  if (found == entries_.end()) return false;
  // The change works on a copy, so the listed entry stays as it was if the change throws. An
  // unknown id has already returned, with nothing written and nobody notified.
  HomeSessionEntry next = *found;
  next.updatedAt = clock_();
  change(next);
  *found = std::move(next);
  commit(true);
  return true;
}

void HomeSessionStore::attachProject(const std::string& id, const std::string& projectPath) {
  replaceEntry(id, [&](HomeSessionEntry& next) {
    next.state = "created";
    next.projectPath = projectPath;
  });
}

void HomeSessionStore::touch(const std::string& id) {
  replaceEntry(id, [](HomeSessionEntry& next) {
    // A session with a project keeps its state, but the touch still renews its update time and so
    // moves it up the list.
    if (!next.projectPath) next.state = "waiting";
  });
}

void HomeSessionStore::noteReply(const std::string& id, const std::string& text) {
  const std::string reply = shortenedReply(text);
  // A reply of white space alone changes nothing, not even the update time.
  if (reply.empty()) return;
  replaceEntry(id, [&](HomeSessionEntry& next) { next.lastReply = reply; });
}

// Removes just the folder: the entry stays listed and listeners hear nothing.
void HomeSessionStore::releaseDir(const std::string& id) { (void)deleteSessionFolder(id); }

std::optional<std::string> HomeSessionStore::deleteSession(const std::string& id) {
  std::optional<std::string> resolved;
  const std::string folder = dirOf(id);
  if (isSessionId(id) && base::pathExists(folder)) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(folder, error);
    // Resolved before the deletion, since canonical needs an existing path; if it fails, the plain
    // folder path is returned instead.
    resolved = error ? folder : real.string();
    (void)deleteSessionFolder(id);
  }
  std::erase_if(entries_, [&](const HomeSessionEntry& e) { return e.id == id; });
  // Removing entries cannot disturb the order, so no sort is needed. The write and the
  // notification happen even when no entry matched.
  commit(false);
  return resolved;
}

bool HomeSessionStore::deleteSessionFolder(const std::string& id) const {
  // Only the store's own ids name a folder inside the root; "", ".." or a separator would not.
  if (!isSessionId(id)) return false;
  try {
    // Never follows links: a session folder that links elsewhere loses only the link.
    return base::removeAll(dirOf(id));
  } catch (...) {
    return false;
  }
}

// Once a project is attached its folder takes over from the session's own. An id without an entry
// still gets a path under the root.
std::string HomeSessionStore::workingDirOf(const std::string& id) const {
  const std::optional<HomeSessionEntry> found = entry(id);
  if (found && found->projectPath) return *found->projectPath;
  return dirOf(id);
}

std::string HomeSessionStore::dirOf(const std::string& id) const {
  return EditorPathRules::host().join(root_, id);
}

std::string HomeSessionStore::draftDir() const { return EditorPathRules::host().join(root_, "_draft"); }

std::string HomeSessionStore::registryFile() const {
  return EditorPathRules::host().join(root_, "sessions.json");
}

void HomeSessionStore::commit(bool sort) {
  if (sort) sortHomeSessions(entries_);
  // Listeners run after the write attempt, and also when it failed, as the list in memory has
  // changed either way.
  write();
  notifyListeners();
}

void HomeSessionStore::write() const {
  base::Json sessions = base::Json::array();
  for (const HomeSessionEntry& entry : entries_) sessions.push_back(homeSessionJson(entry));
  base::Json root = base::Json::object();
  root["version"] = 1;
  root["sessions"] = std::move(sessions);
  try {
    // The root may not exist before the first save, so it is made ahead of the registry.
    base::makeDirectories(root_);
    base::writeFileAtomically(registryFile(), base::writeCompactJson(root));
  } catch (...) {
    // The list in memory stays; the next change writes it again.
  }
}

}  // namespace tovik::editor
