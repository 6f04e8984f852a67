/*
 * Keeps the map of saved paths and the storage flag, and notifies after the new value is in place,
 * so a listener that reads back sees it. Calls that change nothing return before notifying.
 */
#include "platform/client/account_model/saved_files.h"

namespace tovik::platform {

std::optional<std::string> SavedFiles::operator[](const std::string& key) const {
  // Looks up with find because the map's own subscript would insert an empty path for a missing
  // key.
  auto found = paths_.find(key);
  if (found == paths_.end()) return std::nullopt;
  return found->second;
}

void SavedFiles::record(const std::string& key, const std::string& path) {
  // An existing path is left as it was here, which allows the comparison below: the same path
  // again is silent, a different one replaces it.
  auto [found, added] = paths_.try_emplace(key, path);
  if (!added) {
    if (found->second == path) return;
    found->second = path;
  }
  notifyListeners();
}

void SavedFiles::forget(const std::string& key) {
  if (paths_.erase(key) == 0) return;
  notifyListeners();
}

void SavedFiles::clear() {
  if (paths_.empty()) return;
  paths_.clear();
  notifyListeners();
}

void StorageAccess::restored() {
  if (granted_) return;
  granted_ = true;
  notifyListeners();
}

void StorageAccess::refused() {
  if (!granted_) return;
  granted_ = false;
  notifyListeners();
}

}  // namespace tovik::platform
