#include "language/elements/tovik_root_element.h"

#include "language/elements/tovik_element_arena.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::language {

TovikRootElement::TovikRootElement() {
  name = "root";
  parseDepth = -1;
  root = this;
}

TovikRootElement::~TovikRootElement() {
  // A parameter value can lead back to the element holding it (a `$name` binding an object
  // parameter to itself or an enclosing one, an expression that captured such an object), so
  // the document's elements would keep each other alive. Dropping the parameters of every
  // element of the document when it goes breaks those cycles. Imported roots do their own.
  std::vector<TovikElementPtr> held = std::move(retained_);
  std::vector<TovikElement*> visited;
  std::vector<TovikElement*> pending;
  // Sized up front from the arena: growing these lists while the walk frees parameters makes
  // the allocator sort its freed chunks again at every doubling.
  const std::size_t madeHere = arena ? arena->bytesHeld() / sizeof(TovikElement) : 0;
  visited.reserve(held.size() + madeHere + 64);
  pending.reserve(256);
  auto markVisited = [&](TovikElement* element) {
    if (element->teardownVisited_) return false;
    element->teardownVisited_ = true;
    visited.push_back(element);
    return true;
  };
  // An element reached through a value may lose its last owner when another element's
  // parameters are cleared, so it is held until the walk ends. A child needs no hold: the
  // children lists are left as they are, so its parent keeps it.
  auto reachThroughValue = [&](TovikElement* element) {
    if (!element || element->teardownVisited_) return;
    TovikElementPtr owner = std::static_pointer_cast<TovikElement>(element->weak_from_this().lock());
    if (!owner) return;
    markVisited(element);
    held.push_back(std::move(owner));
    pending.push_back(element);
  };
  for (const TovikElementPtr& element : held) {
    if (markVisited(element.get())) pending.push_back(element.get());
  }
  markVisited(this);
  pending.push_back(this);
  // Each element's parameters are dropped as soon as it is walked, while it is still in the
  // cache: its children stay listed and what its values reached is held, so nothing still to
  // be walked can die.
  while (!pending.empty()) {
    TovikElement* element = pending.back();
    pending.pop_back();
    if (element != this && element->kind() == TovikElementKind::root) continue;
    const auto reachChild = [&](const TovikElementPtr& child) {
      if (child && markVisited(child.get())) pending.push_back(child.get());
    };
    // The children are read directly: a call through the visitor per element costs the walk
    // more than the visit itself.
    if (element->isSingleChildKind()) {
      reachChild(static_cast<TovikSingleChildElement*>(element)->child);
    } else if (element->isMultiChildKind()) {
      for (const TovikElementPtr& child : static_cast<TovikMultiChildElement*>(element)->children)
        reachChild(child);
    }
    for (const auto& [key, value] : element->params) reachThroughValue(value.objectPtr<TovikElement>());
    for (const TovikValue& value : element->positional) reachThroughValue(value.objectPtr<TovikElement>());
    element->params.clear();
    element->positional.clear();
    if (element->extras_) {
      element->extras_->rawParams.clear();
      element->extras_->expressions.clear();
    }
  }
  for (TovikElement* element : visited) element->teardownVisited_ = false;
}

TovikElementPtr TovikRootElement::createElement(const TovikArenaPtr&) const {
  throw TovikCloneError("Root element not cloning");
}

void TovikRootElement::setKeyOrValue(std::string_view token) {
  if (!pendingKey) {
    positional.push_back(parseStringValue(token));
    return;
  }
  std::string key = pendingKey.take();
  TovikValue value = parseStringValue(token);
  if (!key.empty() && key[0] == '@') {
    if (!isTovikReactiveVariable(value)) {
      value = TovikValue(std::make_shared<TovikSubscribeVariable>(std::move(value)));
    }
    params.set(key.substr(1), std::move(value));
    return;
  }
  params.set(key, std::move(value));
}

const std::string* TovikRootElement::getUnpackedKey(const std::string& key) const {
  return unpackedKeys.find(key);
}

