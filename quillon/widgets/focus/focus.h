#pragma once

#include <functional>
#include <optional>
#include <string>

#include "quillon/focus/focus_node.h"
#include "quillon/views/inherited_view.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// Puts a focus node into the focus tree at this place: its parent is the node of the nearest
// enclosing focus view (or the root scope). Key events and text input reach the node when it
// or a node below it has the primary focus.
class Focus : public StatefulView {
 public:
  explicit Focus(ViewRef child = nullptr, KeyRef key = nullptr)
      : StatefulView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  // The node to place (borrowed, kept by its owner); a node of the view's own when null.
  FocusNode* focusNode = nullptr;
  // Asks for focus after the first frame when its scope has no focused child yet.
  bool autofocus = false;
  std::function<void(bool hasFocus)> onFocusChange;
  // Set on the node when given (a borrowed node keeps its own handlers otherwise).
  std::function<KeyEventResult(FocusNode&, const KeyEvent&)> onKeyEvent;
  std::function<bool(FocusNode&, const TextInputEvent&)> onTextInput;
  // Unset leaves the node's own setting.
  std::optional<bool> canRequestFocus, skipTraversal, descendantsAreFocusable, descendantsAreTraversable;
  std::string debugLabel;

  std::unique_ptr<State> createState() const override;

  // The node of the nearest enclosing focus view, or null.
  static FocusNode* maybeOf(BuildContext& context);
};

// A focus view whose node is a scope: traversal stays inside it, and it remembers which of its
// nodes had focus last.
class FocusScope : public Focus {
 public:
  explicit FocusScope(ViewRef child = nullptr, KeyRef key = nullptr)
      : Focus(std::move(child), std::move(key)) {}
  // Must be a FocusScopeNode when set.
  FocusScopeNode* scopeNode = nullptr;
  std::optional<TraversalPolicy> policy;

  std::unique_ptr<State> createState() const override;
  // The node of the nearest enclosing scope view, or the focus manager's root scope.
  static FocusScopeNode* of(BuildContext& context);
};

// Publishes a focus node to the views below it.
class InheritedFocusNode : public InheritedView {
 public:
  InheritedFocusNode(FocusNode* node, ViewRef child) : InheritedView(std::move(child)), node(node) {}
  FocusNode* node;
  bool updateShouldNotify(const InheritedView& old) const override {
    return static_cast<const InheritedFocusNode&>(old).node != node;
  }
};

}  // namespace quillon
