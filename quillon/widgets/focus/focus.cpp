#include "quillon/widgets/focus/focus.h"

#include <unordered_map>
#include <utility>

#include "base/async/lifetime.h"
#include "quillon/views/binding.h"
#include "quillon/views/render_object_view.h"
#include "quillon/widgets/focus/actions.h"
#include "quillon/widgets/focus/focus_traversal_order.h"

namespace quillon {
namespace {

// Keeps the node's rectangle (for reading-order traversal) where its view was last painted.
class RenderFocusRect : public RenderProxyBox {
 public:
  explicit RenderFocusRect(FocusNode* node) : node_(node) {}
  void setNode(FocusNode* node) { node_ = node; }
  void paint(PaintingContext& context, Offset offset) override {
    if (node_) node_->rect = Rect::fromOffsetSize(localToGlobal({}), size());
    RenderProxyBox::paint(context, offset);
  }
  std::string debugName() const override { return "RenderFocusRect"; }

 private:
  FocusNode* node_;
};

class FocusRect : public SingleChildRenderObjectView {
 public:
  FocusRect(FocusNode* node, ViewRef child) : SingleChildRenderObjectView(std::move(child)), node(node) {}
  FocusNode* node;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override {
    return std::make_unique<RenderFocusRect>(node);
  }
  void updateRenderObject(BuildContext&, RenderObject& r) const override {
    static_cast<RenderFocusRect&>(r).setNode(node);
  }
};

class FocusState;

// The focus view that placed each borrowed node last: when a view is replaced by a new one
// holding the same node, the new one takes it before the old one goes, and the old one must
// then leave the node where the new one put it.
std::unordered_map<const FocusNode*, const FocusState*>& borrowedNodeHolders() {
  static std::unordered_map<const FocusNode*, const FocusState*> holders;
  return holders;
}

class FocusState : public StateOf<Focus> {
 public:
  void initState() override {
    takeNode();
    if (view().autofocus) {
      if (auto* binding = WidgetsQuillonBinding::instance())
        binding->scheduler().addPostFrameCallback([this, alive = alive_.token()](FrameDuration) {
          if (alive.ended() || !node_) return;
          if (node_->isScope()) return takeKeyboard();
          FocusScopeNode* scope = node_->enclosingScope();
          if (scope && !scope->focusedChild()) node_->requestFocus();
        });
    }
  }

  // A scope that autofocuses is a surface that comes over what is shown (a dialog drawn in the
  // page): it takes the keyboard from wherever it is, and gives it back when it goes.
  void takeKeyboard() {
    FocusManager* manager = node_->manager();
    if (!manager || node_->hasFocus()) return;
    focusBefore_ = manager->primaryFocus();
    node_->requestFocus();
  }

  void handKeyboardBack(FocusManager* manager) {
    const FocusNode* before = std::exchange(focusBefore_, nullptr);
    if (!before || !manager) return;
    auto* binding = WidgetsQuillonBinding::instance();
    if (!binding) return;
    // After the frame that removes the surface; only a node still in the tree takes it, and only
    // while nothing else has taken the keyboard meanwhile (a scope left holding it is nothing).
    binding->scheduler().addPostFrameCallback([manager, before](FrameDuration) {
      if (const FocusNode* now = manager->primaryFocus(); now && !now->isScope()) return;
      if (FocusNode* found = findInTree(manager->rootScope(), before)) found->requestFocus();
    });
  }

  static FocusNode* findInTree(FocusNode& node, const FocusNode* wanted) {
    if (&node == wanted) return &node;
    for (FocusNode* child : node.children())
      if (FocusNode* found = findInTree(*child, wanted)) return found;
    return nullptr;
  }

  void didUpdateView(const View& oldView) override {
    const auto& old = static_cast<const Focus&>(oldView);
    if (requestedNode(old) != requestedNode(view())) {
      releaseNode();
      takeNode();
    } else {
      applySettings();
    }
  }

  void dispose() override {
    alive_.end();
    FocusManager* manager = node_ ? node_->manager() : nullptr;
    // A view inside that held the keyboard may have gone first and left nobody holding it.
    const bool heldKeyboard = focusBefore_ && manager && (node_->hasFocus() || !manager->primaryFocus());
    releaseNode();
    if (heldKeyboard) handKeyboardBack(manager);
  }

