#include "language/elements/tovik_root_element.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <thread>

#include "language/elements/tovik_element_arena.h"
#include "language/elements/tovik_exclusive_teardown.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/elements/tovik_teardown_rings.h"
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
  //
  // One pass does it: an element that only the walk still holds gives its children to the walk
  // and dies at once, so each element is visited while it is in the cache and the tree never
  // unwinds recursively. An element someone else holds (an inspector, a preview) keeps its
  // children and is held until the walk ends, so nothing it leads to dies under the walk.
  std::vector<TovikElementPtr> pending;
  std::vector<TovikElementPtr> held;
  std::vector<std::weak_ptr<TovikElement>> retained;
  pending.reserve(256);
  retained.reserve(retained_.size());
  // Lines the document kept outside the tree: one nothing else holds is walked like a child;
  // the others are looked at again after the tree, in case nothing in it reached them.
  for (TovikElementPtr& element : retained_) {
    if (element.use_count() == 1) {
      pending.push_back(std::move(element));
    } else {
      retained.push_back(element);
    }
  }
  retained_.clear();
  const auto reachThroughValue = [&](const TovikValue& value) {
    auto* element = value.objectPtr<TovikElement>();
    if (!element || element->teardownVisited_) return;
    if (auto owner = std::static_pointer_cast<TovikElement>(element->weak_from_this().lock())) {
      pending.push_back(std::move(owner));
    }
  };
  // The names the tree lets go of go back a distinct name at a time, when the walk ends.
  TovikNameReleaseBatch names;
  const auto dropParams = [&](TovikElement& element) {
    for (auto& [key, value] : element.params) {
      reachThroughValue(value);
      names.take(key);
      value.giveTextTo(names);
    }
    for (TovikValue& value : element.positional) {
      reachThroughValue(value);
      value.giveTextTo(names);
    }
    element.params.clear();
    element.positional.clear();
    if (element.extras_) {
      element.extras_->rawParams.clear();
      element.extras_->expressions.clear();
    }
  };
  // The children are read directly: a call through the visitor per element costs the walk more
  // than the visit itself.
  const auto handChildren = [&](TovikElement& element, bool take) {
    if (element.isSingleChildKind()) {
      TovikElementPtr& child = static_cast<TovikSingleChildElement&>(element).child;
      if (child) pending.push_back(take ? std::move(child) : child);
    } else if (element.isMultiChildKind()) {
      auto& children = static_cast<TovikMultiChildElement&>(element).children;
      for (TovikElementPtr& child : children) {
        if (child) pending.push_back(take ? std::move(child) : child);
      }
      if (take) children.clear();
    }
  };
  const auto visit = [&](TovikElementPtr element) {
    if (element->teardownVisited_ || element->kind() == TovikElementKind::root) return;
    dropParams(*element);
    if (element.use_count() == 1) {
      handChildren(*element, true);
      TovikName name = element->name.take();
      names.take(name);
      return;  // dies here, with nothing left to unwind
    }
    element->teardownVisited_ = true;
    handChildren(*element, false);
    held.push_back(std::move(element));
  };
  TovikTeardownRings rings;
  const auto walk = [&] { rings.walk(pending, visit); };
  dropParams(*this);
  // A large document's lines are first shared out to threads, which tear down what only the
  // walk holds and leave the rest to it.
  if (const unsigned threads = teardownThreads()) {
    std::vector<TovikElementArena*> arenas{arena.get()};
    for (const auto& stretchArena : stretchArenas_) arenas.push_back(stretchArena.get());
    TovikTeardownLeftovers left = tearDownLinesOnThreads(children, arenas, threads);
    for (TovikElementPtr& element : left.elements) pending.push_back(std::move(element));
    // Collections and objects go here, one at a time, after what they lead to is reached.
    for (const TovikValue& value : left.values) reachThroughValue(value);
  }
  for (TovikElementPtr& child : children) pending.push_back(std::move(child));
  children.clear();
  walk();
  for (const std::weak_ptr<TovikElement>& weak : retained) {
    if (TovikElementPtr element = weak.lock()) pending.push_back(std::move(element));
  }
  walk();
  for (const TovikElementPtr& element : held) element->teardownVisited_ = false;
}

unsigned TovikRootElement::teardownThreads() const {
  // A document read in stretches is dropped by several threads, when it has the lines to share
  // out and the threads are there. The drop waits on memory more than the parse does, so it
  // takes more threads than the parse took.
  constexpr std::size_t kMinLinesPerThread = 256;
  constexpr std::size_t kMaxThreads = 8;
  if (stretchArenas_.empty()) return 0;
  const std::size_t threads = std::min<std::size_t>(
      {kMaxThreads, children.size() / kMinLinesPerThread, std::max(1u, std::thread::hardware_concurrency())});
  return threads >= 2 ? static_cast<unsigned>(threads) : 0;
}

TovikElementPtr TovikRootElement::createElement(const TovikArenaPtr&) const {
  throw TovikCloneError("Root element not cloning");
}

