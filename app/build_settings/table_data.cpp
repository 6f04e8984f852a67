/*
 * Answers typed lookups in the build settings. getValue goes through lookup, which on first use
 * deciphers the block and asks the key reader, then keeps both results for the table's lifetime.
 */
#include "app/build_settings/table_data.h"

#include "app/build_settings/build_private_key.h"
#include "app/build_settings/settings_block.h"
#include "base/json/json.h"

namespace tovik::app {

namespace {

// The match is by JSON kind with no conversion, so the text "12" does not pass as an integer; a T
// outside these four gives false.
template <class T>
bool holds(const base::Json& value) {
  if constexpr (std::is_same_v<T, std::string>) return value.is_string();
  if constexpr (std::is_same_v<T, std::int64_t>) return value.is_number_integer();
  if constexpr (std::is_same_v<T, double>) return value.is_number();
  if constexpr (std::is_same_v<T, bool>) return value.is_boolean();
  return false;
}

}  // namespace

TableData& TableData::instance() {
  static TableData table(
      std::vector<std::uint8_t>(compiledSettingsBlock().begin(), compiledSettingsBlock().end()));
  return table;
}

TableData::TableData(std::vector<std::uint8_t> block, std::function<std::optional<std::string>()> privateKey)
    : block_(std::move(block)), privateKey_(std::move(privateKey)) {}

TableData::~TableData() = default;

std::function<std::optional<std::string>()> TableData::defaultPrivateKey() {
  return [] { return BuildPrivateKey::read(); };
}

const base::Json* TableData::lookup(TableKeys key) {
  if (!loaded_) {
    table_ = std::make_unique<base::Json>(SettingsBlock::decode(block_));
    if (const std::optional<std::string> privateKey = privateKey_ ? privateKey_() : std::nullopt) {
      privateKeyValue_ = std::make_unique<base::Json>(*privateKey);
    }
    // Set only after both steps have returned: a throw from either leaves it false, and the next
    // lookup starts over.
    loaded_ = true;
  }
  if (!table_) throw StateError("Failed to decrypt table data");
  // Answered from its own value, never from the table; null when the reader gave no key.
  if (key == TableKeys::buildPrivateKey) return privateKeyValue_.get();
  return base::getMember(*table_, nameOf(key));
}

template <class T>
std::optional<T> TableData::getValue(TableKeys key) {
  const base::Json* value = lookup(key);
  if (!value) return std::nullopt;
  if (!holds<T>(*value)) throw StateError("The build setting " + nameOf(key) + " has another type");
  return value->get<T>();
}

// The template's body is in this file, so other files link against these instantiations. A further
// T needs a line here, an extern line in the header and a branch in holds.
template std::optional<std::string> TableData::getValue<std::string>(TableKeys);
template std::optional<std::int64_t> TableData::getValue<std::int64_t>(TableKeys);
template std::optional<double> TableData::getValue<double>(TableKeys);
template std::optional<bool> TableData::getValue<bool>(TableKeys);

}  // namespace tovik::app
