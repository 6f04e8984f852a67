#pragma once

#include <functional>

#include "editor/shell/editor_shell/studio_mode.h"
#include "quillon/views/stateless_view.h"

namespace tovik::editor {

// The native mode bar: two equal segments, designer and developer, and a help button that
// starts the tour. Tapping the active segment still calls `onSelect`, which pins the mode.
class StudioModeSwitch : public quillon::StatelessView {
 public:
  StudioModeSwitch(StudioMode mode, std::function<void(StudioMode)> onSelect, std::function<void()> onHelp,
                   quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), mode(mode), onSelect(std::move(onSelect)), onHelp(std::move(onHelp)) {}
  StudioMode mode;
  std::function<void(StudioMode)> onSelect;
  std::function<void()> onHelp;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

}  // namespace tovik::editor
