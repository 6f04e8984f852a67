#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "app/storage/box_opener.h"
#include "render/runtime/hosts/tovik_record_store_interface.h"

namespace tovik::app {

// Collections of JSON records for the renderer's records controller, in the box
// "tovik_records". A record lives under "<length of the collection in UTF-16 units>:<collection>/<id>",
// a schema version under "#v/<collection>"; listings follow the keys' code-unit order. A listed
// collection stays in memory, decoded, until another process writes to the box. Box failures
// never reach the caller (reads answer empty, none or 0) but are printed.
class HiveTovikRecordStore final : public render::TovikRecordStoreInterface {
 public:
  static constexpr const char* kBoxName = "tovik_records";

  explicit HiveTovikRecordStore(DirectoryProvider directory);

  // Throws std::invalid_argument for a record without a non-empty text id, or one that has no
  // JSON form.
  base::Future<void> put(const std::string& collection, const language::TovikMapPtr& record) override;
  base::Future<void> deleteRecord(const std::string& collection, const std::string& id) override;
  base::Future<std::vector<language::TovikMapPtr>> list(const std::string& collection) override;
  base::Future<std::vector<std::string>> collections() override;
  base::Future<void> clear(const std::string& collection) override;
  base::Future<std::int64_t> schemaVersion(const std::string& collection) override;
  base::Future<void> setSchemaVersion(const std::string& collection, std::int64_t version) override;
  base::Future<void> reset();

  static std::string prefixOf(const std::string& collection);
  // The collection of a record key, or none for other keys.
  static std::optional<std::string> collectionOfKey(const std::string& key);

 private:
  // Decoded records of one collection by the UTF-16 big-endian bytes of their ids, so the map's
  // order is the box's.
  using CachedCollection = std::map<std::string, language::TovikMapPtr>;

  // The cached collections, emptied first when the box changed under them.
  std::map<std::string, CachedCollection>& cacheFor(SqliteBox& box);
  void forget();

  BoxOpener opener_;
  std::map<std::string, CachedCollection> cache_;
  const SqliteBox* cachedBox_ = nullptr;
  std::int64_t cachedVersion_ = 0;
  // Counted by the commits of write batches, which may run after this store is gone.
  std::shared_ptr<std::int64_t> failedCommits_ = std::make_shared<std::int64_t>(0);
  std::int64_t seenFailedCommits_ = 0;
};

}  // namespace tovik::app
