#pragma once

#include <memory>

#include "app/storage/key_value_storage.h"
#include "base/async/future.h"

namespace tovik::app {

class SharedPreferencesStore;

// The application's settings on the process's shared-preferences store.
class SharedPreferencesStorage final : public KeyValueStorage {
 public:
  SharedPreferencesStorage() = default;
  // For tests and the guest preview: a store of their own.
  explicit SharedPreferencesStorage(std::shared_ptr<SharedPreferencesStore> store)
      : store_(std::move(store)) {}

  // Opens the process's store. A second call fails with StateError.
  base::Future<void> init();

  std::optional<StorageValue> get(const std::string& key) const override;
  void setString(const std::string& key, const std::string& value) override;
  void setInt(const std::string& key, std::int64_t value) override;
  void setBool(const std::string& key, bool value) override;
  void setDouble(const std::string& key, double value) override;
  void remove(const std::string& key) override;

 private:
  SharedPreferencesStore& store() const;

  std::shared_ptr<SharedPreferencesStore> store_;
};

}  // namespace tovik::app
