#pragma once

// The dialog that asks why an issue is ignored: a reason field, Cancel, "No reason" and the
// confirm button, enabled only for a reason that is not blank.

#include <optional>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::editor_ui {
class EditorLocalizations;
}

namespace tovik::editor {

struct IgnoreReasonDialogTexts {
  std::string title, hint, confirm, cancel, noReason;
};

IgnoreReasonDialogTexts ignoreReasonDialogTexts(const editor_ui::EditorLocalizations& texts);

// The reason a confirm gives: the trimmed text, none while it is blank.
std::optional<std::string> ignoreReasonToSubmit(const std::string& text);

// Pops its route with an IgnoreDecision, or nothing when cancelled.
class IgnoreReasonDialog : public quillon::StatefulView {
 public:
  explicit IgnoreReasonDialog(IgnoreReasonDialogTexts texts) : texts(std::move(texts)) {}
  IgnoreReasonDialogTexts texts;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::editor
