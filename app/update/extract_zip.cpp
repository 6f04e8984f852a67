/*
 * Unpacks a zip archive with libzip in a fixed order: list the entries, judge the links, write
 * folders and files, make the links, then remove AppleDouble leftovers. Entry names are normalised
 * once while listing, and the later steps use only that cleaned path. File contents and link
 * targets draw on one shared byte budget. A failure is thrown and leaves in place what was already
 * unpacked, so the caller owns the clean-up of the destination.
 */
#include "app/update/extract_zip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/update/archive_links.h"
#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/loop/blocking_workers.h"

namespace tovik::app::update {
namespace {

constexpr std::uint64_t kMostBytes = 4ull << 30;
constexpr zip_int64_t kMostEntries = 200'000;

namespace fs = std::filesystem;

// The archive is only read, so it is discarded rather than closed with zip_close, which is the
// call that writes changes back.
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The entry's path with "." and ".." resolved, or none when it would leave the destination.
std::optional<std::string> insidePath(std::string name) {
  // Backslashes become separators before the path is split, so that "..\x" is judged as "../x" and
  // not taken for one odd file name.
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  if (!name.empty() && name.front() == '/') return std::nullopt;
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= name.size()) {
    // The last part has no "/" after it, so find gives npos and min turns that into the end of the
    // name; start then moves past size() and ends the loop.
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string part = name.substr(start, end - start);
    if (part == "..") {
      // Climbing is judged step by step: "a/../b" gives "b", while "a/../../b" is refused at its
      // second "..", when no part is left to drop.
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  // An empty result means the destination itself, as for "./" or "a/..". It differs from none, but
  // listEntries skips both.
  if (parts.empty()) return std::string();
  std::string path = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i) path += "/" + parts[i];
  return path;
}

// Compares whole path components, not characters: "/tmp/upper" is not within "/tmp/up", although
// the string starts the same. Both paths must already be resolved, since ".." is not interpreted
// here.
bool isWithin(const fs::path& path, const fs::path& root) {
  auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

// One entry as the archive lists it, its path already kept inside the destination.
struct ZipEntry {
  zip_int64_t index = 0;
  std::string path;
  mode_t mode = 0;
  bool folder = false;
};

class ZipUnpacker {
 public:
  // fs::canonical throws when the destination does not exist, so the folder must be made first.
  // The resolved root is needed because makeLink compares it with other resolved paths.
  ZipUnpacker(zip_t* archive, const std::string& destination)
      : archive_(archive), destination_(destination), root_(fs::canonical(destination)) {}

  void run() {
    const std::vector<ZipEntry> entries = listEntries();
    std::vector<ArchiveLink> links;
    std::vector<std::string> others;
    for (const ZipEntry& entry : entries) {
      if (!S_ISLNK(entry.mode)) {
        // Folders count here as well as files, so a link cannot take the place of either.
        others.push_back(entry.path);
      } else if (std::optional<std::string> target = readLinkTarget(entry.index)) {
        links.push_back({entry.path, std::move(*target)});
      }
    }
    // Links are judged all together before anything is written: a later link must not turn a
    // folder an earlier one climbs through into a way out.
    const std::vector<ArchiveLink> kept = linksStayingInside(links, others);
    for (const ZipEntry& entry : entries) {
      if (S_ISLNK(entry.mode)) continue;
      if (entry.folder) {
        base::makeDirectories(destination_ + "/" + entry.path);
      } else {
        writeFile(entry.index, entry.path, entry.mode);
      }
    }
    // Links last, so that no file is written through one.
    for (const ArchiveLink& link : kept) makeLink(link);
  }

 private:
  std::vector<ZipEntry> listEntries() const {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    // Checked before the loop, so an oversized listing costs neither the memory nor the walk.
    if (count > kMostEntries) throw std::runtime_error("the archive holds too many entries to unpack");
    std::vector<ZipEntry> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
      zip_stat_t stat;
      if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
          !(stat.valid & ZIP_STAT_NAME))
        continue;
      std::optional<std::string> path = insidePath(stat.name);
      if (!path || path->empty()) continue;
      const std::string_view name = stat.name;
      entries.push_back({i, std::move(*path), unixMode(i), !name.empty() && name.back() == '/'});
    }
    return entries;
  }

