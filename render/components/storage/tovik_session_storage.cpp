/*
 * Keeps session values in one process-wide map, answers every call with a future that is already
 * ready, and treats a none value as no entry.
 */
#include "render/components/storage/tovik_session_storage.h"

namespace tovik::render {

const std::shared_ptr<TovikSessionStorage>& TovikSessionStorage::instance() {
  static const std::shared_ptr<TovikSessionStorage> storage = std::make_shared<TovikSessionStorage>();
  return storage;
}

base::Future<language::TovikValue> TovikSessionStorage::getValue(const std::string& key) {
  auto found = values_.find(key);
  return base::makeReadyFuture(found == values_.end() ? language::TovikValue() : found->second);
}

base::Future<void> TovikSessionStorage::setValue(const std::string& key, const language::TovikValue& value) {
  // Storing none erases the key, so getValue then answers as for a key never set.
  if (value.isNone()) values_.erase(key);
  else values_[key] = value;
  return base::makeReadyFuture();
}

}  // namespace tovik::render
