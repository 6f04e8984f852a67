#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "editor/widgets/code_editor/view/editor_line.h"
#include "quillon/views/view.h"

namespace tovik::editor {

class OpenFileState;

// The rows the code editor built last, by line. A row whose inputs did not change is handed
// back as the very view it was, so that its elements, layout and picture are kept as they are
// instead of being built and compared again.
class ShownRows {
 public:
  // The view last built for the inputs' line of `file` when it shows the same; null otherwise.
  quillon::ViewRef find(const std::shared_ptr<OpenFileState>& file, const EditorLineInputs& inputs);
  void keep(const std::shared_ptr<OpenFileState>& file, EditorLineInputs inputs, quillon::ViewRef view);

 private:
  // More rows than a few screens' worth are dropped, so that a long scroll does not keep them all.
  static constexpr std::size_t kKeptRows = 512;
  struct Row {
    EditorLineInputs inputs;
    quillon::ViewRef view;
  };
  std::weak_ptr<OpenFileState> file_;
  std::unordered_map<int, Row> rows_;
};

}  // namespace tovik::editor