  // Zero when the entry was not made on a Unix system or has no readable attributes. Such an entry
  // is then no link and gets no execute bit.
  mode_t unixMode(zip_int64_t index) const {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive_, static_cast<zip_uint64_t>(index), 0, &system,
                                         &attributes) != 0 ||
        system != ZIP_OPSYS_UNIX) {
      return 0;
    }
    // Unix archivers keep the file mode in the upper 16 bits: 0x81ED0000 gives 0x81ED, which is
    // octal 100755, a regular file with execute bits.
    return static_cast<mode_t>(attributes >> 16);
  }

  std::unique_ptr<zip_file_t, EntryCloser> open(zip_int64_t index) const {
    std::unique_ptr<zip_file_t, EntryCloser> file(
        zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0));
    if (!file) throw std::runtime_error(std::string("cannot read the archive: ") + zip_strerror(archive_));
    return file;
  }

  // A link's target; none when it is longer than any path the system takes.
  std::optional<std::string> readLinkTarget(zip_int64_t index) {
    constexpr std::size_t kLongestTarget = 4096;
    std::unique_ptr<zip_file_t, EntryCloser> file = open(index);
    std::string content;
    char buffer[4096];
    for (zip_int64_t got; (got = zip_fread(file.get(), buffer, sizeof buffer)) > 0;) {
      count(static_cast<std::uint64_t>(got));
      content.append(buffer, static_cast<std::size_t>(got));
      // A target of exactly 4096 bytes is kept; one more byte drops the link but lets the rest of
      // the archive unpack.
      if (content.size() > kLongestTarget) return std::nullopt;
    }
    return content;
  }

  // Adds up bytes as they come out of decompression, not the sizes the archive declares, so a
  // small archive that expands hugely is still stopped. Exactly 4 GiB passes; the first byte
  // beyond it throws.
  void count(std::uint64_t bytes) {
    written_ += bytes;
    if (written_ > kMostBytes) throw std::runtime_error("the archive is too large to unpack");
  }

  void writeFile(zip_int64_t index, const std::string& path, mode_t mode) {
    const std::string target = destination_ + "/" + path;
    base::makeDirectories(target.substr(0, target.rfind('/')));
    std::unique_ptr<zip_file_t, EntryCloser> file = open(index);
    // Only the question "may anyone execute it" survives from the archive: 0700 and 0755 both
    // become 0755, and 0600 becomes 0644. Special bits such as setuid are dropped.
    const mode_t permissions = (mode & 0111) ? 0755 : 0644;
    // O_TRUNC lets a later entry at the same path replace the earlier content, and O_NOFOLLOW
    // makes open fail if a link stands at the last component. The umask narrows the mode given
    // here, so fchmod sets it again after writing.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, permissions);
    if (fd < 0) throw base::FileError("open", target, errno);
    std::vector<char> buffer(1 << 16);
    try {
      for (zip_int64_t got; (got = zip_fread(file.get(), buffer.data(), buffer.size())) != 0;) {
        if (got < 0)
          throw std::runtime_error(std::string("cannot read the archive: ") + zip_file_strerror(file.get()));
        // Counted before writing, so the chunk that breaks the limit never reaches the disk.
        count(static_cast<std::uint64_t>(got));
        // write may take fewer bytes than offered, so the remainder is offered again from where it
        // stopped.
        for (zip_int64_t done = 0; done < got;) {
          const ssize_t wrote = ::write(fd, buffer.data() + done, static_cast<std::size_t>(got - done));
          if (wrote < 0) throw base::FileError("write", target, errno);
          done += wrote;
        }
      }
    } catch (...) {
      ::close(fd);
      throw;
    }
    ::fchmod(fd, permissions);
    ::close(fd);
  }

  // Checks a kept link once more against the folders and links now on disk. A link that fails a
  // check, or that the system refuses to create, is left out silently; only making its parent
  // folder can throw.
  void makeLink(const ArchiveLink& link) {
    if (link.target.empty() || link.target.front() == '/') return;
    const fs::path at = root_ / link.path;
    base::makeDirectories(at.parent_path().string());
    std::error_code error;
    const fs::path parent = fs::canonical(at.parent_path(), error);
    if (error || !isWithin(parent, root_)) return;
    // weakly_canonical also accepts a target that does not exist yet. For a link at "lib/a", the
    // target "../b" resolves to "b" under the root and passes, while "../../b" ends above it and
    // is dropped.
    const fs::path resolved = fs::weakly_canonical(parent / link.target, error);
    if (error || !isWithin(resolved, root_)) return;
    // create_symlink does not replace an existing path, so a leftover file or link is removed
    // first.
    fs::remove(at, error);
    fs::create_symlink(link.target, at, error);
  }

  zip_t* archive_;
  std::string destination_;
  fs::path root_;
  std::uint64_t written_ = 0;
};

void dropAppleDouble(const std::string& destination) {
  if (!base::isDirectory(destination)) return;
  for (const base::DirectoryEntry& entry : base::listDirectory(destination, base::Recursion::recursive)) {
    // For a name without "/", rfind gives npos, and adding 1 wraps to 0, so the whole name is
    // taken.
    const std::string name = entry.path.substr(entry.path.rfind('/') + 1);
    if (name.rfind("._", 0) != 0 && name != "__MACOSX") continue;
    try {
      base::removeAll(destination + "/" + entry.path);
    } catch (const std::exception&) {
      // Gone already with its parent folder.
    }
  }
}

}  // namespace

void unpackZip(const std::string& archivePath, const std::string& destination) {
  if (!base::pathExists(archivePath))
    throw base::FileError("unpack", archivePath, ENOENT, "no archive to unpack");
  int error = 0;
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(archivePath.c_str(), ZIP_RDONLY, &error));
  if (!archive) {
    zip_error_t details;
    zip_error_init_with_code(&details, error);
    // The text belongs to details, so it is copied into the message before zip_error_fini releases
    // it.
    const std::string message =
        std::string("cannot open the archive ") + archivePath + ": " + zip_error_strerror(&details);
    zip_error_fini(&details);
    throw std::runtime_error(message);
  }
  base::makeDirectories(destination);
  ZipUnpacker(archive.get(), destination).run();
  dropAppleDouble(destination);
}

// Both strings are moved into the task, so they do not depend on the caller's variables while the
// worker runs.
base::Future<void> extractZip(base::BlockingWorkers& workers, std::string archivePath,
                              std::string destination) {
  return workers.run<void>([archivePath = std::move(archivePath), destination = std::move(destination)] {
    unpackZip(archivePath, destination);
  });
}

}  // namespace tovik::app::update
