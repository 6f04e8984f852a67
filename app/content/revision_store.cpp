/*
 * Keeps the downloaded revisions of one project on disk and decides which one is current. A
 * revision is filled in a hidden staging folder made by begin or extend, and shows only when
 * commit_ has renamed that folder and saved a state naming it. Readers load the state at each
 * call, so they follow a commit or a rollback without being told. Methods that change the state
 * hold the state lock while they do, and prune only after saving, so the state has stopped naming
 * a folder before prune_ deletes it.
 */
#include "app/content/revision_store.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "app/content/staged_files.h"
#include "app/content/store_file_lock.h"
#include "app/storage/argument_error.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "platform/content_crypto/content_hash.h"

namespace tovik::app {
namespace {

constexpr std::chrono::minutes kFreshManifest{30};
constexpr const char* kStateFile = "state.json";
constexpr const char* kManifestFile = ".manifest.json";

// Hands back the same reference, so a name can be checked in the middle of an expression or an
// initializer list.
const std::string& plainName(const std::string& name, const char* argument) {
  if (!isPlainRevisionId(name)) throw ArgumentError(argument, "is not a plain folder name", name);
  return name;
}

void copyTree(const std::string& from, const std::string& to) {
  for (const base::DirectoryEntry& entry : base::listDirectory(from, base::Recursion::recursive)) {
    // Only plain files are copied; folders arise as parents of their files, so an empty one is not
    // carried over.
    if (entry.type != base::FileType::file) continue;
    const std::string target = base::joinPath(to, entry.path);
    base::makeDirectories(base::parentPath(target));
    writeStagedFile(target, base::readFile(base::joinPath(from, entry.path)));
  }
}

// The file below `folder`, lexically; a path that climbs out is refused before anything is read.
std::string within(const std::string& folder, const std::string& path) {
  const std::string root = base::normalizePath(base::absolutePath(folder));
  const std::string file = base::normalizePath(base::absolutePath(folder + "/" + path));
  // The prefix alone is not enough: below /s/r7 the path "../r70/a" gives /s/r70/a, which starts
  // with /s/r7 but has '0' where the slash must be. The size test comes first and keeps that index
  // in range.
  if (file.size() <= root.size() || file.compare(0, root.size(), root) != 0 || file[root.size()] != '/') {
    throw ArgumentError("path", "leaves the revision directory", path);
  }
  return file;
}

}  // namespace

bool isPlainRevisionId(const std::string& name) {
  // Refusing a leading dot rules out "." and ".." and keeps committed folders apart from staging
  // ones, which prune_ skips by their dot. The length 3 is spelled out because the set ends in a
  // NUL character, which would otherwise end the text early.
  return !name.empty() && name.front() != '.' &&
         name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// The last member is built from the two before it, so the declaration order in the class matters;
// the supportFolder parameter is already moved from by then.
RevisionStore::RevisionStore(std::string projectId, std::string supportFolder)
    : projectId_(plainName(projectId, "projectId")),
      supportFolder_(std::move(supportFolder)),
      projectFolder_(supportFolder_ + "/apps/" + projectId_) {}

std::string RevisionStore::revisionsFolder_() const { return projectFolder_ + "/revisions"; }

std::string RevisionStore::updateLockPath() const { return projectFolder_ + "/update.lock"; }

std::string RevisionStore::stateLockPath_() const { return projectFolder_ + "/state.lock"; }

std::string RevisionStore::revisionDir(const std::string& revisionId) const {
  return revisionsFolder_() + "/" + plainName(revisionId, "revisionId");
}

// Staging lies beside the committed folders, so commit_ only has to rename it within one parent
// folder.
std::string RevisionStore::stagingDir_(const std::string& revisionId) const {
  return revisionsFolder_() + "/." + plainName(revisionId, "revisionId") + ".part";
}

// Takes no lock: save_ replaces the file atomically, so a reader meets either the old state or the
// new one, not a half-written mix.
RevisionStoreState RevisionStore::load() const {
  const std::string path = projectFolder_ + "/" + kStateFile;
  try {
    if (!base::isFile(path)) return {};
    return RevisionStoreState::fromJsonText(base::readTextFile(path));
  } catch (const std::exception&) {
    // An unreadable state is the empty one; the next save replaces it.
    return {};
  }
}

// Writes the whole state, so a caller that wants to keep a field must have loaded it first, under
// the same lock.
void RevisionStore::save_(const RevisionStoreState& state) {
  base::makeDirectories(projectFolder_);
  base::writeFileAtomically(projectFolder_ + "/" + kStateFile, state.toJsonText());
}

// The result keeps a pointer to this store, which must outlive it. Dropping it without commit or
// abandon leaves the folder on disk until the next begin of the same identifier.
RevisionStaging RevisionStore::begin(const std::string& revisionId) {
  const std::string staging = stagingDir_(revisionId);
  base::removeAll(staging);
  base::makeDirectories(staging);
  return RevisionStaging(*this, revisionId, staging, std::nullopt);
}

RevisionStaging RevisionStore::extend(const std::string& revisionId) {
  RevisionStaging staging = begin(revisionId);
  const std::string committed = revisionDir(revisionId);
  if (base::isDirectory(committed)) copyTree(committed, staging.folder());
  // Set even when there is no committed folder; heldFolders checks that it exists before looking
  // in it.
  staging.base_ = committed;
  return staging;
}

bool RevisionStore::accepts(RevisionTime issuedAt, std::int64_t revision,
                            const std::string& revisionId) const {
  const RevisionStoreState state = load();
  // Tested before the revision number, so a rejected identifier stays out however high its number
  // is.
  if (state.rejected.count(revisionId) != 0) return false;
  if (!state.current || state.current->revision < revision) return true;
  const auto distance = std::chrono::system_clock::now() - issuedAt;
  // Both signs are tested, so the issue time may lie on either side of now. With revision 7
  // current, 8 passes at once; 7 or 5 passes when issued 29 minutes ago or 29 minutes ahead, but
  // not at exactly 30.
  return distance < kFreshManifest && -distance < kFreshManifest;
}

std::optional<base::Json> RevisionStore::manifest() const {
  const RevisionStoreState state = load();
  if (!state.current) return std::nullopt;
  try {
    const std::string path = revisionDir(state.current->revisionId) + "/" + kManifestFile;
    if (!base::isFile(path)) return std::nullopt;
    base::Json json = base::parseJson(base::readTextFile(path));
    if (!json.is_object()) return std::nullopt;
    return json;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::vector<std::uint8_t>> RevisionStore::read(const std::string& relativePath) const {
  const RevisionStoreState state = load();
  if (!state.current) return std::nullopt;
  // The path is checked before the file is looked for, so one that climbs out throws even if
  // nothing is there. Without a current revision the answer is none and the path is not looked at.
  const std::string file = within(revisionDir(state.current->revisionId), relativePath);
  if (!base::isFile(file)) return std::nullopt;
  return base::readFileBytes(file);
}

void RevisionStore::noteStart() {
  const StoreFileLock locked(stateLockPath_());
  RevisionStoreState state = load();
  // Saved at once, so a start that dies later still counts; noteHealthy sets the count back to 0.
  ++state.startsWithoutSuccess;
  save_(state);
}

void RevisionStore::noteHealthy() {
  const StoreFileLock locked(stateLockPath_());
  RevisionStoreState state = load();
  // Already healthy: the state file is not rewritten.
  if (state.startsWithoutSuccess == 0) return;
  state.startsWithoutSuccess = 0;
  save_(state);
}

bool RevisionStore::rollBackIfUnhealthy() {
  const StoreFileLock locked(stateLockPath_());
  RevisionStoreState state = load();
  // Needs two starts without success and a previous revision to go to. With r8 current, r7
  // previous and a count of 2, the result is r7 current, no previous, r8 rejected and a count of
  // 0.
  if (state.startsWithoutSuccess < 2 || !state.current || !state.previous) return false;
  state.rejected.insert(state.current->revisionId);
  state.current = std::move(state.previous);
  // A moved-from optional still holds a value, so without the reset an emptied previous revision
  // would be saved.
  state.previous.reset();
  state.startsWithoutSuccess = 0;
  save_(state);
  prune_({state.current->revisionId});
  return true;
}

void RevisionStore::discardForeign() {
  const StoreFileLock locked(stateLockPath_());
  save_(RevisionStoreState{});
  // An empty keep set removes each committed folder; staging folders stay.
  prune_({});
}

void RevisionStore::escapeToSeed() {
  const StoreFileLock locked(stateLockPath_());
  RevisionStoreState state = load();
  // Starting from a fresh state drops both revisions and sets the start count to 0; only the
  // rejected set is carried over and enlarged.
  RevisionStoreState seed;
  seed.rejected = state.rejected;
  if (state.current) seed.rejected.insert(state.current->revisionId);
  if (state.previous) seed.rejected.insert(state.previous->revisionId);
  save_(seed);
  prune_({});
}

RevisionRef RevisionStore::commit_(const std::string& revisionId, const std::string& stagingFolder,
                                   std::int64_t revision, std::set<std::string> slices) {
  const std::string target = revisionDir(revisionId);
  // The staged files and links are on disk before the folder takes its name, and the name before
  // the state points at it: a crash never leaves a current revision with missing files.
  syncFolderTree(stagingFolder);
  // A folder cannot be renamed onto one that has files in it. Staged files that are hard links
  // into the old folder keep their data, since removing one name leaves the other.
  base::removeAll(target);
  base::makeDirectories(revisionsFolder_());
  base::renamePath(stagingFolder, target);
  syncFolder(revisionsFolder_());
  // Taken only now, so the syncing and renaming above do not keep other users of the state
  // waiting.
  const StoreFileLock locked(stateLockPath_());
  const RevisionStoreState old = load();
  // To the microsecond, as the state file holds it, so the ref equals the one read back.
  const RevisionTime now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
  RevisionRef ref{revisionId, revision, std::move(slices), now, true};
  // The start count is left at 0, so the new revision is not blamed for failed starts of the old
  // one. With r7 current and r6 previous, committing r8 leaves r7 as previous, while committing r7
  // again leaves r6.
  RevisionStoreState state;
  // Committing the current revision again (a fill of skipped files) keeps the older previous.
  state.previous = old.current && old.current->revisionId == revisionId ? old.previous : old.current;
  state.current = ref;
  state.rejected = old.rejected;
  save_(state);
  std::set<std::string> keep{revisionId};
  if (state.previous) keep.insert(state.previous->revisionId);
  prune_(keep);
  return ref;
}

void RevisionStore::prune_(const std::set<std::string>& keep) {
  const std::string folder = revisionsFolder_();
  if (!base::isDirectory(folder)) return;
  for (const base::DirectoryEntry& entry : base::listDirectory(folder)) {
    // Staging folders belong to downloads; begin and extend clear them.
    if (entry.path.empty() || entry.path.front() == '.' || keep.count(entry.path) != 0) continue;
    try {
      base::removeAll(base::joinPath(folder, entry.path));
    } catch (const std::exception&) {
      // Tried again at the next prune.
    }
  }
}

void RevisionStaging::write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string file = within(folder_, path);
  base::makeDirectories(base::parentPath(file));
  // The length is passed along, so zero bytes within the content do not cut it short.
  writeStagedFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void RevisionStaging::writeManifest(const std::string& text) {
  writeStagedFile(folder_ + "/" + kManifestFile, text);
}

const std::vector<std::string>& RevisionStaging::heldFolders() {
  // Looked up once for each staging. The order is base, current, previous; a folder may appear
  // twice when the base is also the current revision, which only costs a second look.
  if (heldFolders_) return *heldFolders_;
  heldFolders_.emplace();
  if (base_ && base::isDirectory(*base_)) heldFolders_->push_back(*base_);
  try {
    const RevisionStoreState state = store_->load();
    for (const std::optional<RevisionRef>* ref : {&state.current, &state.previous}) {
      if (!*ref) continue;
      // Throws when the state holds an identifier that is not a plain name; the folders found
      // until then are kept.
      const std::string folder = store_->revisionDir((*ref)->revisionId);
      if (base::isDirectory(folder)) heldFolders_->push_back(folder);
    }
  } catch (const std::exception&) {
    // Without a readable state only the base folder is looked at.
  }
  return *heldFolders_;
}

// Any file already staged under this name is unlinked first: link fails on an existing name, and
// writing into a file that is itself a hard link would change the stored copy too.
void RevisionStaging::takeHeld_(const std::string& stored, const std::string& path,
                                const std::vector<std::uint8_t>& bytes) {
  const std::string file = within(folder_, path);
  base::makeDirectories(base::parentPath(file));
  ::unlink(file.c_str());
  // A stored copy is already on disk for good; a link spares writing and syncing it again. Only a
  // plain file is linked, never a symbolic link that could later lead elsewhere.
  const std::optional<base::FileStatus> status = base::statPath(stored, base::FollowLinks::no);
  if (status && status->type == base::FileType::file && ::link(stored.c_str(), file.c_str()) == 0) return;
  // Reached when linking is not possible, for instance on a file system without hard links; the
  // bytes already read are written instead.
  write(path, bytes);
}

bool RevisionStaging::held(const std::string& path, const std::vector<std::uint8_t>& sha256) {
  for (const std::string& folder : heldFolders()) {
    try {
      const std::string file = within(folder, path);
      if (!base::isFile(file)) continue;
      const std::vector<std::uint8_t> bytes = base::readFileBytes(file);
      // The content decides, not the name: a file that changed between two revisions has the same
      // path but another hash, and the search goes on.
      if (platform::sha256Of(bytes) != sha256) continue;
      takeHeld_(file, path, bytes);
      return true;
    } catch (const ArgumentError&) {
      // The path itself climbs out, which no other folder would cure, so the caller hears of it
      // instead of getting false.
      throw;
    } catch (const std::exception&) {
      // An unreadable copy: the next candidate may hold it.
    }
  }
  return false;
}

void RevisionStaging::abandon() { base::removeAll(folder_); }

// On success the staging folder has been renamed away, so nothing more can be staged through this
// object's folder.
RevisionRef RevisionStaging::commit(std::int64_t revision, std::set<std::string> slices) {
  return store_->commit_(revisionId_, folder_, revision, std::move(slices));
}

}  // namespace tovik::app
