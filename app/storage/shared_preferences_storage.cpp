/*
 * Passes each setting through to the shared store, which must first be given to the constructor or
 * opened by init.
 */
#include "app/storage/shared_preferences_storage.h"

#include "app/logging/state_error.h"
#include "app/storage/shared_preferences_store.h"

namespace tovik::app {

base::Future<void> SharedPreferencesStorage::init() {
  // A store given to the constructor counts as initialised too, so init fails on such an object.
  if (store_) throw StateError("SharedPreferencesStorage is already initialised");
  store_ = co_await SharedPreferencesStore::getInstance();
}

// Every read and write goes through here, so use before init ends in a StateError and not in a
// null dereference.
SharedPreferencesStore& SharedPreferencesStorage::store() const {
  if (!store_) throw StateError("SharedPreferencesStorage is used before init");
  return *store_;
}

std::optional<StorageValue> SharedPreferencesStorage::get(const std::string& key) const {
  return store().get(key);
}

void SharedPreferencesStorage::setString(const std::string& key, const std::string& value) {
  store().set(key, value);
}

void SharedPreferencesStorage::setInt(const std::string& key, std::int64_t value) { store().set(key, value); }

void SharedPreferencesStorage::setBool(const std::string& key, bool value) { store().set(key, value); }

void SharedPreferencesStorage::setDouble(const std::string& key, double value) { store().set(key, value); }

void SharedPreferencesStorage::remove(const std::string& key) { store().remove(key); }

}  // namespace tovik::app
