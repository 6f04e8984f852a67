/*
 * Keeps a list of known projects in memory and mirrors it to a JSON file. A refresh gathers
 * candidate paths, turns them into entries, adds cloud projects that have no present local copy,
 * then replaces the list, writes it and notifies. Entries from the previous list are the cache: an
 * unchanged project.json lets one be reused without parsing, and a vanished one lets its details
 * survive. Calling load() before the first refresh is what brings in the entries of an earlier
 * run.
 */
#include "editor/services/project_index.h"

#include <dirent.h>

#include <algorithm>
#include <map>
#include <set>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/user_folder.h"
#include "project/manifest/project_manifest.h"

namespace tovik::editor {
namespace {

// The set includes "\r", so lines of a file with Windows line ends compare like the others.
std::string gitLineTrimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A cheap change mark taken from the file's status alone, such as "1700000000123456:512" for 512
// bytes. None means there is no regular file project.json, which entryFor_() takes as a missing
// project.
std::optional<std::string> projectFingerprint(const std::string& folder) {
  const std::optional<base::FileStatus> status = base::statPath(base::joinPath(folder, "project.json"));
  if (!status || status->type != base::FileType::file) return std::nullopt;
  const auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(status->modified.time_since_epoch()).count();
  return std::to_string(micros) + ":" + std::to_string(status->size);
}

// The first insertion of a path wins; later ones are dropped.
void addCandidate(std::vector<std::string>& order, std::set<std::string>& seen, const std::string& path) {
  if (seen.insert(path).second) order.push_back(path);
}

}  // namespace

// Scans the config line by line without a full git parser. A missing config, an empty URL or a
// read that throws all give none; a missing HEAD only leaves the branch out.
std::optional<ProjectGitOrigin> readProjectGitOrigin(const std::string& folder) {
  try {
    const std::string gitFolder = base::joinPath(folder, ".git");
    const std::string config = base::joinPath(gitFolder, "config");
    if (!base::pathExists(config)) return std::nullopt;
    const std::string text = base::readTextFile(config);
    bool inOrigin = false;
    std::optional<std::string> url;
    std::size_t start = 0;
    // The scan stops at the first url line of the origin section, so later ones are not looked at.
    while (start < text.size() && !url) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string line = gitLineTrimmed(text.substr(start, end - start));
      start = end + 1;
      if (line.starts_with("[")) {
        // Spaces are removed before comparing, so [remote "origin"] becomes [remote"origin"]. Any
        // other header ends the section, which keeps the URL of another remote from being taken.
        std::string header = line;
        std::erase(header, ' ');
        inOrigin = header.starts_with("[remote\"origin\"]");
      } else if (inOrigin && line.starts_with("url")) {
        const std::size_t equals = line.find('=');
        // Only the first "=" splits the line, so a URL containing "=" stays whole. Without "=" the
        // URL is empty and the result is none.
        url = equals == std::string::npos ? std::string() : gitLineTrimmed(line.substr(equals + 1));
      }
    }
    if (!url || url->empty()) return std::nullopt;
    ProjectGitOrigin origin{.remote = *url};
    const std::string head = base::joinPath(gitFolder, "HEAD");
    if (base::pathExists(head)) {
      const std::string ref = gitLineTrimmed(base::readTextFile(head));
      constexpr std::string_view kBranchRef = "ref: refs/heads/";
      // "ref: refs/heads/feature/x" gives "feature/x", slashes included. A detached HEAD holds a
      // commit id instead, so the branch stays unset.
      if (ref.starts_with(kBranchRef)) origin.branch = ref.substr(kBranchRef.size());
    }
    return origin;
  } catch (...) {
    return std::nullopt;
  }
}

ProjectIndex::ProjectIndex(Sources sources, std::shared_ptr<LocalEditorFileSystem> fileSystem, std::string filePath)
    : sources_(std::move(sources)), fileSystem_(std::move(fileSystem)), filePath_(std::move(filePath)) {}

ProjectIndex::~ProjectIndex() = default;

std::string ProjectIndex::defaultFilePath() { return base::joinPath(tovikUserFolder(), "projects_index.json"); }

