#pragma once

#include <functional>
#include <string>

#include "quillon/views/stateless_view.h"

namespace tovik::editor_ui {

// A small outlined box with an icon (or a leading view), a label that gives way first when room
// runs out, and a trailing view; it reacts to taps only when given `onTap`.
class TovikChip : public quillon::StatelessView {
 public:
  TovikChip(std::string icon, std::string label, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), icon(std::move(icon)), label(std::move(label)) {}
  std::string icon;
  std::string label;
  quillon::ViewRef leading;
  quillon::ViewRef trailing;
  std::function<void()> onTap;
  bool dense = false;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

}  // namespace tovik::editor_ui
