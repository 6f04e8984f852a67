#pragma once

#include <optional>
#include <string>

#include "base/async/future.h"
#include "editor/widgets/code_editor/code_editor_dialog.h"

namespace quillon {
class Element;
}

namespace tovik::editor {

// Shows the editor's question as a modal dialog over the studio and answers the chosen action's
// answer; none when the dialog is dismissed.
base::Future<std::optional<std::string>> showCodeEditorDialog(const quillon::Element& context,
                                                              CodeEditorDialog dialog);

}  // namespace tovik::editor
