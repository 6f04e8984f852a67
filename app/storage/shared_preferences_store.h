#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/storage/storage_value.h"
#include "base/async/future.h"
#include "base/async/lifetime.h"

namespace tovik::app {

class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Settings kept in memory and in one JSON file. Reads come from memory; a write changes memory at
// once and is written behind on the loop. Every window of the studio is its own process on the
// same file, so a write merges this process's changed keys onto the file as it is then (under
// a lock), and keys other processes wrote survive.
class SharedPreferencesStore {
 public:
  // The one store of the process, on "shared_preferences.json" in the application-support
  // folder; opened on the first call. Fails with StorageError when the file cannot be read.
  static base::Future<std::shared_ptr<SharedPreferencesStore>> getInstance();

  // Throws StorageError when the file exists but cannot be read as a JSON object.
  explicit SharedPreferencesStore(std::string path);
  ~SharedPreferencesStore();
  SharedPreferencesStore(const SharedPreferencesStore&) = delete;
  SharedPreferencesStore& operator=(const SharedPreferencesStore&) = delete;

  [[nodiscard]] std::optional<StorageValue> get(const std::string& key) const;
  void set(const std::string& key, StorageValue value);
  void remove(const std::string& key);

  // Writes the pending changes now. Failures are printed, not thrown.
  void flush();
  const std::string& path() const { return path_; }

 private:
  void scheduleFlush();

  std::string path_;
  std::map<std::string, StorageValue> values_;
  // Changed since the last write: a value, or none for a removal.
  std::map<std::string, std::optional<StorageValue>> pending_;
  bool flushScheduled_ = false;
  base::Lifetime alive_;
};

}  // namespace tovik::app
