#pragma once

#include <map>
#include <string>

#include "render/runtime/hosts/tovik_storage_interface.h"

namespace tovik::render {

// The storage of the session scope: kept in memory, gone when the process ends.
class TovikSessionStorage final : public TovikStorageInterface {
 public:
  static const std::shared_ptr<TovikSessionStorage>& instance();

  base::Future<language::TovikValue> getValue(const std::string& key) override;
  base::Future<void> setValue(const std::string& key, const language::TovikValue& value) override;

 private:
  std::map<std::string, language::TovikValue> values_;
};

}  // namespace tovik::render
