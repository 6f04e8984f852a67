#pragma once

#include <functional>
#include <memory>
#include <string>

#include "project/design/tovik_colors.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor {

class EditorTabsController;

// The strip of open files above the code editor's text. The code editor view shows it over its
// `EditorTabsController`, with `onSelect` = `setActive` and `onClose` = `_requestCloseTab`; the
// strip runs the reorder and the bulk closes itself. A tab drags at once and drops onto another
// tab; a right click opens the tab menu at the pointer (over the nearest navigator).
class EditorTabsWidget : public quillon::StatefulView {
 public:
  static constexpr double kHeight = 35;
  static constexpr double kMaxTabWidth = 200;

  explicit EditorTabsWidget(EditorTabsController* controller, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), controller(controller) {}

  // Borrowed: the code editor view owns it.
  EditorTabsController* controller;
  std::function<void(int index)> onSelect;
  std::function<void(int index)> onClose;
  // Shows a file in the desktop's file manager; the studio's reveal when not set.
  std::function<void(const std::string& path)> onReveal;
  project::TovikColors colors = project::TovikColors::dark;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "EditorTabsWidget"; }
};

}  // namespace tovik::editor