  ViewRef build(BuildContext& context) override {
    // The parent is found at every build, so that a view moved elsewhere moves its node too.
    FocusNode* parent = Focus::maybeOf(context);
    if (!parent)
      if (auto* binding = WidgetsQuillonBinding::instance()) parent = &binding->focusManager().rootScope();
    if (parent && node_->parent() != parent) parent->attach(*node_);
    node_->actionScope = Actions::scopeOf(context);
    if (std::optional<double> order = FocusTraversalOrder::maybeOf(context)) node_->order = order;
    return makeView<InheritedFocusNode>(node_, makeView<FocusRect>(node_, view().child));
  }

 private:
  static const void* requestedNode(const Focus& v) {
    if (auto* scope = dynamic_cast<const FocusScope*>(&v)) return scope->scopeNode;
    return v.focusNode;
  }

  void takeNode() {
    const Focus& v = view();
    if (auto* scope = dynamic_cast<const FocusScope*>(&v)) {
      node_ = scope->scopeNode;
      if (!node_) own_ = std::make_unique<FocusScopeNode>(v.debugLabel);
    } else {
      node_ = v.focusNode;
      if (!node_) own_ = std::make_unique<FocusNode>(v.debugLabel);
    }
    if (!node_) node_ = own_.get();
    if (!own_) borrowedNodeHolders()[node_] = this;
    listener_ = node_->addListener([this] {
      if (view().onFocusChange) view().onFocusChange(node_->hasFocus());
    });
    applySettings();
  }

  void applySettings() {
    const Focus& v = view();
    if (v.canRequestFocus) node_->canRequestFocus = *v.canRequestFocus;
    if (v.skipTraversal) node_->skipTraversal = *v.skipTraversal;
    if (v.descendantsAreFocusable) node_->descendantsAreFocusable = *v.descendantsAreFocusable;
    if (v.descendantsAreTraversable) node_->descendantsAreTraversable = *v.descendantsAreTraversable;
    if (auto* scope = dynamic_cast<const FocusScope*>(&v); scope && scope->policy)
      static_cast<FocusScopeNode*>(node_)->policy = *scope->policy;
    // The handlers read the current view, so a rebuild with new callbacks needs no new node.
    if (v.onKeyEvent || installedKeyHandler_) {
      installedKeyHandler_ = bool(v.onKeyEvent);
      if (v.onKeyEvent)
        node_->onKeyEvent = [this](FocusNode& n, const KeyEvent& e) { return view().onKeyEvent(n, e); };
      else
        node_->onKeyEvent = nullptr;
    }
    if (v.onTextInput || installedTextHandler_) {
      installedTextHandler_ = bool(v.onTextInput);
      if (v.onTextInput)
        node_->onTextInput = [this](FocusNode& n, const TextInputEvent& e) {
          return view().onTextInput(n, e);
        };
      else
        node_->onTextInput = nullptr;
    }
  }

  void releaseNode() {
    listener_.reset();
    if (!own_ && node_) {
      auto holder = borrowedNodeHolders().find(node_);
      if (holder != borrowedNodeHolders().end() && holder->second != this) {
        node_ = nullptr;
        installedKeyHandler_ = installedTextHandler_ = false;
        return;
      }
      if (holder != borrowedNodeHolders().end()) borrowedNodeHolders().erase(holder);
    }
    if (installedKeyHandler_) node_->onKeyEvent = nullptr;
    if (installedTextHandler_) node_->onTextInput = nullptr;
    installedKeyHandler_ = installedTextHandler_ = false;
    if (own_) {
      own_.reset();
    } else if (node_) {
      // A borrowed node leaves the tree with its view; its owner may place it again.
      node_->actionScope = nullptr;
      node_->detach();
    }
    node_ = nullptr;
  }

  std::unique_ptr<FocusNode> own_;
  FocusNode* node_ = nullptr;
  // What held the keyboard before an autofocusing scope took it.
  const FocusNode* focusBefore_ = nullptr;
  ListenerHandle listener_;
  bool installedKeyHandler_ = false;
  bool installedTextHandler_ = false;
  base::Lifetime alive_;
};

}  // namespace

std::unique_ptr<State> Focus::createState() const { return std::make_unique<FocusState>(); }
std::unique_ptr<State> FocusScope::createState() const { return std::make_unique<FocusState>(); }

FocusNode* Focus::maybeOf(BuildContext& context) {
  const InheritedFocusNode* marker = context.dependOnInheritedViewOfExactType<InheritedFocusNode>();
  return marker ? marker->node : nullptr;
}

FocusScopeNode* FocusScope::of(BuildContext& context) {
  for (FocusNode* n = Focus::maybeOf(context); n; n = n->parent())
    if (n->isScope()) return static_cast<FocusScopeNode*>(n);
  auto* binding = WidgetsQuillonBinding::instance();
  return binding ? &binding->focusManager().rootScope() : nullptr;
}

}  // namespace quillon
