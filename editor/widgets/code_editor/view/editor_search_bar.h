#pragma once

#include <functional>
#include <memory>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::editor {

class EditorSearchBarState;

// The find and replace bar over the editor's search state: the query field with its two
// switches, the match position, previous and next, the replace row and close.
class EditorSearchBar : public quillon::StatefulView {
 public:
  static constexpr double kFieldHeight = 26;

  EditorSearchBar(EditorSearchBarState& search, std::function<void()> onClose, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), search(&search), onClose(std::move(onClose)) {}
  EditorSearchBarState* search;
  std::function<void()> onClose;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "EditorSearchBar"; }
};

// The go-to-line bar: "Go to line:", a digits-only field prefilled with the caret's line (all of
// it selected), "of N" and close. Enter goes there when the number is within the document and
// closes the bar in every case; Escape closes it.
class GoToLineBar : public quillon::StatefulView {
 public:
  GoToLineBar(int currentLine, int lineCount, std::function<void(const std::string&)> onSubmit,
              std::function<void()> onClose, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), currentLine(currentLine), lineCount(lineCount), onSubmit(std::move(onSubmit)),
        onClose(std::move(onClose)) {}
  int currentLine;
  int lineCount;
  std::function<void(const std::string&)> onSubmit;
  std::function<void()> onClose;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "GoToLineBar"; }
};

}  // namespace tovik::editor