// A missing or unreadable file gives an empty list. An element without a path or folder is skipped
// alone, but one whose optional text has the wrong type throws out of fromJson() and empties the
// whole list. The returned reference is to the live member, so a later load or refresh changes
// what it shows.
const std::vector<ProjectIndexEntry>& ProjectIndex::load() {
  entries_.clear();
  try {
    if (!base::pathExists(filePath_)) return entries_;
    const base::Json root = base::parseJson(base::readTextFile(filePath_));
    const base::Json* projects = base::getArray(root, "projects");
    if (!root.is_object() || !projects) return entries_;
    std::vector<ProjectIndexEntry> read;
    for (const base::Json& element : *projects) {
      if (!element.is_object()) continue;
      if (std::optional<ProjectIndexEntry> entry = ProjectIndexEntry::fromJson(element))
        read.push_back(std::move(*entry));
    }
    entries_ = std::move(read);
  } catch (...) {
    entries_.clear();
  }
  return entries_;
}

// Order decides the order of the entries: the projects folder as the system lists it, then recent
// paths, then earlier entries. Duplicates are found by exact path text.
std::vector<std::string> ProjectIndex::candidatePaths_(const std::string& projectsFolder,
                                                      const std::vector<ProjectIndexEntry>& previous) const {
  std::vector<std::string> order;
  std::set<std::string> seen;
  if (!projectsFolder.empty()) {
    if (DIR* dir = ::opendir(projectsFolder.c_str())) {
      while (const dirent* item = ::readdir(dir)) {
        const std::string name = item->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = base::joinPath(projectsFolder, name);
        if (isTovikProjectRoot(path)) addCandidate(order, seen, path);
      }
      ::closedir(dir);
    }
  }
  if (sources_.recentPaths)
    for (const std::string& path : sources_.recentPaths())
      if (isTovikProjectRoot(path)) addCandidate(order, seen, path);
  // Earlier paths are not checked for being a project root; that is how a vanished project reaches
  // entryFor_() and is kept as missing. Cloud-only entries have an empty path and are left out
  // here, since refresh() adds them anew from the cloud list.
  for (const ProjectIndexEntry& entry : previous)
    if (!entry.path.empty()) addCandidate(order, seen, entry.path);
  return order;
}

// Chooses between three results: the earlier entry when the fingerprint is the same, a fresh read
// when it differs, and a missing entry when project.json is gone. An entry that was missing is
// read again even if its fingerprint matches, which also clears the flag.
ProjectIndexEntry ProjectIndex::entryFor_(const std::string& path, const ProjectIndexEntry* previous) const {
  const std::optional<EditorTime> lookedUp = sources_.openedAt ? sources_.openedAt(path) : std::nullopt;
  if (const std::optional<std::string> fingerprint = projectFingerprint(path)) {
    if (previous && !previous->missing && previous->fingerprint == fingerprint) {
      ProjectIndexEntry reused = *previous;
      // The opening time changes without touching project.json, so it is updated on a reused entry
      // too.
      if (lookedUp) reused.openedAt = lookedUp;
      return reused;
    }
    return readProject_(path, *fingerprint);
  }
  // The old fingerprint, title and other details stay in the copy; a path never indexed before
  // gets only its path and folder name.
  ProjectIndexEntry missing = previous ? *previous : ProjectIndexEntry{.path = path, .folder = projectFolderName(path)};
  missing.path = path;
  // For a missing project the stored opening time wins, and the lookup only fills a gap; for a
  // present one the lookup wins.
  if (!previous || !previous->openedAt) missing.openedAt = lookedUp;
  missing.missing = true;
  return missing;
}

