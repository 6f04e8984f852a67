/*
 * Forwards each read and write to the storage the resolver returns at that moment, held by a local
 * shared pointer during the call; without one, a ready future is returned.
 */
#include "platform/client/api/late_bound_storage.h"

namespace tovik::platform {

base::Future<language::TovikValue> LateBoundStorage::getValue(const std::string& key) {
  const auto storage = resolver_ ? resolver_() : nullptr;
  if (!storage) return base::makeReadyFuture(language::TovikValue());
  return storage->getValue(key);
}

base::Future<void> LateBoundStorage::setValue(const std::string& key, const language::TovikValue& value) {
  const auto storage = resolver_ ? resolver_() : nullptr;
  if (!storage) return base::makeReadyFuture();
  return storage->setValue(key, value);
}

}  // namespace tovik::platform
