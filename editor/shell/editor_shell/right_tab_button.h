#pragma once

#include <functional>
#include <string>

#include "quillon/views/stateless_view.h"

namespace tovik::editor {

// One tab of the right panel's strip: an equal share of the strip, the label on one line scaled
// down to fit, underlined in the primary colour while selected.
class RightTabButton : public quillon::StatelessView {
 public:
  RightTabButton(std::string label, bool selected, std::function<void()> onTap, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), label(std::move(label)), selected(selected), onTap(std::move(onTap)) {}
  std::string label;
  bool selected;
  std::function<void()> onTap;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

}  // namespace tovik::editor
