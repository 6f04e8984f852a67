/*
 * Keeps the list of opened projects in memory and mirrors it to a JSON file. load() must come
 * before the first open() or forget(), because both write the whole list in memory over the file
 * and would drop entries that were never read. Both change the list first, then write it, then
 * tell listeners, even when the write fails.
 */
#include "editor/core/project/project_history.h"

#include <algorithm>
#include <stdexcept>

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "editor/core/project/editor_paths.h"
#include "editor/core/project/user_folder.h"

namespace tovik::editor {
namespace {

void sortProjectHistory(std::vector<ProjectHistoryEntry>& entries) {
  // Stable, so entries with equal times keep their order; open() relies on this to keep its new
  // entry, which it puts first, ahead of others with the same time.
  std::stable_sort(
      entries.begin(), entries.end(),
      [](const ProjectHistoryEntry& a, const ProjectHistoryEntry& b) { return a.openedAt > b.openedAt; });
}

std::vector<ProjectHistoryEntry> readProjectHistory(const std::string& filePath) {
  if (!base::pathExists(filePath)) return {};
  const base::Json root = base::parseJson(base::readTextFile(filePath));
  const base::Json* projects = base::getArray(root, "projects");
  if (!root.is_object() || !projects) return {};
  std::vector<ProjectHistoryEntry> entries;
  for (const base::Json& element : *projects) {
    const std::optional<std::string> path = base::getString(element, "path");
    // An entry without a usable path is passed over, and the rest of the list is still read.
    if (!element.is_object() || !path || path->empty()) continue;
    // A missing time counts as 0 milliseconds, which puts the entry behind those with later times.
    const std::optional<EditorTime> openedAt =
        editorTimeFromMilliseconds(base::getInt(element, "openedAt").value_or(0));
    // Ends the whole read: load() catches this and goes on with an empty list.
    if (!openedAt) throw std::out_of_range("openedAt outside the representable times");
    entries.push_back({*path, *openedAt});
  }
  return entries;
}

}  // namespace

ProjectHistory::ProjectHistory(std::string filePath, EditorClock clock)
    : filePath_(std::move(filePath)), clock_(std::move(clock)) {}

std::string ProjectHistory::defaultFilePath() {
  return EditorPathRules::host().join(tovikUserFolder(), "projects.json");
}

std::vector<ProjectHistoryEntry> ProjectHistory::load() {
  try {
    entries_ = readProjectHistory(filePath_);
  } catch (...) {
    entries_.clear();
  }
  sortProjectHistory(entries_);
  return entries_;
}

void ProjectHistory::open(const std::string& path) {
  if (path.empty()) return;
  std::vector<ProjectHistoryEntry> next{{path, clock_()}};
  for (const ProjectHistoryEntry& entry : entries_) {
    // The old entry of this path is left out, so a project opened again moves up instead of
    // appearing twice.
    if (entry.path != path) next.push_back(entry);
  }
  sortProjectHistory(next);
  entries_ = std::move(next);
  write();
  notifyListeners();
}

void ProjectHistory::forget(const std::string& path) {
  // The file is written and listeners are told even when no entry matched.
  std::erase_if(entries_, [&](const ProjectHistoryEntry& entry) { return entry.path == path; });
  write();
  notifyListeners();
}

std::vector<std::string> ProjectHistory::paths() const {
  std::vector<std::string> result;
  for (const ProjectHistoryEntry& entry : entries_) result.push_back(entry.path);
  return result;
}

void ProjectHistory::write() const {
  base::Json projects = base::Json::array();
  for (const ProjectHistoryEntry& entry : entries_) {
    base::Json element = base::Json::object();
    element["path"] = entry.path;
    element["openedAt"] = editorTimeMilliseconds(entry.openedAt);
    projects.push_back(std::move(element));
  }
  base::Json root = base::Json::object();
  root["version"] = 1;
  root["projects"] = std::move(projects);
  try {
    const std::string folder = parentOf(filePath_);
    if (!folder.empty()) base::makeDirectories(folder);
    base::writeFileAtomically(filePath_, base::writeCompactJson(root));
  } catch (...) {
    // The list in memory stays; the next change writes it again.
  }
}

}  // namespace tovik::editor
