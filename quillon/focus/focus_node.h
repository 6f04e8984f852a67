#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quillon/foundation/change_notifier.h"
#include "quillon/foundation/geometry.h"
#include "quillon/keys/key_event.h"
#include "quillon/keys/text_input_event.h"

namespace quillon {

class ActionScope;
class FocusManager;
class FocusScopeNode;

enum class TraversalPolicy { viewOrder, readingOrder, ordered };
enum class TraversalDirection { next, previous };

// A place that can hold the keyboard focus. Nodes form a tree (attached by their views); key
// events go to the primary focus and then up through its ancestors.
class FocusNode {
 public:
  explicit FocusNode(std::string debugLabel = {}) : debugLabel(std::move(debugLabel)) {}
  virtual ~FocusNode();
  FocusNode(const FocusNode&) = delete;
  FocusNode& operator=(const FocusNode&) = delete;

  std::string debugLabel;
  bool canRequestFocus = true;
  bool skipTraversal = false;
  bool descendantsAreFocusable = true;
  bool descendantsAreTraversable = true;
  Rect rect;                     // where its view is, for reading order
  std::optional<double> order;   // for the ordered policy
  // Set on a group node: the traversable nodes below it are traversed together, in this policy's
  // order, and take the group's place among its siblings.
  std::optional<TraversalPolicy> traversalGroupPolicy;
  std::function<KeyEventResult(FocusNode&, const KeyEvent&)> onKeyEvent;
  std::function<void()> onFocusChange;
  // Text input goes where key events go; true when taken.
  std::function<bool(FocusNode&, const TextInputEvent&)> onTextInput;
  // The actions around the view that holds this node: shortcuts invoke intents from here.
  ActionScope* actionScope = nullptr;

  // Makes `child` the last child of this node (moving it from any other parent).
  void attach(FocusNode& child);
  void detach();
  FocusNode* parent() const { return parent_; }
  const std::vector<FocusNode*>& children() const { return children_; }
  virtual bool isScope() const { return false; }
  FocusScopeNode* enclosingScope() const;
  FocusManager* manager() const;

  // Heard, like `onFocusChange`, whenever this node gains or loses focus.
  ListenerHandle addListener(std::function<void()> listener) { return focusChanges_.addListener(std::move(listener)); }

  void requestFocus();
  void unfocus();
  bool hasPrimaryFocus() const;
  bool hasFocus() const;
  // Whether focus may land here: it asks for it and no ancestor keeps its descendants unfocusable.
  bool canFocusNow() const;
  bool traversable() const;

  // Moves focus to the next or previous traversable node of the enclosing scope, wrapping around.
  bool focusInDirection(TraversalDirection direction);
  bool nextFocus() { return focusInDirection(TraversalDirection::next); }
  bool previousFocus() { return focusInDirection(TraversalDirection::previous); }

 protected:
  friend class FocusManager;
  FocusNode* parent_ = nullptr;
  std::vector<FocusNode*> children_;
  FocusManager* manager_ = nullptr;  // set on the root scope only

 private:
  void notifyFocusChange();
  ChangeNotifier focusChanges_;
};

// Groups nodes: traversal stays inside a scope, and a scope remembers which child had focus.
class FocusScopeNode : public FocusNode {
 public:
  using FocusNode::FocusNode;
  bool isScope() const override { return true; }
  TraversalPolicy policy = TraversalPolicy::readingOrder;
  FocusNode* focusedChild() const { return focusedChild_; }
  // Focuses the child that last had focus here, or the scope itself.
  void requestScopeFocus();
  // The traversable nodes below, in the scope's policy order (nested scopes' nodes included).
  std::vector<FocusNode*> traversalOrder() const;

 private:
  friend class FocusNode;
  friend class FocusManager;
  FocusNode* focusedChild_ = nullptr;
};

// Owns the root scope, knows the primary focus and routes key events.
class FocusManager {
 public:
  FocusManager();
  ~FocusManager();
  FocusScopeNode& rootScope() { return root_; }
  FocusNode* primaryFocus() const { return primary_; }
  HardwareKeyboard& keyboard() { return keyboard_; }
  // Global handlers first, then the primary focus and its ancestors until one handles it.
  bool handleKeyEvent(const KeyEvent& event);
  // The primary focus and its ancestors until one takes it.
  bool handleTextInput(const TextInputEvent& event);

 private:
  friend class FocusNode;
  friend class FocusScopeNode;
  void setPrimary(FocusNode* node);
  void forget(FocusNode* node);
  FocusScopeNode root_{"root"};
  FocusNode* primary_ = nullptr;
  HardwareKeyboard keyboard_;
};

}  // namespace quillon