void TovikRootElement::setKeyOrValue(std::string_view token, TovikPendingKey& pendingKey) {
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

TovikRootElement& TovikRootElement::topmostRoot() { return const_cast<TovikRootElement&>(topmost()); }

const TovikRootElement* TovikRootElement::importingRoot() const {
  return parent && parent->kind() == TovikElementKind::root ? static_cast<const TovikRootElement*>(parent) : nullptr;
}

const TovikRootElement& TovikRootElement::topmost() const {
  if (!topmost_ || topmostFor_ != parent) {
    const TovikRootElement* importer = importingRoot();
    topmost_ = importer ? &importer->topmost() : this;
    topmostFor_ = parent;
  }
  return *topmost_;
}

void TovikRootElement::setLoadingImports(bool loading) {
  loadingImports_ = loading;
  macrosFound_.clear();
  childMacrosIndexed_ = 0;
}

TovikMacrosElement* TovikRootElement::getMacrosElement(const std::string& name) const {
  const TovikRootElement* importer = importingRoot();
  if (!importer) return macrosFromTopmost(name);
  if (TovikMacrosElement* own = macrosDefinedHere(name)) return own;
  if (TovikMacrosElement* below = importer->macrosBelowTopmost(name)) return below;
  return topmost().macrosFromTopmost(name);
}

TovikMacrosElement* TovikRootElement::macrosBelowTopmost(const std::string& name) const {
  const TovikRootElement* importer = importingRoot();
  if (!importer) return nullptr;
  const auto find = [&] {
    TovikMacrosElement* own = macrosDefinedHere(name);
    return own ? own : importer->macrosBelowTopmost(name);
  };
  if (!loadingImports_) return find();
  auto [it, added] = macrosFound_.try_emplace(name, nullptr);
  if (added) it->second = find();
  return it->second;
}

TovikMacrosElement* TovikRootElement::macrosFromTopmost(const std::string& name) const {
  if (!loadingImports_) return TovikElement::getMacrosElement(name);
  // Imports only add children here meanwhile; the first of a name stays the first.
  for (; childMacrosIndexed_ < children.size(); ++childMacrosIndexed_) {
    const TovikElementPtr& child = children[childMacrosIndexed_];
    if (child->kind() == TovikElementKind::macros && child->name.has_value()) {
      macrosFound_.try_emplace(*child->name, static_cast<TovikMacrosElement*>(child.get()));
    }
  }
  if (auto it = macrosFound_.find(name); it != macrosFound_.end()) return it->second;
  if (const TovikValue* value = params.find(name)) {
    if (auto* macros = value->objectPtr<TovikMacrosElement>()) return macros;
  }
  return parent ? parent->getMacrosElement(name) : nullptr;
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

namespace {

// Whether the path has no empty, "." or ".." segment, as every path joined below has: along an
// import chain each importing path came from here, so it is kept as it is rather than walked
// again, and a chain of a thousand imports costs what its paths add.
bool isCleanImportPath(std::string_view path) {
  // One look at each character: a search for "/./" would compare at every slash.
  std::size_t segmentStart = 0;
  bool onlyDots = true;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') {
      onlyDots = onlyDots && path[i] == '.';
      continue;
    }
    const std::size_t length = i - segmentStart;
    if (length == 0 || (onlyDots && length <= 2)) return false;
    segmentStart = i + 1;
    onlyDots = true;
  }
  return true;
}

// Appends the segments of `path` to the clean path `out`: ".." drops the last one.
void joinImportSegments(std::string& out, std::string_view path) {
  std::size_t from = 0;
  while (from <= path.size()) {
    std::size_t slash = path.find('/', from);
    if (slash == std::string_view::npos) slash = path.size();
    const std::string_view segment = path.substr(from, slash - from);
    if (segment == "..") {
      const std::size_t last = out.rfind('/');
      out.resize(last == std::string::npos ? 0 : last);
    } else if (!segment.empty() && segment != ".") {
      if (!out.empty()) out += '/';
      out += segment;
    }
    from = slash + 1;
  }
}

}  // namespace

std::string TovikRootElement::normalizePath(const std::string& importingPath, const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  if (path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0) {
    std::string out;
    out.reserve(importingPath.size() + path.size() + 1);
    if (isCleanImportPath(importingPath)) {
      out = importingPath;
    } else {
      joinImportSegments(out, importingPath);
    }
    joinImportSegments(out, path);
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
  if (top.expandedElements_ + elements > kTovikMaxExpandedElements) {
    top.expansionRefused_ = true;
    return false;
  }
  top.expandedElements_ += elements;
  return true;
}

}  // namespace tovik::language

namespace tovik::language {

std::size_t TovikRootElement::remainingExpansionBudget() {
  return kTovikMaxExpandedElements - topmostRoot().expandedElements_;
}

bool TovikRootElement::expansionBudgetRefused() { return topmostRoot().expansionRefused_; }

bool TovikRootElement::takeImportLoad(std::size_t limit) {
  TovikRootElement& top = topmostRoot();
  if (top.importLoads_ >= limit) return false;
  ++top.importLoads_;
  return true;
}

}  // namespace tovik::language
