#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "quillon/foundation/change_notifier.h"

namespace tovik::platform {

// Where each downloaded artifact was saved, by artifact key, so it can be shown in the file
// manager later. Notifies only on a real change.
class SavedFiles : public quillon::ChangeNotifier {
 public:
  std::optional<std::string> operator[](const std::string& key) const;
  bool contains(const std::string& key) const { return paths_.contains(key); }
  void record(const std::string& key, const std::string& path);
  void forget(const std::string& key);
  // Emptied when the account signs out.
  void clear();
  std::size_t size() const { return paths_.size(); }

 private:
  std::unordered_map<std::string, std::string> paths_;
};

// Whether the folder projects live in can be reached; granted until it reports otherwise.
class StorageAccess : public quillon::ChangeNotifier {
 public:
  bool granted() const { return granted_; }
  void restored();
  void refused();

 private:
  bool granted_ = true;
};

}  // namespace tovik::platform
