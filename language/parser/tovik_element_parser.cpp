#include "language/parser/tovik_element_parser.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "language/elements/tovik_multi_child_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/parser/tovik_document_lines.h"
#include "language/parser/tovik_stretch_parse.h"
#include "language/syntax/tovik_content_iterator.h"

namespace tovik::language {

namespace {

// A line's first key sizes its element's parameters for the keys after it, up to this many.
constexpr std::size_t kMaxReservedParameters = 16;

// What collection literals are read into, kept for the whole parse: the items of every open
// `[` sit in one list, each frame's after its parent's, so a literal takes one exactly sized
// allocation when it closes instead of growing item by item on every line.
struct CollectionScratch;

// One open `[` of a collection literal; its items start at `start` in the scratch list.
struct CollectionLiteralFrame {
  std::size_t start = 0;
  TovikMapPtr map;
  TovikValue pendingKey;
  bool hasPendingKey = false;

  void add(std::vector<TovikValue>& items, TovikValue value) {
    if (map) {
      // A value without a key in a map is dropped.
      if (!hasPendingKey) return;
      map->set(std::move(pendingKey), std::move(value));
      pendingKey = TovikValue();
      hasPendingKey = false;
      return;
    }
    items.push_back(std::move(value));
  }

  // A literal that became a map drops the items read before its first key.
  TovikValue take(std::vector<TovikValue>& items) {
    const auto first = items.begin() + static_cast<std::ptrdiff_t>(start);
    if (map) {
      items.erase(first, items.end());
      return TovikValue(std::move(map));
    }
    std::vector<TovikValue> own(std::make_move_iterator(first), std::make_move_iterator(items.end()));
    items.erase(first, items.end());
    return TovikValue::list(std::move(own));
  }
};

struct CollectionScratch {
  std::vector<CollectionLiteralFrame> frames;
  std::vector<TovikValue> items;

  void clear() {
    frames.clear();
    items.clear();
  }
};

class LineParser {
 public:
  LineParser(TovikContentIterator& reader, TovikElement& parent, int depth, TovikRootElement& root,
             CollectionScratch& scratch)
      : reader_(reader),
        parent_(parent.sharedFromThis()),
        lineParent_(parent_),
        depth_(depth),
        root_(root),
        arena_(root.arena),
        frames_(scratch.frames),
        items_(scratch.items) {
    // A line that ended in an error may have left literals open.
    scratch.clear();
  }

  TovikElementPtr parse(std::optional<std::string_view> token);

 private:
  void chooseFirst(std::string_view token);
  void attachToParent(const TovikElementPtr& element);
  TovikElementPtr finish();

