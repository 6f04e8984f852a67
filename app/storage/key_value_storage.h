/*
 * Declares synchronous access to typed settings by key, leaving to the implementation where they
 * are kept. Each type has its own setter, while get returns whichever type is held, or none.
 */
#pragma once

#include <optional>
#include <string>

#include "app/storage/storage_value.h"

namespace tovik::app {

// The application's small synchronous map of settings.
class KeyValueStorage {
 public:
  // Virtual so that an implementation can be deleted through a pointer to this class.
  virtual ~KeyValueStorage() = default;
  [[nodiscard]] virtual std::optional<StorageValue> get(const std::string& key) const = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual void setInt(const std::string& key, std::int64_t value) = 0;
  virtual void setBool(const std::string& key, bool value) = 0;
  virtual void setDouble(const std::string& key, double value) = 0;
  virtual void remove(const std::string& key) = 0;
};

}  // namespace tovik::app
