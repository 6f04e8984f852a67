#include "platform/client/account_model/saved_files.h"

#include <algorithm>

namespace tovik::platform {

std::optional<std::string> SavedFiles::operator[](const std::string& key) const {
  for (const auto& [saved, path] : paths_)
    if (saved == key) return path;
  return std::nullopt;
}

void SavedFiles::record(const std::string& key, const std::string& path) {
  for (auto& [saved, stored] : paths_)
    if (saved == key) {
      if (stored == path) return;
      stored = path;
      notifyListeners();
      return;
    }
  paths_.emplace_back(key, path);
  notifyListeners();
}

void SavedFiles::forget(const std::string& key) {
  auto found =
      std::find_if(paths_.begin(), paths_.end(), [&key](const auto& entry) { return entry.first == key; });
  if (found == paths_.end()) return;
  paths_.erase(found);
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