  TovikContentIterator& reader_;
  // Where the line's elements attach: the parent found by indentation, or the container it grew
  // into during the line.
  TovikElementPtr parent_;
  // The parent found by indentation, held to the end of the line: the caller compares with it.
  TovikElementPtr lineParent_;
  int depth_;
  // Keeps the elements that leave the tree or never enter it alive as long as the document.
  TovikRootElement& root_;
  const std::shared_ptr<TovikElementArena>& arena_;
  TovikElementPtr current_;
  bool stripColon_ = false;
  bool collectingArgs_ = false;
  std::optional<std::vector<std::string>> argNames_;
  bool keyMode_ = false;
  TovikExpressionContextPtr open_;
  // The key read last on this line, until its value comes.
  TovikPendingKey pendingKey_;
  std::vector<CollectionLiteralFrame>& frames_;
  std::vector<TovikValue>& items_;
};

void LineParser::chooseFirst(std::string_view token) {
  char32_t first = reader_.firstChar();
  if (first == ':') {
    if (token == ":#") {
      current_ = makeTovikElement<TovikObjectElement>(arena_, true);
    } else {
      stripColon_ = true;
    }
  } else if (first == '#') {
    current_ = makeTovikElement<TovikObjectElement>(arena_, false);
  } else if (first == '@') {
    current_ = makeTovikElement<TovikMacrosElement>(arena_);
  } else if (token == "import") {
    current_ = makeTovikElement<TovikImportElement>(arena_);
  } else {
    auto element = makeTovikElement<TovikSingleElement>(arena_);
    if (parent_->kind() == TovikElementKind::multi) {
      auto& multi = static_cast<TovikMultiElement&>(*parent_);
      if (multi.key) {
        // Child lines of `Name{Key}` are elements named Key; their first token is a value.
        element->root = parent_->root;
        element->name = *multi.key;
      }
    }
    current_ = std::move(element);
  }
  if (current_ != parent_) {
    // Known before the element is attached, so that one which never is (a line that opens
    // with a collection) still belongs to this document.
    if (!current_->root) current_->root = parent_->root ? parent_->root : &root_;
  }
}

void LineParser::attachToParent(const TovikElementPtr& element) {
  // Set first: a parent that grows into a container names that container instead.
  if (!element->parseParent) element->parseParent = parent_.get();
  parent_->addChild(element);
  // A parent that held a child already grew into a container and left the tree: the rest of the
  // line, and the lines below it, go to the container that took its place.
  if (element->kind() == TovikElementKind::object || !parent_->isSingleChildKind()) return;
  if (static_cast<const TovikSingleChildElement&>(*parent_).child) return;
  if (element->parseParent && element->parseParent != parent_.get()) parent_ = element->parseParent->sharedFromThis();
}

TovikElementPtr LineParser::finish() {
  // A line that entered its parent's children is owned there. One that did not (it never
  // attached, or it is an object parameter whose value a later line may replace) is still the
  // parent of the lines below it, so the document keeps it.
  if (current_ != parent_ && (current_->kind() == TovikElementKind::object || current_.use_count() == 1)) {
    root_.retain(current_);
  }
  // The line is done with it.
  return std::move(current_);
}

TovikElementPtr LineParser::parse(std::optional<std::string_view> token) {
  // What the line's values point to is kept in the document's arena with them.
  std::optional<TovikElementArena::MakingIn> making;
  if (arena_) making.emplace(*arena_);
  current_ = parent_;
  bool first = true;
  while (true) {
    int terminator = reader_.terminator();
    bool nameHandling = true;
    if (first) {
      first = false;
      chooseFirst(token.value_or(std::string_view()));
    } else {
      // A leading colon only belongs to the line's first token.
      stripColon_ = false;
    }

    if (reader_.inParens()) {
      collectingArgs_ = true;
      if (!argNames_) argNames_.emplace();
    } else if (reader_.inExpression() || reader_.inTemplate() || open_) {
      if (open_) {
        if (token) open_->appendToken(*token);
        if (terminator != TovikContentIterator::kNoTerminator) {
          const char sign = static_cast<char>(terminator);
          open_->appendToken(std::string_view(&sign, 1));
        }
      } else if (current_->kind() == TovikElementKind::single && !current_->name) {
        // `Name{Key}`: a multi element whose child lines are named Key.
        auto multi = makeTovikElement<TovikMultiElement>(arena_);
        attachToParent(multi);
        multi->parseDepth = depth_;
        multi->name = multi->expand(token.value_or(std::string_view()));
        current_ = multi;
        root_.retain(multi);
        if (!reader_.lineDone()) {
          if (auto key = reader_.readNextToken()) multi->key = std::string(*key);
        }
        if (reader_.lineDone()) break;
        token = reader_.readNextToken();
        continue;
      } else {
        TovikExpressionOptions options;
        if (argNames_) options.argumentNames = std::move(*argNames_);
        options.hasArguments = argNames_.has_value();
        options.isTemplate = reader_.inTemplate();
        open_ = TovikExpressionContext::create(std::move(options), arena_.get());
        argNames_.reset();
      }
    } else if (!frames_.empty() || token == std::string_view("[")) {
      nameHandling = false;
      if (token == std::string_view("[")) {
        if (frames_.size() >= static_cast<std::size_t>(kTovikMaxCollectionDepth)) {
          throw TovikParseLimitError("Collection literals nest deeper than " +
                                     std::to_string(kTovikMaxCollectionDepth) + " levels");
        }
        frames_.emplace_back().start = items_.size();
      } else {
        CollectionLiteralFrame& top = frames_.back();
        if (terminator == ':') {
          if (!top.map) top.map = std::make_shared<TovikMap>();
          if (token) {
            top.pendingKey = current_->parseStringValue(*token);
            top.hasPendingKey = true;
          }
        } else if (token) {
          top.add(items_, current_->parseStringValue(*token));
        }
        if (terminator == ']') {
          TovikValue collection = frames_.back().take(items_);
          frames_.pop_back();
          if (!frames_.empty()) {
            frames_.back().add(items_, std::move(collection));
          } else {
            current_->setCollectionValue(std::move(collection), pendingKey_);
          }
        }
      }
      keyMode_ = false;
      if (reader_.lineDone()) {
        frames_.clear();
        items_.clear();
        pendingKey_.reset();
        return finish();
      }
    } else if (terminator == ':') {
      keyMode_ = true;
      if (!current_->name) current_ = parent_;
    }

    if (nameHandling) {
      if (!current_->parent && current_ != parent_) {
        // Every parent a line attaches to belongs to this document, so that a list it grows
        // into is kept with it.
        if (!parent_->root) parent_->root = &root_;
        attachToParent(current_);
        current_->parseDepth = depth_;
      }
      if (!open_ && token) {
        if (collectingArgs_) {
          argNames_->push_back(std::string(*token));
          collectingArgs_ = reader_.inParens();
        } else if (keyMode_) {
          if (current_ != parent_ && current_->params.empty()) {
            current_->params.reserve(1 + reader_.keysAhead(kMaxReservedParameters - 1), current_->arena());
          }
          current_->setLastParamName(*token, pendingKey_);
        } else {
          std::string_view value = *token;
          if (stripColon_ && !value.empty()) value.remove_prefix(1);
          stripColon_ = false;
          bool wasSlot = current_->isChildSlot;
          current_->setKeyOrValue(value, pendingKey_);
          if (!wasSlot && current_->isChildSlot) reader_.setChildElement(current_.get());
        }
      }
      if (open_ && !reader_.inExpression() && !reader_.inTemplate()) {
        open_->finishTokens();
        current_->setExpressionContext(std::move(open_), pendingKey_);
        open_.reset();
        collectingArgs_ = false;
        argNames_.reset();
      }
      keyMode_ = false;
    }

    if (reader_.lineDone()) break;
    token = reader_.readNextToken();
  }
  if (open_ && !reader_.inExpression() && !reader_.inTemplate()) {
    open_->finishTokens();
    current_->setExpressionContext(std::move(open_), pendingKey_);
  }
  pendingKey_.reset();
  return finish();
}

void stampSource(TovikElement& element, const TovikSharedText& sourcePath, std::int64_t start,
                 std::int64_t end) {
  if (!sourcePath) return;
  element.setFile(sourcePath);
  if (!element.start) element.start = start;
  element.end = end;
  if (element.expressions().empty()) return;
  for (auto& [key, expression] : element.mutableExpressions()) {
    if (!expression) continue;
    TovikSharedText file = expression->sourceFile() ? expression->sourceFile() : sourcePath;
    std::optional<std::int64_t> offset = expression->sourceOffset();
    if (!offset) offset = element.start;
    expression->setSource(std::move(file), offset);
  }
}

void shiftLevels(TovikElement& element, int delta) {
  element.level += delta;
  element.visitChildElements([&](const TovikElementPtr& child) { shiftLevels(*child, delta); });
}

// Counts a subtree and how deep it goes below `element` (at `depth`), stopping once the count
// passes `limit` (the budget left).
void countElements(const TovikElement& element, std::size_t limit, std::size_t& count, int depth, int& deepest) {
  if (++count > limit) return;
  deepest = std::max(deepest, depth);
  element.visitChildElements([&](const TovikElementPtr& child) {
    if (count <= limit) countElements(*child, limit, count, depth + 1, deepest);
  });
}

// Definitions whose body no longer fits the budget. A body only grows as the usages inside it
// expand and the budget only shrinks, so such a definition never fits again: its later usages
// are refused without walking the body once more, which keeps a fan-out linear.
// Definitions are found once per name: expanding replaces usages, never the root's macros, and
// a root with many usages would otherwise be searched once for each of them.
struct ExpansionState {
  std::unordered_set<const TovikMacrosElement*> overBudget;
  std::unordered_map<std::string, TovikMacrosElement*> definitions;

