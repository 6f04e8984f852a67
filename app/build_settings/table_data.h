#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/build_settings/table_keys.h"
#include "app/logging/state_error.h"
#include "base/json/json_fwd.h"

namespace tovik::app {

// The build settings, deciphered from the program's block on the first lookup. The build
// private key is not in the block: it is read from its own setting file.
class TableData {
 public:
  // The process-wide table on the compiled-in block.
  static TableData& instance();

  // A table on the given block; `privateKey` reads the build private key (none when unset).
  explicit TableData(std::vector<std::uint8_t> block,
                     std::function<std::optional<std::string>()> privateKey = defaultPrivateKey());
  ~TableData();

  // The value of `key` as a T (std::string, std::int64_t, double or bool); none when the table
  // has no such key. Throws StateError when the block cannot be read (tried again next time)
  // or the value is of another type.
  template <class T>
  std::optional<T> getValue(TableKeys key);

  static std::function<std::optional<std::string>()> defaultPrivateKey();

 private:
  // The raw value; null when absent.
  const base::Json* lookup(TableKeys key);

  std::vector<std::uint8_t> block_;
  std::function<std::optional<std::string>()> privateKey_;
  std::unique_ptr<base::Json> table_;
  std::unique_ptr<base::Json> privateKeyValue_;
  bool loaded_ = false;
};

extern template std::optional<std::string> TableData::getValue<std::string>(TableKeys);
extern template std::optional<std::int64_t> TableData::getValue<std::int64_t>(TableKeys);
extern template std::optional<double> TableData::getValue<double>(TableKeys);
extern template std::optional<bool> TableData::getValue<bool>(TableKeys);

}  // namespace tovik::app
