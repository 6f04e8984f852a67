#pragma once

#include <functional>
#include <optional>
#include <string>

#include "quillon/foundation/color.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// Makes the text below it selectable as one run across its paragraphs, in reading order: a press
// and drag of the mouse selects, Shift+click and Shift with the arrow keys move the selection's
// far end, Control+A selects all of it. Control+C, and "Copy" of its context menu (the secondary
// button), put the selected text on the clipboard. Mouse drags select here instead of scrolling.
inline constexpr const char* kSelectionMenuCopy = "Copy";
inline constexpr const char* kSelectionMenuSelectAll = "Select all";

class SelectionArea : public StatefulView {
 public:
  explicit SelectionArea(ViewRef child, KeyRef key = nullptr)
      : StatefulView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  // Absent: the theme's primary colour at 40 %. A text's own selection colour wins.
  std::optional<Color> selectionColor;
  // The context menu's items, in the language of the texts around it.
  std::string copyLabel = kSelectionMenuCopy;
  std::string selectAllLabel = kSelectionMenuSelectAll;
  // Text typed while the area holds the keys goes back to the field it took them from; when that
  // field is gone (or the keys came from no field), this is asked to focus where typing goes.
  std::function<void()> focusTyping;
  std::unique_ptr<State> createState() const override;

  // Whether a selection area encloses `context`, so that text there takes part in its selection.
  static bool encloses(BuildContext& context);
};

}  // namespace quillon
