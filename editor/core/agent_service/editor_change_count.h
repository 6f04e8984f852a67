#pragma once

#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

// How often the code editor's active tab or text changed since start; each change notifies.
class EditorChangeCount : public quillon::ChangeNotifier {
 public:
  [[nodiscard]] int value() const { return value_; }
  void increment() {
    ++value_;
    notifyListeners();
  }

 private:
  int value_ = 0;
};

}  // namespace tovik::editor