void TovikRootElement::registerFutureLoadingElement(
    const std::shared_ptr<TovikFutureLoadingElement>& placeholder) {
  pendingUsages.push_back(placeholder);
}

TovikRootElement& TovikRootElement::topmostRoot() {
  TovikRootElement* top = this;
  while (top->parent && top->parent->kind() == TovikElementKind::root) {
    top = static_cast<TovikRootElement*>(top->parent);
  }
  return *top;
}

void TovikRootElement::registerImports(const TovikElement& importElement,
                                       const std::optional<std::string>& importingPath) {
  TovikRootElement& top = topmostRoot();
  for (const TovikValue& value : importElement.positional) {
    if (!value.isText()) continue;
    std::string path = normalizePath(importingPath.value_or(""), value.asText());
    if (!top.imports.contains(path)) {
      top.imports.set(path, false);
      top.needsImports = true;
    }
  }
}

std::vector<std::string> TovikRootElement::neededImports() {
  std::vector<std::string> paths;
  for (const auto& [path, loaded] : topmostRoot().imports) {
    if (!loaded) paths.push_back(path);
  }
  return paths;
}

std::optional<std::string> TovikRootElement::firstNeededImport() {
  TovikRootElement& top = topmostRoot();
  // Imports are only added and only ever become loaded, so the paths before the cursor stay
  // loaded: a line of many imports is walked once, not once per import.
  const auto& entries = top.imports.entries();
  while (top.importCursor_ < entries.size() && entries[top.importCursor_].second) ++top.importCursor_;
  if (top.importCursor_ == entries.size()) return std::nullopt;
  return entries[top.importCursor_].first;
}

bool TovikRootElement::isNeededLoadingImports() { return topmostRoot().needsImports; }

void TovikRootElement::setImportAsLoaded(const std::string& path) {
  TovikRootElement& top = topmostRoot();
  top.imports.set(path, true);
  top.needsImports = firstNeededImport().has_value();
}

void TovikRootElement::applyImportMacrosAndParams(const std::shared_ptr<TovikRootElement>& imported) {
  TovikRootElement& top = topmostRoot();
  for (const auto& [key, value] : imported->params) {
    if (!top.params.contains(key)) top.params.set(key, value);
  }
  for (const auto& child : imported->children) {
    if (child->kind() != TovikElementKind::macros) continue;
    child->root = &top;
    child->parent = &top;
    child->level = 0;
    top.children.push_back(child);
  }
  // Elements of the imported bodies still name the imported root as theirs.
  top.importedRoots_.push_back(imported);
}

std::string TovikRootElement::normalizePath(const std::string& importingPath, const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  if (path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0) {
    std::string joined = importingPath + "/" + path;
    std::vector<std::string> kept;
    std::size_t from = 0;
    while (from <= joined.size()) {
      std::size_t slash = joined.find('/', from);
      if (slash == std::string::npos) slash = joined.size();
      std::string segment = joined.substr(from, slash - from);
      if (segment == "..") {
        if (!kept.empty()) kept.pop_back();
      } else if (!segment.empty() && segment != ".") {
        kept.push_back(std::move(segment));
      }
      from = slash + 1;
    }
    std::string out;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      if (i) out += '/';
      out += kept[i];
    }
    return out;
  }
  std::size_t slash = importingPath.rfind('/');
  if (slash == std::string::npos) return path;
  return importingPath.substr(0, slash + 1) + path;
}

void TovikRootElement::retain(TovikElementPtr element) {
  if (element) topmostRoot().retained_.push_back(std::move(element));
}

bool TovikRootElement::consumeExpansionBudget(std::size_t elements) {
  TovikRootElement& top = topmostRoot();
  if (top.expandedElements_ + elements > kTovikMaxExpandedElements) return false;
  top.expandedElements_ += elements;
  return true;
}

}  // namespace tovik::language

namespace tovik::language {

std::size_t TovikRootElement::remainingExpansionBudget() {
  return kTovikMaxExpandedElements - topmostRoot().expandedElements_;
}

}  // namespace tovik::language