  TovikMacrosElement* definition(TovikRootElement& root, const std::string& usageName) {
    auto [it, added] = definitions.try_emplace(usageName, nullptr);
    if (added) it->second = root.getMacrosElement("@" + usageName.substr(1));
    return it->second;
  }
};

enum class Expansion { done, undefined, tooDeep, overBudget };

Expansion resolveFutureLoadingElement(TovikRootElement& root,
                                      const std::shared_ptr<TovikFutureLoadingElement>& usage,
                                      ExpansionState& state) {
  if (!usage->name || usage->name->empty()) return Expansion::undefined;
  TovikMacrosElement* definition = state.definition(root, *usage->name);
  if (!definition) return Expansion::undefined;
  // Hostile fan-out: deep or too many copies leave the usage as a placeholder.
  if (usage->level > kTovikMaxNestingLevel) return Expansion::tooDeep;
  if (state.overBudget.count(definition)) return Expansion::overBudget;
  std::size_t cost = 0;
  int bodyDepth = 0;
  if (definition->child) countElements(*definition->child, root.remainingExpansionBudget(), cost, 1, bodyDepth);
  // The usages inside a definition expand in it too, so a body can be deep already: the copy's
  // deepest element, not the usage, is what must stay within the limit.
  if (usage->level + bodyDepth > kTovikMaxNestingLevel) return Expansion::tooDeep;
  if (!root.consumeExpansionBudget(std::max<std::size_t>(cost, 1))) {
    state.overBudget.insert(definition);
    return Expansion::overBudget;
  }

  auto built = TovikElementParser::createElementFromMacros(*usage, *definition, usage->parseDepth);
  // A usage that left the tree expands into a detached element; its subtree still points up.
  root.retain(built);
  TovikElementPtr child = usage->child;
  if (child && child->kind() != TovikElementKind::object) {
    usage->child.reset();
    TovikElement* slot = built->slot ? built->slot : built.get();
    shiftLevels(*child, slot->level + 1 - child->level);
    built->addChild(child);
  }
  return Expansion::done;
}

// Marks a document as loading its imports for as long as they load, also when one fails.
class ImportsLoading {
 public:
  explicit ImportsLoading(TovikRootElement& root) : root_(&root) { root.setLoadingImports(true); }
  ImportsLoading(const ImportsLoading&) = delete;
  ImportsLoading& operator=(const ImportsLoading&) = delete;
  ~ImportsLoading() { end(); }
  void end() {
    if (root_) std::exchange(root_, nullptr)->setLoadingImports(false);
  }

