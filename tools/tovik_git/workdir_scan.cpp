#include "tools/tovik_git/workdir_scan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <functional>
#include <iterator>
#include <thread>

namespace tovik_git {
namespace {

constexpr std::size_t kFilesPerItem = 256;
// Beyond this many new files libgit2's walk of their folders, shared out over threads, tells them
// sooner than an ignore lookup for each on one thread.
constexpr std::size_t kMostSettledNewFiles = 256;

// What an index entry holds that libgit2 compares with the file's stat data.
struct Tracked {
  std::string path;
  git_index_time mtime{};
  git_index_time ctime{};
  std::uint32_t mode = 0;
  std::uint32_t ino = 0;
  std::uint32_t uid = 0;
  std::uint32_t gid = 0;
  std::uint32_t size = 0;
  // A stage-0 file or link with no flag that makes libgit2 look further (assume-valid,
  // intent-to-add) and no other stage; anything else is libgit2's to tell.
  bool plain = false;
};

struct Snapshot {
  std::vector<Tracked> tracked;
  // Every folder that holds a tracked entry, and each folder above it, as "a/b/"; "" is the top.
  std::vector<std::string> folders;
  git_index_time indexTime{};
  bool indexTimeKnown = false;
  bool nanoseconds = false;
  // Whether the scan settles the plain cases itself: not where names fold case or file modes or
  // links are not what the disk says, which only libgit2 knows how to compare.
  bool settles = false;
};

bool plainEntry(const git_index_entry& entry) {
  return GIT_INDEX_ENTRY_STAGE(&entry) == 0 && (entry.flags & GIT_INDEX_ENTRY_VALID) == 0 &&
         (entry.flags_extended & GIT_INDEX_ENTRY_INTENT_TO_ADD) == 0 &&
         (entry.mode == GIT_FILEMODE_BLOB || entry.mode == GIT_FILEMODE_BLOB_EXECUTABLE ||
          entry.mode == GIT_FILEMODE_LINK);
}

// The index's entries in path order, one per path; entries a sparse checkout keeps off the
// disk have no working-tree state to compare.
std::vector<Tracked> trackedEntries(git_index* index) {
  std::vector<Tracked> tracked;
  const std::size_t count = git_index_entrycount(index);
  tracked.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const git_index_entry* entry = git_index_get_byindex(index, i);
    if ((entry->flags_extended & GIT_INDEX_ENTRY_SKIP_WORKTREE) != 0) continue;
    if (!tracked.empty() && tracked.back().path == entry->path) {
      tracked.back().plain = false;
      continue;
    }
    tracked.push_back(Tracked{.path = entry->path,
                              .mtime = entry->mtime,
                              .ctime = entry->ctime,
                              .mode = entry->mode,
                              .ino = entry->ino,
                              .uid = entry->uid,
                              .gid = entry->gid,
                              .size = entry->file_size,
                              .plain = plainEntry(*entry)});
  }
  const auto byPath = [](const Tracked& a, const Tracked& b) { return a.path < b.path; };
  if (!std::is_sorted(tracked.begin(), tracked.end(), byPath))
    std::stable_sort(tracked.begin(), tracked.end(), byPath);
  return tracked;
}

std::vector<std::string> foldersOf(const std::vector<Tracked>& tracked) {
  std::vector<std::string> folders = {""};
  std::string_view last;
  for (const Tracked& entry : tracked) {
    const std::size_t slash = entry.path.rfind('/');
    if (slash == std::string::npos) continue;
    const std::string_view parent(entry.path.data(), slash + 1);
    if (parent == last) continue;
    last = parent;
    for (std::size_t at = parent.find('/'); at != std::string_view::npos; at = parent.find('/', at + 1))
      folders.emplace_back(parent.substr(0, at + 1));
  }
  std::sort(folders.begin(), folders.end());
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  return folders;
}

Snapshot snapshotOf(git_index* index) {
  Snapshot snapshot;
  snapshot.tracked = trackedEntries(index);
  snapshot.folders = foldersOf(snapshot.tracked);
  snapshot.nanoseconds = (git_libgit2_features() & GIT_FEATURE_NSEC) != 0;
  snapshot.settles =
      (git_index_caps(index) & (GIT_INDEX_CAPABILITY_IGNORE_CASE | GIT_INDEX_CAPABILITY_NO_FILEMODE |
                                GIT_INDEX_CAPABILITY_NO_SYMLINKS)) == 0;
  struct stat indexStat {};
  if (const char* file = git_index_path(index); file != nullptr && stat(file, &indexStat) == 0) {
    snapshot.indexTime.seconds = static_cast<std::int32_t>(indexStat.st_mtim.tv_sec);
    snapshot.indexTime.nanoseconds = static_cast<std::uint32_t>(indexStat.st_mtim.tv_nsec);
    snapshot.indexTimeKnown = true;
  }
  return snapshot;
}

bool isTracked(const Snapshot& snapshot, const std::string& path) {
  const auto found =
      std::lower_bound(snapshot.tracked.begin(), snapshot.tracked.end(), path,
                       [](const Tracked& entry, const std::string& key) { return entry.path < key; });
  return found != snapshot.tracked.end() && found->path == path;
}

bool isFolder(const Snapshot& snapshot, const std::string& folder) {
  return std::binary_search(snapshot.folders.begin(), snapshot.folders.end(), folder);
}

std::uint32_t modeOf(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return GIT_FILEMODE_LINK;
  if (S_ISREG(st.st_mode))
    return (st.st_mode & S_IXUSR) != 0 ? GIT_FILEMODE_BLOB_EXECUTABLE : GIT_FILEMODE_BLOB;
  return 0;
}

bool sameTime(const git_index_time& time, const struct timespec& at) {
  return time.seconds == static_cast<std::int32_t>(at.tv_sec) &&
         time.nanoseconds == static_cast<std::uint32_t>(at.tv_nsec);
}

// Changed at or after the index was written: the same stat data may hide a change.
bool racy(const Snapshot& snapshot, const git_index_time& mtime) {
  if (!snapshot.indexTimeKnown) return true;
  if (mtime.seconds != snapshot.indexTime.seconds) return mtime.seconds > snapshot.indexTime.seconds;
  return !snapshot.nanoseconds || mtime.nanoseconds >= snapshot.indexTime.nanoseconds;
}

enum class Compared { unchanged, resized, unsure };

bool isLink(std::uint32_t mode) { return mode == GIT_FILEMODE_LINK; }

// A file still of its kind whose size is another than the index's, which held one, is modified
// whatever its content: libgit2 says so from the sizes alone.
Compared compare(const Snapshot& snapshot, const Tracked& entry, const std::string& workdir) {
  if (!entry.plain) return Compared::unsure;
  struct stat st {};
  if (lstat((workdir + entry.path).c_str(), &st) != 0) return Compared::unsure;
  const std::uint32_t mode = modeOf(st);
  const std::uint32_t size = static_cast<std::uint32_t>(st.st_size);
  if (snapshot.settles && mode != 0 && isLink(mode) == isLink(entry.mode) && entry.size != 0 &&
      size != entry.size)
    return Compared::resized;
  if (racy(snapshot, entry.mtime)) return Compared::unsure;
  const bool same = mode == entry.mode && entry.size == size && sameTime(entry.mtime, st.st_mtim) &&
                    sameTime(entry.ctime, st.st_ctim) && entry.ino == static_cast<std::uint32_t>(st.st_ino) &&
                    entry.uid == st.st_uid && entry.gid == st.st_gid;
  return same ? Compared::unchanged : Compared::unsure;
}

// What one thread found: paths to ask about, folders to ask about whole, and what it settled.
struct Found {
  std::vector<std::string> paths;
  std::vector<std::string> folders;
  std::vector<std::string> modified;
  std::vector<std::string> untracked;
};

// The names in a folder the index does not hold. A folder that is not one any more (a link, a
// file, gone) or that holds another repository is asked about whole.
void readFolder(const Snapshot& snapshot, const std::string& workdir, const std::string& folder,
                Found& found) {
  // Without its closing slash, which would follow a link that O_NOFOLLOW is to refuse.
  const std::string path = folder.empty() ? workdir : workdir + folder.substr(0, folder.size() - 1);
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (folder.empty() ? 0 : O_NOFOLLOW);
  const int descriptor = open(path.c_str(), flags);
  DIR* dir = descriptor >= 0 ? fdopendir(descriptor) : nullptr;
  if (dir == nullptr) {
    if (descriptor >= 0) close(descriptor);
    found.folders.push_back(folder);
    return;
  }
  std::vector<std::string> unknown;
  std::vector<std::string> files;
  bool nested = false;
  while (const dirent* item = readdir(dir)) {
    const char* name = item->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    if (std::strcmp(name, ".git") == 0) {
      nested = !folder.empty();
      if (nested) break;
      continue;
    }
    std::string path = folder + name;
    if (isTracked(snapshot, path) || isFolder(snapshot, path + "/")) continue;
    // A file or link the index does not hold is new, or ignored; a folder is libgit2's to walk.
    const bool file = snapshot.settles && (item->d_type == DT_REG || item->d_type == DT_LNK);
    (file ? files : unknown).push_back(std::move(path));
  }
  closedir(dir);
  if (nested) {
    found.folders.push_back(folder);
  } else {
    for (std::string& path : unknown) found.paths.push_back(std::move(path));
    for (std::string& path : files) found.untracked.push_back(std::move(path));
  }
}

// Whether a folder asked about whole holds the path.
bool coveredBy(const std::vector<std::string>& folders, const std::string& path) {
  for (std::size_t at = path.find('/'); at != std::string::npos; at = path.find('/', at + 1))
    if (std::binary_search(folders.begin(), folders.end(), path.substr(0, at + 1))) return true;
  return false;
}

Found scan(const OperationContext& context, const Snapshot& snapshot, const std::string& workdir,
           unsigned int threads, const std::function<void()>& meanwhile) {
  const std::size_t folderItems = snapshot.folders.size();
  const std::size_t items = folderItems + (snapshot.tracked.size() + kFilesPerItem - 1) / kFilesPerItem;
  std::atomic<std::size_t> next = 0;
  std::vector<Found> found(std::max(1u, threads));
  const auto work = [&](Found& mine) {
    for (std::size_t item = next++; item < items && !context.isCancelled(); item = next++) {
      if (item < folderItems) {
        readFolder(snapshot, workdir, snapshot.folders[item], mine);
        continue;
      }
      const std::size_t first = (item - folderItems) * kFilesPerItem;
      const std::size_t end = std::min(first + kFilesPerItem, snapshot.tracked.size());
      for (std::size_t at = first; at < end; ++at) {
        const Compared compared = compare(snapshot, snapshot.tracked[at], workdir);
        if (compared == Compared::resized) mine.modified.push_back(snapshot.tracked[at].path);
        if (compared == Compared::unsure) mine.paths.push_back(snapshot.tracked[at].path);
      }
    }
  };
  std::vector<std::exception_ptr> failures(found.size() + 1);
  // Joined however this ends: a thread that cannot start (no memory) fails the request, and the
  // ones started still run on what lives above them.
  std::vector<std::jthread> workers;
  for (std::size_t share = 1; share < found.size(); ++share) {
    workers.emplace_back([&, share] {
      try {
        work(found[share]);
      } catch (...) {
        failures[share] = std::current_exception();
      }
    });
  }
  try {
    if (meanwhile) meanwhile();
  } catch (...) {
    failures.back() = std::current_exception();
  }
  try {
    work(found[0]);
  } catch (...) {
    failures[0] = std::current_exception();
  }
  for (std::jthread& worker : workers) worker.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
  context.throwIfCancelled();
  Found all;
  for (Found& share : found) {
    all.paths.insert(all.paths.end(), share.paths.begin(), share.paths.end());
    all.folders.insert(all.folders.end(), share.folders.begin(), share.folders.end());
    all.modified.insert(all.modified.end(), share.modified.begin(), share.modified.end());
    all.untracked.insert(all.untracked.end(), share.untracked.begin(), share.untracked.end());
  }
  return all;
}

// The paths no folder asked about whole holds, sorted.
std::vector<std::string> outsideOf(const std::vector<std::string>& folders, std::vector<std::string>& paths) {
  std::vector<std::string> kept;
  kept.reserve(paths.size());
  for (std::string& path : paths)
    if (!coveredBy(folders, path)) kept.push_back(std::move(path));
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  return kept;
}

}  // namespace

std::optional<WorkdirFindings> pathsToAsk(const OperationContext& context, const std::string& workdir,
                                          git_index* index, unsigned int threads,
                                          const std::function<void()>& meanwhile) {
  const Snapshot snapshot = snapshotOf(index);
  Found found = scan(context, snapshot, workdir, threads, meanwhile);
  std::sort(found.folders.begin(), found.folders.end());
  if (!found.folders.empty() && found.folders.front().empty()) return std::nullopt;
  for (const std::string& folder : found.folders)
    if (!coveredBy(found.folders, folder.substr(0, folder.size() - 1)))
      found.paths.push_back(folder.substr(0, folder.size() - 1));
  if (found.untracked.size() > kMostSettledNewFiles) {
    found.paths.insert(found.paths.end(), std::make_move_iterator(found.untracked.begin()),
                       std::make_move_iterator(found.untracked.end()));
    found.untracked.clear();
  }
  WorkdirFindings findings;
  findings.ask = outsideOf(found.folders, found.paths);
  findings.modified = outsideOf(found.folders, found.modified);
  findings.untracked = outsideOf(found.folders, found.untracked);
  return findings;
}

}  // namespace tovik_git
