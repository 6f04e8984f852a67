/*
 * Keeps built row views for one file at a time, held weakly: since rows are keyed by line number
 * alone, a call with a different file empties the map first.
 */
#include "editor/widgets/code_editor/view/shown_rows.h"

namespace tovik::editor {

quillon::ViewRef ShownRows::find(const std::shared_ptr<OpenFileState>& file, const EditorLineInputs& inputs) {
  if (file_.lock() != file) {
    rows_.clear();
    file_ = file;
    return nullptr;
  }
  const auto found = rows_.find(inputs.lineIndex);
  if (found == rows_.end() || !editorLinesShowTheSame(found->second.inputs, inputs)) return nullptr;
  return found->second.view;
}

void ShownRows::keep(const std::shared_ptr<OpenFileState>& file, EditorLineInputs inputs,
                     quillon::ViewRef view) {
  if (file_.lock() != file) {
    rows_.clear();
    file_ = file;
  }
  // A new line past the limit empties the whole map; replacing a line already kept does not.
  if (rows_.size() >= kKeptRows && !rows_.count(inputs.lineIndex)) rows_.clear();
  // Read before the inputs are moved from.
  const int line = inputs.lineIndex;
  rows_.insert_or_assign(line, Row{std::move(inputs), std::move(view)});
}

}  // namespace tovik::editor
