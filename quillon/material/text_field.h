#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/material/input_decorator.h"
#include "quillon/material/text_input_settings.h"
#include "quillon/painting/text_style.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// The counter a field shows below itself instead of the default "length/max".
using InputCounterBuilder =
    std::function<ViewRef(BuildContext& context, int currentLength, std::optional<int> maxLength, bool isFocused)>;

// A material-style text field: an editable text inside an input decorator. The controller and
// the focus node may be shared in by the owner; the field makes its own when they are not.
class TextField : public StatefulView {
 public:
  explicit TextField(KeyRef key = nullptr) : StatefulView(std::move(key)) {}

  std::shared_ptr<TextEditingController> controller;
  std::shared_ptr<FocusNode> focusNode;
  // Nothing: the bare text, with no border, label, hint or counter.
  std::optional<InputDecoration> decoration = InputDecoration{};
  std::optional<TextStyle> style;
  TextAlign textAlign = TextAlign::start;
  std::optional<double> textAlignVertical;
  std::optional<TextDirection> textDirection;
  bool autofocus = false;
  bool readOnly = false;
  std::optional<bool> showCursor;
  std::string obscuringCharacter = "\u2022";
  bool obscureText = false;
  // Nothing: no limit on the lines (the field grows); at least 1 otherwise.
  std::optional<int> maxLines = 1;
  std::optional<int> minLines;
  bool expands = false;
  // Nothing or a negative number: no limit.
  std::optional<int> maxLength;
  std::optional<MaxLengthEnforcement> maxLengthEnforcement;
  std::optional<bool> enabled;
  std::optional<bool> ignorePointers;
  double cursorWidth = 2;
  std::optional<double> cursorHeight;
  std::optional<Radius> cursorRadius;
  std::optional<Color> cursorColor;
  // Nothing: true, except false when both readOnly and obscureText are set.
  std::optional<bool> enableInteractiveSelection;
  bool canRequestFocus = true;
  bool onTapAlwaysCalled = false;
  EdgeInsets scrollPadding = EdgeInsets::all(20);
  Clip clipBehavior = Clip::hardEdge;
  // What the platform's input method is told; no effect on the drawing.
  TextInputSettings inputSettings;
  // Selection and pointer settings the platform reads.
  TextFieldPointerSettings pointerSettings;

  std::function<void(const std::string&)> onChanged;
  // The input action key (Enter in a single-line field).
  std::function<void(const std::string&)> onSubmitted;
  // Before onSubmitted; without it the field gives up the focus for actions that end editing.
  std::function<void()> onEditingComplete;
  std::function<void()> onTap;
  InputCounterBuilder buildCounter;

  std::unique_ptr<State> createState() const override;

  // The limit in effect: nothing for an absent or negative maxLength.
  std::optional<int> effectiveMaxLength() const;
  bool effectiveEnabled() const;
  bool effectiveInteractiveSelection() const;
};

}  // namespace quillon
