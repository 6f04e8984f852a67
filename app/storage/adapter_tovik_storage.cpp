/*
 * Translates between document values and the typed entries of the key-value store. Both methods do
 * their work before they return, so their futures are already complete. The storage pointer is
 * used unchecked and must not be null.
 */
#include "app/storage/adapter_tovik_storage.h"

#include "app/storage/key_value_storage.h"

namespace tovik::app {

base::Future<language::TovikValue> AdapterTovikStorage::getValue(const std::string& key) {
  const std::optional<StorageValue> stored = storage_->get(key);
  // A missing key reads as none, the counterpart of setValue, where none removes the key.
  if (!stored) return base::makeReadyFuture(language::TovikValue());
  // The generic lambda must compile for every alternative of StorageValue, so each needs a
  // matching TovikValue constructor.
  return base::makeReadyFuture(
      std::visit([](const auto& value) { return language::TovikValue(value); }, *stored));
}

base::Future<void> AdapterTovikStorage::setValue(const std::string& key, const language::TovikValue& value) {
  switch (value.kind()) {
    case language::TovikValue::Kind::none:
      storage_->remove(key);
      break;
    case language::TovikValue::Kind::text:
      storage_->setString(key, value.asText());
      break;
    case language::TovikValue::Kind::boolean:
      storage_->setBool(key, value.asBool());
      break;
    case language::TovikValue::Kind::integer:
      storage_->setInt(key, value.asInt());
      break;
    case language::TovikValue::Kind::real:
      storage_->setDouble(key, value.asReal());
      break;
    default:
      // Lists and maps have no form in the settings store; the document keeps its value in memory.
      break;
  }
  return base::makeReadyFuture();
}

}  // namespace tovik::app
