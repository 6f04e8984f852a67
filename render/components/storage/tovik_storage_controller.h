#pragma once

// Keeps the registry of the storage keys that `Storage` elements declared and publishes the
// ambient name `storage`, with which documents reset stored values to their declared defaults.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "language/values/tovik_value.h"

namespace tovik::render {

class TovikStorageInterface;

class TovikStorageController : public std::enable_shared_from_this<TovikStorageController> {
 public:
  static constexpr const char* kAmbientName = "storage";
  static constexpr const char* kRegistryKey = "#tovik/storageKeys";

  // Registers `storage` in the default ambient scope.
  static std::shared_ptr<TovikStorageController> create(std::shared_ptr<TovikStorageInterface> storage);

  // Back to the declared default when an element declared the key, else removed.
  base::Future<void> clear(const std::string& key);
  // Clears every registered key; the number of them.
  base::Future<std::int64_t> reset();
  base::Future<void> remember(const std::string& key);
  base::Future<std::vector<std::string>> readRegistry();
  void dispose();

  const std::shared_ptr<TovikStorageInterface>& storage() const { return storage_; }

  struct PassKey {};
  TovikStorageController(PassKey, std::shared_ptr<TovikStorageInterface> storage) : storage_(std::move(storage)) {}

 private:
  language::TovikValue ambientApi();

  std::shared_ptr<TovikStorageInterface> storage_;
};

}  // namespace tovik::render
