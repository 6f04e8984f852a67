#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor_ui/controls/tovik_button.h"
#include "quillon/views/view.h"

namespace tovik::agent_chat {

struct CardButton {
  std::string label;
  std::function<void()> onPressed;
  editor_ui::TovikButtonVariant variant;
  std::string key;
  // Takes an equal share of the row; else only its label's width.
  bool expands = true;
};

// A card's buttons side by side while every label fits its share of the width, else one under
// the other at the full width with labels that wrap, so no label is cut in a narrow pane.
quillon::ViewRef cardButtons(std::vector<CardButton> buttons);

}  // namespace tovik::agent_chat
