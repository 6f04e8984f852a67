#include "tools/tovik_git/index_tree_cache.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace tovik_git {
namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kChecksumSize = GIT_OID_RAWSZ;
// ctime, mtime, dev, ino, mode, uid, gid, size, object id and flags.
constexpr std::size_t kEntryFixedSize = 62;
constexpr std::uint16_t kExtendedFlag = 0x4000;

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

std::uint16_t bigEndian16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) << 8 |
                                    static_cast<unsigned char>(bytes[at + 1]));
}

// Where the entries end, or none when the file does not hold them whole.
std::optional<std::size_t> entriesEnd(std::string_view file, std::uint32_t version, std::uint32_t count) {
  const std::size_t end = file.size() - kChecksumSize;
  std::size_t at = kHeaderSize;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (at + kEntryFixedSize > end) return std::nullopt;
    std::size_t fixed = kEntryFixedSize;
    if (version >= 3 && (bigEndian16(file, at + kEntryFixedSize - 2) & kExtendedFlag) != 0) fixed += 2;
    std::size_t name = at + fixed;
    if (version == 4) {
      // The length of the previous path to drop, as a variable-length number, then the rest.
      while (name < end && (static_cast<unsigned char>(file[name]) & 0x80) != 0) ++name;
      ++name;
    }
    const std::size_t nul = file.find('\0', name);
    if (nul == std::string_view::npos || nul >= end) return std::nullopt;
    // Versions 2 and 3 pad each entry with one to eight NULs to a multiple of eight bytes.
    at = version == 4 ? nul + 1 : at + ((fixed + (nul - name) + 8) & ~static_cast<std::size_t>(7));
  }
  return at <= end ? std::optional(at) : std::nullopt;
}

// The top tree of a TREE extension: its path (empty), its entry count (-1 when invalid), its
// subtree count and then, when valid, its id.
std::optional<git_oid> topTree(std::string_view data) {
  if (data.empty() || data[0] != '\0') return std::nullopt;
  const std::size_t line = data.find('\n');
  if (line == std::string_view::npos || data[1] == '-') return std::nullopt;
  if (line + 1 + GIT_OID_RAWSZ > data.size()) return std::nullopt;
  git_oid id;
  if (git_oid_fromraw(&id, reinterpret_cast<const unsigned char*>(data.data() + line + 1)) != 0) return std::nullopt;
  return id;
}

// In one read of its size: a stream's character iterator took longer than the rest of the work.
std::string wholeFile(const char* path) {
  std::string bytes;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return bytes;
  struct stat info {};
  if (fstat(fileno(file), &info) == 0 && info.st_size > 0) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  }
  std::fclose(file);
  return bytes;
}

bool holdsOnlyCommittable(git_index* index) {
  if (git_index_has_conflicts(index)) return false;
  const std::size_t count = git_index_entrycount(index);
  for (std::size_t i = 0; i < count; ++i) {
    const git_index_entry* entry = git_index_get_byindex(index, i);
    if (entry == nullptr || (entry->flags_extended & GIT_INDEX_ENTRY_INTENT_TO_ADD) != 0) return false;
  }
  return true;
}

}  // namespace

std::optional<git_oid> cachedIndexTree(git_index* index) {
  const char* path = git_index_path(index);
  const git_oid* checksum = git_index_checksum(index);
  if (path == nullptr || checksum == nullptr || !holdsOnlyCommittable(index)) return std::nullopt;
  const std::string bytes = wholeFile(path);
  const std::string_view file(bytes);
  if (file.size() < kHeaderSize + kChecksumSize || file.substr(0, 4) != "DIRC") return std::nullopt;
  // The file read now is the one the index was read from only when their checksums agree.
  if (std::memcmp(file.data() + file.size() - kChecksumSize, checksum->id, kChecksumSize) != 0) return std::nullopt;
  const std::uint32_t version = bigEndian32(file, 4);
  if (version < 2 || version > 4) return std::nullopt;
  std::optional<std::size_t> at = entriesEnd(file, version, bigEndian32(file, 8));
  if (!at) return std::nullopt;
  const std::size_t end = file.size() - kChecksumSize;
  while (*at + 8 <= end) {
    const std::string_view signature = file.substr(*at, 4);
    const std::size_t size = bigEndian32(file, *at + 4);
    if (*at + 8 + size > end) return std::nullopt;
    if (signature == "TREE") return topTree(file.substr(*at + 8, size));
    *at += 8 + size;
  }
  return std::nullopt;
}

bool headHasTree(git_repository* repo, const git_oid& tree) {
  git_oid head;
  if (git_reference_name_to_id(&head, repo, "HEAD") != 0) {
    git_error_clear();
    return false;
  }
  git_commit* raw = nullptr;
  if (git_commit_lookup(&raw, repo, &head) != 0) {
    git_error_clear();
    return false;
  }
  CommitPtr commit(raw);
  return git_oid_equal(git_commit_tree_id(commit.get()), &tree) != 0;
}

}  // namespace tovik_git
