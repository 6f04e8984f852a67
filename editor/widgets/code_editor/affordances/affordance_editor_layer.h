#pragma once

#include <functional>

#include "quillon/views/stateless_view.h"

namespace tovik::editor {

// Places an open value popup in the code editor's overlay stack, just below the literal's line
// at its first column (never left of the editor), and cancels it on a tap outside.
class AffordanceEditorLayer : public quillon::StatelessView {
 public:
  AffordanceEditorLayer(quillon::ViewRef popup, double left, double top, std::function<void()> onTapOutside,
                        quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), popup(std::move(popup)), left(left), top(top), onTapOutside(std::move(onTapOutside)) {}
  quillon::ViewRef popup;
  double left;
  double top;
  std::function<void()> onTapOutside;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "AffordanceEditorLayer"; }
};

}  // namespace tovik::editor
