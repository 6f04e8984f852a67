#pragma once

#include <memory>

#include "render/runtime/hosts/tovik_storage_interface.h"

namespace tovik::app {

class KeyValueStorage;

// The renderer's storage hook on the application's settings. Texts, integers, truth values and
// reals are stored; none removes the key; lists and maps are not stored.
class AdapterTovikStorage final : public render::TovikStorageInterface {
 public:
  explicit AdapterTovikStorage(std::shared_ptr<KeyValueStorage> storage) : storage_(std::move(storage)) {}

  base::Future<language::TovikValue> getValue(const std::string& key) override;
  base::Future<void> setValue(const std::string& key, const language::TovikValue& value) override;

 private:
  std::shared_ptr<KeyValueStorage> storage_;
};

}  // namespace tovik::app
