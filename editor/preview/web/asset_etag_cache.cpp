/*
 * Answers a file's entity tag from memory while its size and modification time match the stored
 * ones, and otherwise loads the bytes, hashes them and stores the new tag.
 */
#include "editor/preview/web/asset_etag_cache.h"

#include <chrono>

#include "base/crypto/sha256.h"
#include "base/files/file_system.h"

namespace tovik::editor {

base::Future<std::optional<std::string>> AssetEtagCache::tagFor(std::string path, Loader load) {
  const std::optional<base::FileStatus> status = base::statPath(path);
  if (!status) {
    // Keeps tags of deleted files from piling up in the map.
    entries_.erase(path);
    co_return std::nullopt;
  }
  const std::int64_t modified =
      std::chrono::duration_cast<std::chrono::milliseconds>(status->modified.time_since_epoch()).count();
  if (auto found = entries_.find(path);
      found != entries_.end() && found->second.size == status->size && found->second.modified == modified) {
    co_return found->second.tag;
  }
  ++loads_;
  base::Future<std::string> loading = load();
  const std::string bytes = co_await loading;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::string tag = "\"" + base::crypto::hexOf(base::crypto::sha256Of({data, bytes.size()})) + "\"";
  // The size and time were taken before the load, so a file whose stamp changes during the load no
  // longer matches at the next call and is hashed again.
  entries_[path] = Entry{modified, status->size, tag};
  co_return tag;
}

}  // namespace tovik::editor