// A project.json that cannot be parsed still yields an entry with its folder, git origin and
// fingerprint. Because the fingerprint is stored, the file is not parsed again until its time or
// size changes.
ProjectIndexEntry ProjectIndex::readProject_(const std::string& path, const std::string& fingerprint) const {
  ProjectIndexEntry entry{.path = path, .folder = projectFolderName(path)};
  std::optional<project::ProjectManifest> manifest;
  try {
    const base::Json object = base::parseJson(base::readTextFile(base::joinPath(path, "project.json")));
    if (object.is_object()) manifest = project::ProjectManifest::fromJson(object);
  } catch (...) {
    manifest.reset();
  }
  // The manifest's remote comes first; the .git folder is read only when the manifest names none.
  // Remote and branch are taken from the same source, never mixed.
  if (manifest && manifest->git && manifest->git->hasRemote()) {
    entry.gitRemote = manifest->git->remote;
    entry.gitBranch = manifest->git->defaultBranch;
  } else if (const std::optional<ProjectGitOrigin> origin = readProjectGitOrigin(path)) {
    entry.gitRemote = origin->remote;
    entry.gitBranch = origin->branch;
  }
  if (manifest) {
    entry.title = manifest->title;
    if (manifest->remote) {
      entry.remoteName = manifest->remote->name;
      entry.remoteProjectId = manifest->remote->projectId;
      entry.remoteSlug = manifest->remote->slug;
    }
    entry.entry = manifest->entry;
    // The set drops repeats and sorts: kinds "web", "server", "web" become "server", "web".
    // Configuration names keep the manifest's order and repeats.
    std::set<std::string> kinds;
    for (const project::BuildConfiguration& configuration : manifest->configurations) {
      kinds.insert(configuration.kind);
      entry.configurations.push_back(configuration.name);
    }
    entry.kinds.assign(kinds.begin(), kinds.end());
    entry.domains = manifest->domains;
  }
  if (sources_.openedAt) entry.openedAt = sources_.openedAt(path);
  entry.fingerprint = fingerprint;
  return entry;
}

base::Future<void> ProjectIndex::refresh() {
  // A copy, because entries_ may be replaced while this coroutine waits, and previousByPath points
  // into these elements until the candidates are done.
  const std::vector<ProjectIndexEntry> before = entries_;
  std::string projectsFolder;
  if (sources_.projectsFolder) {
    try {
      base::Future<std::string> located = sources_.projectsFolder();
      projectsFolder = co_await located;
    } catch (...) {
      // Without a folder the refresh goes on with the recent and earlier paths.
      projectsFolder.clear();
    }
  }
  std::map<std::string, const ProjectIndexEntry*> previousByPath;
  for (const ProjectIndexEntry& entry : before)
    if (!entry.path.empty()) previousByPath.emplace(entry.path, &entry);

  std::vector<ProjectIndexEntry> next;
  std::set<std::string> localIds;
  for (const std::string& path : candidatePaths_(projectsFolder, before)) {
    const auto previous = previousByPath.find(path);
    next.push_back(entryFor_(path, previous == previousByPath.end() ? nullptr : previous->second));
    // Only present projects hide their cloud twin. A missing one does not, so the cloud project is
    // listed again beside the missing entry.
    if (!next.back().missing && next.back().remoteProjectId) localIds.insert(*next.back().remoteProjectId);
  }

  if (sources_.cloudProjects) {
    try {
      base::Future<std::vector<CloudProjectInfo>> listed = sources_.cloudProjects();
      const std::vector<CloudProjectInfo> cloud = co_await listed;
      for (const CloudProjectInfo& project : cloud) {
        if (localIds.contains(project.id)) continue;
        next.push_back(ProjectIndexEntry{.path = "",
                                         .folder = project.slug.value_or(project.name),
                                         .remoteName = project.name,
                                         .remoteProjectId = project.id,
                                         .remoteSlug = project.slug});
      }
    } catch (...) {
      // A cloud that cannot answer only leaves its projects out.
    }
  }
  // The list is replaced in one step after the last wait, so readers see the old list until then.
  // Listeners are told last and find the new entries in place.
  entries_ = std::move(next);
  write_();
  notifyListeners();
}

void ProjectIndex::write_() const {
  base::Json projects = base::Json::array();
  for (const ProjectIndexEntry& entry : entries_) projects.push_back(entry.toJson());
  base::Json root = base::Json::object();
  // load() does not look at this number.
  root["version"] = 1;
  root["projects"] = std::move(projects);
  try {
    fileSystem_->writeBytes(filePath_, base::writePrettyJson(root)).get();
  } catch (...) {
    // The entries in memory stay current; the next refresh writes again.
  }
}

}  // namespace tovik::editor
