#pragma once

#include <set>
#include <string>

#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

// The canvas edit session the shell creates and publishes: which inspector groups are open.
class EditSessionController : public quillon::ChangeNotifier {
 public:
  void toggleGroup(const std::string& name);
  bool isGroupOpen(const std::string& name) const { return openGroups_.count(name) > 0; }
  const std::set<std::string>& openGroups() const { return openGroups_; }

 private:
  std::set<std::string> openGroups_;
};

}  // namespace tovik::editor
