/*
 * Stores texts by key in a box that each call awaits through opener_; a failure to open or use the
 * box is reported and the call still completes, so to the caller a failed read looks like a miss.
 */
#include "app/storage/hive_tovik_cache.h"

#include "app/storage/sqlite_box.h"
#include "app/storage/store_failure.h"

namespace tovik::app {

HiveTovikCache::HiveTovikCache(DirectoryProvider directory) : opener_(kBoxName, std::move(directory)) {}

base::Future<std::optional<std::string>> HiveTovikCache::get(const std::string& keyRef) {
  // Copied before the first co_await, because the caller's string may be gone when the coroutine
  // resumes.
  const std::string key = keyRef;
  try {
    std::shared_ptr<SqliteBox> box = co_await opener_.box();
    co_return box->get(key);
  } catch (...) {
    reportStoreFailure(kBoxName, "get");
  }
  co_return std::nullopt;
}

base::Future<void> HiveTovikCache::set(const std::string& keyRef, const std::string& textRef) {
  const std::string key = keyRef;
  const std::string text = textRef;
  try {
    std::shared_ptr<SqliteBox> box = co_await opener_.box();
    box->put(key, text);
  } catch (...) {
    reportStoreFailure(kBoxName, "set");
  }
}

base::Future<void> HiveTovikCache::clear() {
  try {
    std::shared_ptr<SqliteBox> box = co_await opener_.box();
    box->clear();
  } catch (...) {
    reportStoreFailure(kBoxName, "clear");
  }
}

}  // namespace tovik::app
