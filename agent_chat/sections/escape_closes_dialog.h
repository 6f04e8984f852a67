#pragma once

#include <memory>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::agent_chat {

// Wraps a dialog's surface so that it takes the keyboard when it opens and Escape closes it,
// whatever held the focus before (the focus may have fallen back to the window's root, which a
// key from the navigator's own Escape never passes through).
class EscapeClosesDialog : public quillon::StatefulView {
 public:
  EscapeClosesDialog(std::string focusLabel, quillon::ViewRef dialog)
      : focusLabel(std::move(focusLabel)), dialog(std::move(dialog)) {}
  std::string focusLabel;
  quillon::ViewRef dialog;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::agent_chat