 private:
  TovikRootElement* root_;
};

}  // namespace

TovikElementPtr parseDocumentLines(TovikContentIterator& reader, TovikRootElement& rootElement,
                                   TovikParseObserver* observer, const TovikSharedText& sharedPath,
                                   bool atDocumentStart, TovikRootElement* joinInto,
                                   TovikRootElement::RepointMark* mark) {
  TovikRootElement* root = &rootElement;
  TovikElementPtr current = rootElement.sharedFromThis();
  CollectionScratch scratch;
  bool firstLine = atDocumentStart;
  while (!reader.endOfInput()) {
    int depth = reader.readNewLineDepth();
    if (reader.endOfInput()) break;
    std::int64_t start = reader.position();
    std::optional<std::string_view> token = reader.readNextToken();
    if (!token) {
      while (!reader.lineDone()) reader.readNextToken();
      continue;
    }

    TovikElement* parentElement = current.get();
    // Parse parents run up to the root, one per level; a damaged line that closed them into a ring
    // would keep this walk going for ever, so a walk longer than any legal nesting stops the parse.
    int steps = 0;
    while (parentElement->parseDepth >= depth && parentElement->parseParent) {
      parentElement = parentElement->parseParent;
      if (++steps > 4 * kTovikMaxNestingLevel) {
        throw TovikParseLimitError("Document lines could not be placed under their parents");
      }
    }
    if (parentElement->level >= kTovikMaxNestingLevel) {
      throw TovikParseLimitError("Document nests deeper than " + std::to_string(kTovikMaxNestingLevel) +
                                 " levels");
    }
    if (joinInto && parentElement == root) root->repointTo(*joinInto, *mark);
    if (reader.lineSpaces() > 0 && parentElement == root && observer) {
      observer->onDetachedByIndent(start, reader.lineSpaces());
    }

    if (firstLine && *token == "#packed") {
      auto holder = std::make_shared<TovikSingleElement>();
      // The holder names the document, so that what the line attaches to it is kept with it.
      holder->root = root;
      // The packed line names the holder as its parent; observers keep the line past this loop.
      root->retain(holder);
      TovikElementPtr packed = LineParser(reader, *holder, depth, *root, scratch).parse(token);
      for (const auto& [key, value] : packed->params) root->unpackedKeys.set(key, tovikTextForm(value));
      root->packed = true;
      if (observer) observer->onElementParsed(*packed, start, reader.position());
      firstLine = false;
      continue;
    }

    bool usageLine = (*token)[0] == '$';
    if (!usageLine && parentElement->kind() == TovikElementKind::multi) {
      const auto& key = static_cast<TovikMultiElement*>(parentElement)->key;
      usageLine = key && !key->empty() && (*key)[0] == '$';
    }
    // The line holds its parent until the end of this step, so that the parent is still there
    // to compare with when it grew into a container meanwhile.
    LineParser line(reader, *parentElement, depth, *root, scratch);
    TovikElementPtr element = line.parse(token);
    // Chains nest without indentation, so the level is checked after the line too.
    if (element->level > kTovikMaxNestingLevel) {
      throw TovikParseLimitError("Document nests deeper than " + std::to_string(kTovikMaxNestingLevel) +
                                 " levels");
    }
    stampSource(*element, sharedPath, start, reader.position());
    if (observer) observer->onElementParsed(*element, start, reader.position());
    // A parameter line under a usage list extends its parent; only a new element is a usage.
    if (usageLine && element.get() != parentElement) {
      auto placeholder = makeTovikElement<TovikFutureLoadingElement>(root->arena);
      TovikElement::putInPlaceOf(*element, placeholder);
      // The replaced line stays: observers were told of it and lines below name it.
      root->retain(element);
      root->retain(placeholder);
      if (placeholder->root) placeholder->root->registerFutureLoadingElement(placeholder);
      element = placeholder;
    }
    current = std::move(element);
    firstLine = false;
  }
  return current;
}

TovikRootElementPtr TovikElementParser::fromString(std::string_view text, TovikParseObserver* observer,
                                                   TovikRootElement* parent,
                                                   std::optional<std::string> sourcePath) {
  if (!observer && !parent) {
    if (TovikRootElementPtr root = parseInStretches(text, sourcePath)) {
      expandMacroUsages(*root);
      return root;
    }
  }
  return fromStringInOnePass(text, observer, parent, std::move(sourcePath));
}

TovikRootElementPtr TovikElementParser::fromStringInOnePass(std::string_view text, TovikParseObserver* observer,
                                                            TovikRootElement* parent,
                                                            std::optional<std::string> sourcePath) {
  auto root = std::make_shared<TovikRootElement>();
  root->parent = parent;
  root->keepsReplacedElements = observer != nullptr;
  TovikContentIterator reader = TovikContentIterator::fromString(text, root.get(), observer, sourcePath);
  // One path string for the whole document.
  parseDocumentLines(reader, *root, observer, TovikSharedText(sourcePath), true);
  // Definitions an import brings are not here yet: only what is final is told.
  expandMacroUsages(*root, nullptr, observer);
  return root;
}

void TovikElementParser::expandMacroUsages(TovikRootElement& root, TovikParseObserver* reportUnresolvedTo,
                                           TovikParseObserver* reportTooDeepTo) {
  if (!reportTooDeepTo) reportTooDeepTo = reportUnresolvedTo;
  int passes = 0;
  ExpansionState state;
  while (root.hasPendingUsages() && passes < kMaxExpansionPasses) {
    ++passes;
    std::vector<std::shared_ptr<TovikFutureLoadingElement>> pending = std::move(root.pendingUsages);
    root.pendingUsages.clear();
    bool expanded = false;
    for (const auto& usage : pending) {
      const Expansion result = resolveFutureLoadingElement(root, usage, state);
      if (result == Expansion::done) {
        expanded = true;
        continue;
      }
      root.pendingUsages.push_back(usage);
      const std::string name = usage->name.value_or("");
      // A usage a limit refused is final, whatever the imports still bring: said as the limit.
      if (result == Expansion::tooDeep) {
        if (reportTooDeepTo) reportTooDeepTo->onMacroTooDeep(name);
      } else if (result == Expansion::overBudget) {
        if (reportTooDeepTo) reportTooDeepTo->onMacroOverBudget(name);
      } else if (reportUnresolvedTo) {
        reportUnresolvedTo->onUnresolvedMacro(name);
      }
    }
    if (!expanded) break;
  }
}

std::shared_ptr<TovikMacrosBuiltElement> TovikElementParser::createElementFromMacros(
    TovikElement& usage, const TovikMacrosElement& definition, int depth) {
  auto built = makeTovikElement<TovikMacrosBuiltElement>(usage.root ? usage.root->arena : nullptr);
  for (const auto& [key, value] : definition.params) built->params.set(key, value, built->arena());
  for (const auto& [key, value] : definition.rawParams())
    built->mutableRawParams().set(key, value, built->arena());
  for (const auto& [key, value] : definition.reactiveNames())
    built->mutableReactiveNames().set(key, value, built->arena());
  for (const auto& [key, expression] : definition.expressions()) {
    built->mutableExpressions().set(key, expression ? expression->deepClone() : nullptr, built->arena());
  }

  std::unordered_set<TovikParamKey, TovikParamKeyHash> provided;
  for (const auto& [key, value] : usage.rawParams()) provided.insert(key);
  for (const auto& [key, value] : usage.params) provided.insert(TovikParamKey(key));
  for (const auto& [key, expression] : usage.expressions()) provided.erase(key);

  for (std::size_t i = 0; i < usage.positional.size(); ++i) {
    if (i >= definition.positional.size()) continue;
    const TovikValue& declared = definition.positional[i];
    if (!declared.isText() || declared.asText().empty()) continue;
    const std::string& declaration = declared.asText();
    if (declaration[0] != '$' && declaration[0] != '@') continue;
    std::string key = usage.expand(declaration[0] == '$' ? declaration.substr(1) : declaration);
    TovikParamKey index(i);
    TovikPendingKey pendingKey(key);
    if (const TovikExpressionContextPtr* expression = usage.expressions().find(index)) {
      built->setExpressionContext(*expression ? (*expression)->deepClone() : nullptr, pendingKey);
    } else {
      if (!built->expressions().empty()) built->mutableExpressions().erase(TovikParamKey(key));
      if (const TovikValue* raw = usage.rawParams().find(index); raw && raw->isText()) {
        built->setKeyOrValue(raw->asText(), pendingKey);
      } else {
        built->setCollectionValue(usage.positional[i], pendingKey);
      }
    }
  }

  TovikElement::putInPlaceOf(usage, built);
  if (!built->expressions().empty()) {
    for (const TovikParamKey& key : provided) built->mutableExpressions().erase(key);
  }
  built->name = "Macros";

  CloneContext context;
  context.lastContainer = built.get();
  if (definition.child) built->child = definition.child->clone(context, built.get());
  built->slot = context.slot ? context.slot : context.lastContainer;
  built->parseDepth = depth;
  return built;
}

base::Future<TovikRootElementPtr> TovikElementParser::asyncFromString(std::string_view text,
                                                                      std::string sourcePath,
                                                                      TovikImportLoader loader,
                                                                      TovikParseObserver* observer,
                                                                      TovikRootElement* parent) {
  TovikRootElementPtr root;
  try {
    if (observer) observer->onSource(sourcePath, text);
    root = fromString(text, observer, parent, sourcePath);
  } catch (...) {
    return base::makeFailedFuture<TovikRootElementPtr>(std::current_exception());
  }
  return loadImportsOf(std::move(root), std::move(sourcePath), std::move(loader), observer);
}

base::Future<TovikRootElementPtr> TovikElementParser::loadImportsOf(TovikRootElementPtr root, std::string sourcePath,
                                                                    TovikImportLoader loader,
                                                                    TovikParseObserver* observer) {
  // survives-wait(observer): each caller awaits the parse with the observer in its own frame
  for (const auto& child : root->children) {
    if (child->kind() == TovikElementKind::import) root->registerImports(*child, sourcePath);
  }
  if (root->isNeededLoadingImports()) {
    auto nextPath = [&]() { return root->firstNeededImport(); };
    std::optional<std::string> path = nextPath();
    ImportsLoading loading(*root);
    while (path) {
      std::optional<std::string> loaded;
      // The first imports load; a document naming more than the limit does not lose them all.
      const bool withinLimit = root->takeImportLoad(kMaxImports);
      if (withinLimit) loaded = co_await loader(*path);
      root->setImportAsLoaded(*path);
      if (loaded) {
        TovikRootElementPtr imported =
            co_await asyncFromString(*loaded, *path, loader, observer, root.get());
        root->applyImportMacrosAndParams(imported);
      } else if (observer && !withinLimit) {
        observer->onImportOverLimit(*path);
      } else if (observer) {
        observer->onMissingImport(*path);
      }
      path = nextPath();
    }
    loading.end();
    expandMacroUsages(*root, observer);
  }
  co_return root;
}

}  // namespace tovik::language
