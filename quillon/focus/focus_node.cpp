#include "quillon/focus/focus_node.h"

#include <algorithm>

namespace quillon {

FocusNode::~FocusNode() {
  if (FocusManager* m = manager()) m->forget(this);
  for (FocusNode* c : std::vector<FocusNode*>(children_)) c->detach();
  detach();
}

void FocusNode::attach(FocusNode& child) {
  child.detach();
  child.parent_ = this;
  children_.push_back(&child);
}

void FocusNode::detach() {
  if (!parent_) return;
  if (FocusManager* m = manager()) {
    // A detached subtree cannot keep focus.
    if (m->primary_ && (m->primary_ == this || hasFocus())) m->setPrimary(nullptr);
  }
  for (FocusNode* p = parent_; p; p = p->parent_)
    if (p->isScope()) {
      auto* s = static_cast<FocusScopeNode*>(p);
      if (s->focusedChild_ == this) s->focusedChild_ = nullptr;
    }
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void FocusNode::notifyFocusChange() {
  if (onFocusChange) onFocusChange();
  focusChanges_.notifyListeners();
}

FocusScopeNode* FocusNode::enclosingScope() const {
  for (FocusNode* p = parent_; p; p = p->parent_)
    if (p->isScope()) return static_cast<FocusScopeNode*>(p);
  return nullptr;
}


FocusManager* FocusNode::manager() const {
  const FocusNode* n = this;
  while (n->parent_) n = n->parent_;
  return n->manager_;
}

bool FocusNode::canFocusNow() const {
  if (!canRequestFocus) return false;
  for (FocusNode* p = parent_; p; p = p->parent_)
    if (!p->descendantsAreFocusable) return false;
  return true;
}

bool FocusNode::traversable() const {
  if (skipTraversal || !canFocusNow()) return false;
  for (FocusNode* p = parent_; p; p = p->parent_)
    if (!p->descendantsAreTraversable) return false;
  return true;
}

void FocusNode::requestFocus() {
  FocusManager* m = manager();
  if (!m || !canFocusNow()) return;
  if (isScope()) return static_cast<FocusScopeNode*>(this)->requestScopeFocus();
  m->setPrimary(this);
}

void FocusNode::unfocus() {
  FocusManager* m = manager();
  if (!m || !hasFocus()) return;
  // Focus goes back to the enclosing scope itself.
  FocusScopeNode* scope = enclosingScope();
  if (scope && scope->focusedChild_ == this) scope->focusedChild_ = nullptr;
  m->setPrimary(scope);
}

bool FocusNode::hasPrimaryFocus() const {
  FocusManager* m = manager();
  return m && m->primary_ == this;
}

bool FocusNode::hasFocus() const {
  FocusManager* m = manager();
  if (!m) return false;
  for (FocusNode* n = m->primary_; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

void FocusScopeNode::requestScopeFocus() {
  FocusManager* m = manager();
  if (!m) return;
  if (focusedChild_ && focusedChild_->canFocusNow()) {
    if (focusedChild_->isScope()) return static_cast<FocusScopeNode*>(focusedChild_)->requestScopeFocus();
    return m->setPrimary(focusedChild_);
  }
  m->setPrimary(this);
}

namespace {

// One place in a traversal: a single node, or a group whose nodes go together.
struct TraversalItem {
  FocusNode* node = nullptr;
  std::vector<FocusNode*> members;  // a group's nodes, already in the group's order
  Rect rect;
  std::optional<double> order;
};

std::vector<FocusNode*> orderedBelow(const FocusNode& n, TraversalPolicy policy);

void collectItems(const FocusNode& n, std::vector<TraversalItem>& out) {
  for (FocusNode* c : n.children()) {
    if (c->traversalGroupPolicy && !c->isScope()) {
      TraversalItem group{c, orderedBelow(*c, *c->traversalGroupPolicy), {}, c->order};
      if (c->traversable()) group.members.insert(group.members.begin(), c);
      if (group.members.empty()) continue;
      // A group sits where its nodes are together.
      group.rect = group.members.front()->rect;
      for (FocusNode* m : group.members) group.rect = group.rect.expandToInclude(m->rect);
      out.push_back(std::move(group));
      continue;
    }
    if (c->traversable() && !c->isScope()) out.push_back({c, {c}, c->rect, c->order});
    collectItems(*c, out);
  }
}

std::vector<FocusNode*> orderedBelow(const FocusNode& n, TraversalPolicy policy) {
  std::vector<TraversalItem> items;
  collectItems(n, items);
  switch (policy) {
    case TraversalPolicy::viewOrder: break;
    case TraversalPolicy::readingOrder:
      // Rows first (an item whose middle is above another's top comes first), then left to right.
      std::stable_sort(items.begin(), items.end(), [](const TraversalItem& a, const TraversalItem& b) {
        const double aMid = (a.rect.top + a.rect.bottom) / 2, bMid = (b.rect.top + b.rect.bottom) / 2;
        if (aMid < b.rect.top) return true;
        if (bMid < a.rect.top) return false;
        return a.rect.left < b.rect.left;
      });
      break;
    case TraversalPolicy::ordered:
      // Items with an order come first, by order; the rest keep view order after them.
      std::stable_sort(items.begin(), items.end(), [](const TraversalItem& a, const TraversalItem& b) {
        if (a.order && b.order) return *a.order < *b.order;
        return a.order.has_value() && !b.order.has_value();
      });
      break;
  }
  std::vector<FocusNode*> nodes;
  for (TraversalItem& item : items) nodes.insert(nodes.end(), item.members.begin(), item.members.end());
  return nodes;
}

}  // namespace

std::vector<FocusNode*> FocusScopeNode::traversalOrder() const { return orderedBelow(*this, policy); }

bool FocusNode::focusInDirection(TraversalDirection direction) {
  FocusScopeNode* scope = isScope() && !parent_ ? static_cast<FocusScopeNode*>(this) : enclosingScope();
  if (!scope) return false;
  const std::vector<FocusNode*> order = scope->traversalOrder();
  if (order.empty()) return false;
  auto it = std::find(order.begin(), order.end(), this);
  FocusNode* target;
  if (it == order.end()) target = direction == TraversalDirection::next ? order.front() : order.back();
  else if (direction == TraversalDirection::next) target = std::next(it) == order.end() ? order.front() : *std::next(it);
  else target = it == order.begin() ? order.back() : *std::prev(it);
  target->requestFocus();
  return true;
}

FocusManager::FocusManager() { root_.manager_ = this; }

FocusManager::~FocusManager() {
  primary_ = nullptr;
  root_.manager_ = nullptr;
}

void FocusManager::forget(FocusNode* node) {
  if (primary_ == node) primary_ = nullptr;
}

void FocusManager::setPrimary(FocusNode* node) {
  if (node == primary_) return;
  std::vector<FocusNode*> before, after;
  for (FocusNode* n = primary_; n; n = n->parent_) before.push_back(n);
  primary_ = node;
  for (FocusNode* n = node; n; n = n->parent_) after.push_back(n);
  // Every scope on the way up remembers which child leads to the focus.
  for (size_t i = 1; i < after.size(); ++i)
    if (after[i]->isScope()) static_cast<FocusScopeNode*>(after[i])->focusedChild_ = after[i - 1];
  // Those that gained or lost focus hear of it.
  for (FocusNode* n : before)
    if (std::find(after.begin(), after.end(), n) == after.end()) n->notifyFocusChange();
  for (FocusNode* n : after)
    if (std::find(before.begin(), before.end(), n) == before.end()) n->notifyFocusChange();
}

bool FocusManager::handleKeyEvent(const KeyEvent& event) {
  if (keyboard_.handleKeyEvent(event)) return true;
  for (FocusNode* n = primary_; n; n = n->parent_) {
    if (!n->onKeyEvent) continue;
    const KeyEventResult r = n->onKeyEvent(*n, event);
    if (r == KeyEventResult::handled) return true;
    if (r == KeyEventResult::skipRemainingHandlers) return false;
  }
  return false;
}

bool FocusManager::handleTextInput(const TextInputEvent& event) {
  for (FocusNode* n = primary_; n; n = n->parent_)
    if (n->onTextInput && n->onTextInput(*n, event)) return true;
  return false;
}

}  // namespace quillon
