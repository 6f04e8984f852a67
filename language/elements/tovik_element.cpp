/*
 * Implements what elements share: taking parsed tokens, binding values on mount, looking up
 * variables and macros, replacing, cloning and printing. While a line is read, constants go
 * straight into the named and positional values, whereas `@` and `$` declarations and expressions
 * leave a placeholder there and wait in a side record. Mounting resolves the waiting declarations,
 * then the expressions, then mounts elements held as parameters. Cloning must come before
 * mounting, since mounting empties the waiting lists. The side record is made on demand, in the
 * element's arena if it has one, and a flag tells its smaller form from its full one.
 */
#include "language/elements/tovik_element.h"

#include <algorithm>
#include <utility>

#include "language/elements/tovik_element_arena.h"
#include "language/elements/tovik_mount_scopes.h"
#include "language/elements/tovik_multi_child_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/syntax/tovik_value_token.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "language/variables/walk_member_path.h"

namespace tovik::language {

// The last place a lookup asks, reached when no element holds the name and the topmost one is not
// a root with a resolver of its own.
TovikResolver ambientResolver;

const TovikElementExtras TovikElement::kNoExtras;

namespace {

// Gives file() something to return by reference for an element without a file.
const TovikSharedText kNoFile;

static_assert(TovikElementArena::kFileSlots <= 0x3f, "a file slot fits beside the marks");

template <class Extras>
Extras* makeExtrasIn(TovikElementArena* arena, Extras&& from) {
  if (!arena) return new Extras(std::move(from));
  return new (arena->allocate(sizeof(Extras), alignof(Extras))) Extras(std::move(from));
}

// The type passed must be the one the record was made with, as it picks the destructor and the
// size handed back. The arena is found from the record's address before the record is destroyed.
template <class Extras>
void dropExtrasFrom(bool madeInArena, Extras* extras) noexcept {
  if (!madeInArena) {
    delete extras;
    return;
  }
  TovikElementArena* madeIn = TovikElementArena::of(extras);
  extras->~Extras();
  madeIn->deallocate(extras, sizeof(Extras));
}

}  // namespace

void TovikElement::makeExtras() { extras_ = makeExtrasIn(arena(), TovikElementExtras()); }

// Returns the full record, first growing the small one if need be. Growing moves the contents to a
// new place, so references into the earlier record do not survive this call.
TovikElementFullExtras& TovikElement::fullExtras() {
  if (hasFullExtras()) return *static_cast<TovikElementFullExtras*>(extras_);
  TovikElementFullExtras grown;
  if (extras_) static_cast<TovikElementExtras&>(grown) = std::move(*extras_);
  TovikElementFullExtras* made = makeExtrasIn(arena(), std::move(grown));
  // Runs while the flag still describes the old record; the flag for the new one is set only after
  // the switch.
  dropExtras();
  extras_ = made;
  place_ |= kFullExtras;
  return *made;
}

void TovikElement::dropExtras() noexcept {
  TovikElementExtras* extras = std::exchange(extras_, nullptr);
  if (!extras) return;
  // The flag alone tells the record's real type, so it must change together with the pointer.
  if (hasFullExtras()) {
    dropExtrasFrom(madeInArena(), static_cast<TovikElementFullExtras*>(extras));
  } else {
    dropExtrasFrom(madeInArena(), extras);
  }
  place_ &= ~kFullExtras;
}

namespace {

// Counts prints nested in one another on a thread: the thirty-third level prints the short mark
// instead of its parameters.
constexpr std::size_t kMaxPrintNesting = 32;
// Shared objects can make a small document print exponentially; one print visits at most this many.
constexpr std::size_t kMaxPrintedObjects = 100000;

bool startsWithSign(std::string_view text) { return !text.empty() && (text[0] == '@' || text[0] == '$'); }

std::string withoutAt(const std::string& key) { return !key.empty() && key[0] == '@' ? key.substr(1) : key; }

// Cuts at every dot and keeps empty parts: "a.b" gives a and b, "a..b" gives a, an empty part and
// b, and an empty text gives one empty part.
std::vector<std::string> splitPath(std::string_view rest) {
  std::vector<std::string> path;
  std::size_t from = 0;
  while (true) {
    std::size_t dot = rest.find('.', from);
    if (dot == std::string_view::npos) {
      path.emplace_back(rest.substr(from));
      return path;
    }
    path.emplace_back(rest.substr(from, dot - from));
    from = dot + 1;
  }
}

void appendParamValue(std::string& out, const TovikValue& value) {
  if (value.isText() || value.isNone()) {
    out += '"';
    appendTovikTextForm(out, value);
    out += '"';
  } else {
    appendTovikTextForm(out, value);
  }
}

}  // namespace

bool isTovikReactiveVariable(const TovikValue& value) {
  return value.objectPtr<TovikSubscribeVariable>() != nullptr;
}

bool isTovikListenable(const TovikValue& value) { return value.objectPtr<TovikListenable>() != nullptr; }

TovikElement::~TovikElement() { dropExtras(); }

// The slot number says where the file is kept: 0 for none, kOwnFile for the full record, and other
// numbers for an entry in the table of the arena this element lies in.
const TovikSharedText& TovikElement::file() const {
  if (fileSlot() == 0) return kNoFile;
  if (fileSlot() == kOwnFile) return heldFullExtras()->file;
  return TovikElementArena::of(this)->fileAt(fileSlot());
}

void TovikElement::setFile(TovikSharedText file) {
  // Once kept in the record, the file stays there.
  if (fileSlot() == kOwnFile) {
    fullExtras().file = std::move(file);
    return;
  }
  // The arena's table is tried first, so that elements of one file share an entry. A slot of 0 for
  // a real file means there is no place for it there, and the file goes into this element's full
  // record.
  const std::uint8_t slot = file && madeInArena() ? arena()->fileSlot(file) : 0;
  if (slot != 0 || !file) {
    setFileSlot(slot);
    return;
  }
  fullExtras().file = std::move(file);
  setFileSlot(kOwnFile);
}

bool TovikElement::isSingleChildKind() const {
  switch (kind()) {
    case TovikElementKind::single:
    case TovikElementKind::chain:
    case TovikElementKind::macrosBuilt:
    case TovikElementKind::macros:
    case TovikElementKind::futureLoading:
      return true;
    default:
      return false;
  }
}

bool TovikElement::isMultiChildKind() const {
  return kind() == TovikElementKind::multi || kind() == TovikElementKind::root;
}

std::shared_ptr<TovikElement> TovikElement::sharedFromThis() {
  return std::static_pointer_cast<TovikElement>(shared_from_this());
}

// Does nothing here; putInPlaceOf notices that the replacement still has no parent and links it
// itself.
void TovikElement::replaceChild(const TovikElement&, const TovikElementPtr&) {}

void TovikElement::visitChildElements(const std::function<void(const TovikElementPtr&)>&) const {}

// Returns a separate list, so a caller can keep walking it while the element's own children
// change.
std::vector<TovikElementPtr> TovikElement::childElements() const {
  std::vector<TovikElementPtr> out;
  visitChildElements([&](const TovikElementPtr& child) { out.push_back(child); });
  return out;
}

// Goes from this element up through its parents, and the nearest definition wins over those
// further out.
TovikMacrosElement* TovikElement::getMacrosElement(const std::string& macroName) const {
  for (const TovikElement* element = this; element; element = element->parent) {
    if (TovikMacrosElement* macros = element->macrosDefinedHere(macroName)) return macros;
  }
  return nullptr;
}

TovikMacrosElement* TovikElement::macrosDefinedHere(const std::string& macroName) const {
  if (isMultiChildKind()) {
    // A multi-child element looks among its own children first.
    for (const auto& child : static_cast<const TovikMultiChildElement*>(this)->children) {
      if (child->kind() == TovikElementKind::macros && child->name == macroName) {
        return static_cast<TovikMacrosElement*>(child.get());
      }
    }
  }
  // A definition can also be held as a parameter value under the macro's name; a value of another
  // type there does not end the search in the parents.
  if (const TovikValue* value = params.find(macroName)) {
    if (auto* macros = value->objectPtr<TovikMacrosElement>()) return macros;
  }
  return nullptr;
}

// ----- Tokens and values -----

std::string TovikElement::expand(std::string_view text) const {
  if (!root || !root->packed) return std::string(text);
  // The sign is not part of the table's key: if `a` stands for `alpha`, then `@a` becomes
  // `@alpha`. A text the table does not know stays as it was.
  if (startsWithSign(text)) {
    std::string rest(text.substr(1));
    if (const std::string* longForm = root->getUnpackedKey(rest)) return text[0] + *longForm;
    return std::string(text);
  }
  std::string key(text);
  if (const std::string* longForm = root->getUnpackedKey(key)) return *longForm;
  return key;
}

TovikValue TovikElement::parseStringValue(std::string_view token) const {
  if (!token.empty() && (token[0] == '"' || token[0] == '\'')) {
    // A lone quote (an unterminated text at the very end) is the empty text.
    if (token.size() < 2) return TovikValue(std::string());
    const std::string_view quoted = token.substr(1, token.size() - 2);
    // Without a backslash there is nothing to unescape, so the text is interned straight from the
    // source.
    if (quoted.find('\\') == std::string_view::npos) return textValue(quoted);
    return textValue(tovikUnescapeValue(quoted));
  }
  if (!token.empty() && token[0] == '$') {
    std::string variableName = expand(token);
    variableName.erase(0, 1);
    // The lookup starts at the parent, so `width: $width` reads the outer width and not the
    // parameter being set. An element without a parent gets no value.
    if (!parent) return {};
    return parent->getVariableValue(variableName);
  }
  // Words that stand for something other than text are tried before the token is taken as text.
  if (std::optional<TovikValue> value = convertTovikNonTextWord(token)) return std::move(*value);
  return textValue(token);
}

TovikValue TovikElement::textValue(std::string_view text) const {
  // A document repeats its texts as it repeats its names: they share one block.
  if (text.empty() || !root) return TovikValue(text);
  return TovikValue(root->names.intern(text));
}

void TovikElement::setKeyOrValue(std::string_view token, TovikPendingKey& pendingKey) {
  // The first token of an element becomes its name; every later one is a value or belongs to the
  // pending key.
  if (!name) {
    if (root && root->packed) {
      name = internName(expand(token));
    } else {
      name = internName(token);
    }
    return;
  }
  storeTokenAsParameter(token, pendingKey);
}

void TovikElement::storeTokenAsParameter(std::string_view token, TovikPendingKey& pendingKey) {
  if (!pendingKey) {
    // Only the bare word with no key pending marks the slot. The quoted form still carries its
    // quotes here and becomes a text, and after a key the word is an ordinary value.
    if (token == "child") {
      isChildSlot = true;
    } else if (startsWithSign(token)) {
      // The current count is the place this value will take: with two positional values held, `$x`
      // waits under index 2 and its placeholder becomes the third.
      addMountInitializeParam(TovikParamKey(positional.size()), expand(token));
    } else {
      positional.emplaceBackIn(arena(), parseStringValue(token));
    }
    return;
  }
  TovikName key = pendingKey.takeName();
  // A plain key stores a constant at once and defers only texts with a sign. An `@` key defers
  // everything, even a constant, because mounting has to wrap the value in a variable.
  if (key.empty() || key[0] != '@') {
    if (startsWithSign(token)) {
      addMountInitializeParam(TovikParamKey(std::move(key)), expand(token));
    } else {
      TovikValue value = parseStringValue(token);
      params.set(std::move(key), std::move(value), arena());
    }
  } else {
    addMountInitializeParam(TovikParamKey(std::move(key)),
                            !token.empty() && token[0] == '$' ? expand(token) : std::string(token));
  }
}

// Stores the raw text twice: as a placeholder where readers look before mounting, and under the
// full key in the waiting list. For `@size: $width`, the named values hold "$width" under `size`,
// while the waiting list keeps it under `@size`, whose sign later asks for a variable.
void TovikElement::addMountInitializeParam(const TovikParamKey& key, std::string text) {
  // A lone "@" names nothing and is treated as plain text.
  if (text.size() > 1 && text[0] == '@') mutableReactiveNames().set(text.substr(1), true, arena());
  TovikValue placeholder = textValue(text);
  if (key.isText()) {
    const std::string& keyText = key.text();
    params.set(!keyText.empty() && keyText[0] == '@' ? internName(std::string_view(keyText).substr(1)) : key.name(),
               placeholder, arena());
    mutableRawParams().set(key, std::move(placeholder), arena());
  } else {
    mutableRawParams().set(key, placeholder, arena());
    positional.emplaceBackIn(arena(), std::move(placeholder));
  }
}

void TovikElement::setLastParamName(std::string_view key, TovikPendingKey& pendingKey) const {
  if (root && root->packed) {
    pendingKey = internName(expand(key));
  } else {
    pendingKey = internName(key);
  }
}

void TovikElement::setCollectionValue(TovikValue collection, TovikPendingKey& pendingKey) {
  if (!pendingKey) {
    positional.emplaceBackIn(arena(), std::move(collection));
    return;
  }
  TovikName key = pendingKey.takeName();
  if (!key.empty() && key[0] == '@') {
    // Made first, since it reads the key that the next line moves away.
    params.set(internName(key.view().substr(1)), collection, arena());
    mutableRawParams().set(TovikParamKey(std::move(key)), std::move(collection), arena());
  } else {
    params.set(std::move(key), std::move(collection), arena());
  }
}

void TovikElement::setExpressionContext(TovikExpressionContextPtr expression, TovikPendingKey& pendingKey) {
  if (!pendingKey) {
    mutableExpressions().set(TovikParamKey(positional.size()), std::move(expression), arena());
    // An empty value holds the place, so later positional values keep their indexes until the
    // expression is prepared.
    positional.emplaceBackIn(arena());
    return;
  }
  TovikName key = pendingKey.takeName();
  // The expression keeps its `@` in the other list, where prepareExpression needs it; readers find
  // an empty value under the bare name until then.
  params.set(key.starts_with('@') ? internName(key.view().substr(1)) : key, TovikValue(), arena());
  mutableExpressions().set(TovikParamKey(std::move(key)), std::move(expression), arena());
}

// ----- Mounting -----

void TovikElement::setMountedToWidgetTree() {
  // Macro definitions are left unmounted, so their bodies can still be cloned.
  if (kind() == TovikElementKind::macros || mounted) return;
  // Set before any value is resolved, so elements that hold each other as parameters do not mount
  // in circles.
  mounted = true;

  // Binding a `@name` value when the element already holds `name`: reuse that variable when
  // it is one, else a new variable that is not stored under the name.
  auto bindDeclared = [this](const std::string& variableName) -> TovikValue {
    if (const TovikValue* existing = params.find(variableName)) {
      if (isTovikReactiveVariable(*existing)) return *existing;
      return TovikValue(std::make_shared<TovikSubscribeVariable>());
    }
    TovikValue variable(std::make_shared<TovikSubscribeVariable>());
    params.set(variableName, variable, arena());
    return variable;
  };

  // A copy is walked, so changes to the element's record during the loop cannot disturb it.
  std::vector<RawParams::Entry> raw(rawParams().begin(), rawParams().end());
  for (auto& [key, value] : raw) {
    if (value.isText() && key.isText()) {
      const std::string& text = value.asText();
      const std::string& keyText = key.text();
      TovikValue result;
      if (text.size() > 1 && text[0] == '@') {
        result = bindDeclared(text.substr(1));
      } else {
        result = parseStringValue(text);
      }
      TovikName target = key.name();
      if (!keyText.empty() && keyText[0] == '@') {
        target = TovikName(std::string_view(keyText).substr(1));
        // A variable found by the lookup is shared as it is; only other values are wrapped. With
        // `@total: $price` and a price of 5, `total` gets a new variable holding 5, but if price
        // is a variable, both names share it.
        if (!isTovikReactiveVariable(result)) {
          result = TovikValue(std::make_shared<TovikSubscribeVariable>(std::move(result)));
        }
      }
      params.set(target, std::move(result), arena());
    } else if (value.isText()) {
      const std::string& text = value.asText();
      auto index = static_cast<std::size_t>(key.index());
      // A definition's positional declaration copied into a macro expansion may have no
      // place when the usage gave fewer positional values; it is skipped.
      if (index >= positional.size()) continue;
      if (text.size() > 1 && text[0] == '@') {
        positional[index] = bindDeclared(text.substr(1));
      } else {
        positional[index] = parseStringValue(text);
      }
    } else if (key.isText()) {
      // Values that are not text, such as collections, need no lookup: an `@` key wraps them in a
      // variable and other keys store them unchanged.
      const std::string& keyText = key.text();
      if (!keyText.empty() && keyText[0] == '@') {
        params.set(keyText.substr(1), TovikValue(std::make_shared<TovikSubscribeVariable>(value)), arena());
      } else {
        params.set(key.name(), value, arena());
      }
    } else {
      auto index = static_cast<std::size_t>(key.index());
      if (index < positional.size()) positional[index] = value;
    }
  }
  // Once bound, the declarations are gone, so reactiveParamNames() finds nothing more from them
  // after this.
  if (extras_) extras_->rawParams.clear();

  // Expressions come after the raw declarations, so the parameters they read on this element are
  // already bound.
  std::vector<Expressions::Entry> prepared(expressions().begin(), expressions().end());
  for (auto& [key, expression] : prepared) prepareExpression(key, expression);
  if (extras_) extras_->expressions.clear();

  // Elements are gathered first and mounted afterwards, so both lists have been fully walked
  // before other code runs. By then this element's values are final, and lookups from those
  // elements can reach them.
  std::vector<TovikElement*> objects;
  for (const auto& [key, value] : params) {
    if (auto* element = value.objectPtr<TovikElement>()) objects.push_back(element);
  }
  for (const TovikValue& value : positional) {
    if (auto* element = value.objectPtr<TovikElement>()) objects.push_back(element);
  }
  for (TovikElement* element : objects) {
    // Checked again here because one object may be listed twice, or an earlier one may have
    // mounted it.
    if (!element->mounted) element->setMountedToWidgetTree();
  }
}

// Computes one waiting expression and puts the result where its placeholder stands. While it runs,
// the record names the key being prepared, without its `@`.
void TovikElement::prepareExpression(const TovikParamKey& key, const TovikExpressionContextPtr& expression) {
  if (!expression) return;
  TovikOptionalText saved = std::move(extras().preparingKey);
  // Puts the outer key back even if preparing throws, so preparations can nest.
  struct Restore {
    TovikElement& element;
    TovikOptionalText& saved;
    ~Restore() { element.extras().preparingKey = std::move(saved); }
  } restore{*this, saved};
  if (key.isText()) {
    extras().preparingKey = withoutAt(key.text());
  } else {
    // A positional expression has no key, and an outer one must not show through.
    extras().preparingKey.reset();
  }
  TovikValue result = expression->prepare(expressionScopeFor());
  if (key.isIndex()) {
    auto index = static_cast<std::size_t>(key.index());
    // A result whose place does not exist is dropped, as for raw declarations.
    if (index < positional.size()) positional[index] = std::move(result);
    return;
  }
  const std::string& keyText = key.text();
  if (!keyText.empty() && keyText[0] == '@') {
    // A listenable result is stored as it is, so it stays the same object; others are wrapped
    // because the `@` asks for a variable.
    if (!isTovikListenable(result)) {
      result = TovikValue(std::make_shared<TovikSubscribeVariable>(std::move(result)));
    }
    params.set(keyText.substr(1), std::move(result), arena());
  } else {
    params.set(key.name(), std::move(result), arena());
  }
}

// ----- Lookup -----

TovikLookupReach TovikElement::reachOf(const std::string& name) const {
  const TovikRootElement* document =
      root ? root : (kind() == TovikElementKind::root ? static_cast<const TovikRootElement*>(this) : nullptr);
  if (document && document->mountScopes) return document->mountScopes->reach(*this, name);
  return tovikWalkUp(*this, name);
}

TovikValue TovikElement::getVariableValue(const std::string& variableName) const {
  // The search starts at the second character, so a name that begins with a dot is not split
  // there.
  std::size_t dot = variableName.size() > 1 ? variableName.find('.', 1) : std::string::npos;
  if (dot == std::string::npos) {
    const TovikLookupReach reach = reachOf(variableName);
    if (reach.holder) return *reach.holder->params.find(variableName);
    if (reach.top->kind() == TovikElementKind::root) {
      // A root's own resolver has the final word: its answer is returned even when empty, and the
      // ambient one is not asked.
      if (const auto& own = static_cast<const TovikRootElement*>(reach.top)->resolver) return own(variableName);
    }
    if (ambientResolver) return ambientResolver(variableName);
    return {};
  }
  // A parameter whose whole name contains the dot wins over a path, but only on this element.
  if (tovikHoldsVariable(*this, variableName)) return *params.find(variableName);
  // For `user.name.first` the base is `user`, looked up in the usual way, and the path is name,
  // first.
  TovikValue base = getVariableValue(variableName.substr(0, dot));
  std::vector<std::string> path = splitPath(std::string_view(variableName).substr(dot + 1));
  // A reactive base gives a variable made from it and the path, rather than a value read once.
  if (auto variable = base.objectAs<TovikSubscribeVariable>()) {
    return TovikValue(std::make_shared<TovikMemberSubscribeVariable>(std::move(variable), std::move(path)));
  }
  if (base.isNone()) return {};
  return walkMemberPath(base, path);
}

bool TovikElement::hasVariable(const std::string& variableName) const {
  // A member path is looked for on this element alone.
  if (variableName.find('.') != std::string::npos) return tovikHoldsVariable(*this, variableName);
  return reachOf(variableName).holder != nullptr;
}

std::vector<std::string> TovikElement::reactiveParamNames() const {
  std::vector<std::string> names;
  // Reads the waiting list, the only place where the `@` is kept, so the answer is useful before
  // mounting.
  for (const auto& [key, value] : rawParams()) {
    if (key.isText() && !key.text().empty() && key.text()[0] == '@') names.push_back(key.text().substr(1));
  }
  return names;
}

std::vector<std::string> TovikElement::reactiveVariableNames() const {
  // Keyed by name, so a name both declared with `@` and holding a variable is listed once.
  TovikOrderedMap<std::string, bool> seen;
  for (std::string& variableName : reactiveParamNames()) seen.set(variableName, true);
  for (const auto& [key, value] : params) {
    if (isTovikReactiveVariable(value)) seen.set(key, true);
  }
  std::vector<std::string> names;
  for (const auto& [key, unused] : seen) names.push_back(key);
  return names;
}

TovikValue TovikElement::positionalAt(std::size_t index) const {
  return index < positional.size() ? positional[index] : TovikValue();
}

TovikValue TovikElement::namedValue(const std::string& key) const {
  const TovikValue* value = params.find(key);
  return value ? *value : TovikValue();
}

// ----- Tree operations -----

TovikName TovikElement::internName(std::string_view text) const {
  return root ? root->names.intern(text) : TovikName(text);
}

// Sets only the child's own links. Adding it to a list of children is the caller's part, and
// elements below the child keep the root and level they had.
void TovikElement::attachAsChild(TovikElement& child) {
  child.root = root;
  child.parent = this;
  child.level = level + 1;
}

void TovikElement::handParametersTo(TovikElement& replacement) {
  // Each list is handed over whole or not at all: a replacement that already has values of that
  // sort keeps them, and nothing is merged.
  if (replacement.params.empty()) replacement.params = std::move(params);
  if (replacement.positional.empty()) replacement.positional = std::move(positional);
  // The record was made in this element's arena; it moves only between elements of one arena.
  if (replacement.extras_ || !extras_ || arena() != replacement.arena()) return;
  // This element's own file may be in the record: it keeps it, as it is still read once it
  // hands the rest over.
  const TovikSharedText ownFile = fileSlot() == kOwnFile ? file() : TovikSharedText();
  // The flag travels with the record, since the replacement will use it to choose how to destroy
  // it.
  if (hasFullExtras()) replacement.place_ |= kFullExtras;
  replacement.extras_ = std::exchange(extras_, nullptr);
  place_ &= ~kFullExtras;
  if (fileSlot() == kOwnFile) {
    // The slot still points to a record that has just left. Clearing it lets setFile choose a
    // place afresh, trying the arena's table before it makes a new record.
    setFileSlot(0);
    setFile(ownFile);
  }
}

void TovikElement::putInPlaceOf(const TovikElement& old, const TovikElementPtr& replacement) {
  if (old.parent) old.parent->replaceChild(old, replacement);
  // A replacement still without a parent was not linked by the step before, either because the old
  // element had no parent or because its parent does nothing on replaceChild. It then takes over
  // the old element's place and values here.
  if (!replacement->parent) replaceToNewElement(old, *replacement);
}

void TovikElement::replaceToNewElement(const TovikElement& old, TovikElement& replacement) {
  replacement.parent = old.parent;
  replacement.root = old.root;
  replacement.level = old.level;
  replacement.parseDepth = old.parseDepth;
  replacement.parseParent = old.parseParent;
  replacement.name = old.name;
  replacement.isChildSlot = old.isChildSlot;
  // The old element's values win under equal names, and names only the replacement has are kept.
  for (const auto& [key, value] : old.params) replacement.params.set(key, value, replacement.arena());
  if (old.extras_) {
    for (const auto& [key, value] : old.rawParams())
      replacement.mutableRawParams().set(key, value, replacement.arena());
    for (const auto& [key, value] : old.expressions())
      replacement.mutableExpressions().set(key, value, replacement.arena());
    for (const auto& [key, value] : old.reactiveNames())
      replacement.mutableReactiveNames().set(key, value, replacement.arena());
  }
  replacement.mounted = old.mounted;
  replacement.setFile(old.file());
  replacement.start = old.start;
  replacement.end = old.end;
  for (std::size_t i = 0; i < old.positional.size(); ++i) {
    if (i < replacement.positional.size()) {
      // Works place by place: old values 1, 2 over 9, 8, 7 give 1, 2, 7.
      replacement.positional[i] = old.positional[i];
    } else {
      replacement.positional.emplaceBackIn(replacement.arena(), old.positional[i]);
    }
  }
  // Object parameters move with their values, so their lookups go through the new owner
  // rather than the element that left the tree.
  auto adopt = [&](const TovikValue& value) {
    // Only elements that belonged to the old one are moved; an object shared from elsewhere keeps
    // its parent.
    if (auto* element = value.objectPtr<TovikElement>(); element && element->parent == &old) {
      element->parent = &replacement;
    }
  };
  for (const auto& [key, value] : replacement.params) adopt(value);
  for (const TovikValue& value : replacement.positional) adopt(value);
}

TovikElementPtr TovikElement::clone(CloneContext& context, TovikElement* newParent) const {
  // The copy is made in the arena of the document it goes into, not in that of the original;
  // without such a document no arena is given.
  TovikElementPtr copy = createElement(newParent && newParent->root ? newParent->root->arena : nullptr);
  deepClone(context, newParent, *copy);
  // The original must already be owned by a shared pointer, or this throws.
  copy->setOrigin(std::const_pointer_cast<TovikElement>(
      std::static_pointer_cast<const TovikElement>(shared_from_this())));
  // File and offsets stay those of the original, so the copy still points to the text it came
  // from.
  copy->setFile(file());
  copy->start = start;
  copy->end = end;
  return copy;
}

void TovikElement::deepClone(CloneContext& context, TovikElement* newParent, TovikElement& copy) const {
  deepCloneParams(context, newParent, copy);
}

void TovikElement::deepCloneParams(CloneContext& context, TovikElement* newParent, TovikElement& copy) const {
  // Mounting replaces declarations with values and clears them, so a mounted element can no longer
  // be copied as written. The check comes before anything is changed in the copy.
  if (mounted || copy.mounted) throw TovikCloneError("Object can't deep cloned");
  // The links are set before the values are cloned, because nested clones take their root, arena
  // and level from this copy.
  copy.parent = newParent;
  copy.root = newParent ? newParent->root : nullptr;
  copy.level = newParent ? newParent->level + 1 : 0;
  copy.parseDepth = parseDepth;
  auto cloneValue = [&](const TovikValue& value) -> TovikValue {
    // An element held as a parameter gets its own copy under the new owner; other values are
    // passed on as they are.
    if (auto* element = value.objectPtr<TovikElement>()) return TovikValue(element->clone(context, &copy));
    return value;
  };
  for (const TovikValue& value : positional) copy.positional.emplaceBackIn(copy.arena(), cloneValue(value));
  for (const auto& [key, value] : params) copy.params.set(key, cloneValue(value), copy.arena());
  if (extras_) {
    for (const auto& [key, value] : rawParams()) copy.mutableRawParams().set(key, value, copy.arena());
    for (const auto& [key, expression] : expressions()) {
      // Each copy gets an expression of its own, and a null one stays null.
      copy.mutableExpressions().set(key, expression ? expression->deepClone() : nullptr, copy.arena());
    }
    for (const auto& [key, value] : reactiveNames())
      copy.mutableReactiveNames().set(key, value, copy.arena());
  }
  copy.isChildSlot = isChildSlot;
  copy.name = name;
  // Done after the parameters are cloned, so this element's mark replaces one reported by an
  // element nested in them.
  if (isChildSlot) context.slot = &copy;
}

std::string TovikElement::paramsToString() const {
  if (positional.empty() && params.empty()) return "";
  // A `$name` under an object parameter can bind the object to itself or share it many times;
  // printing stops at an element already being printed, below a nesting limit and after a budget.
  static thread_local std::vector<const TovikElement*> printing;
  static thread_local std::size_t printedObjects = 0;
  // Reset only by the outermost print, so all nested ones draw on one budget.
  if (printing.empty()) printedObjects = 0;
  if (printing.size() >= kMaxPrintNesting || ++printedObjects > kMaxPrintedObjects ||
      std::find(printing.begin(), printing.end(), this) != printing.end()) {
    return " params: {…}";
  }
  printing.push_back(this);
  // Takes the element off the stack however the print ends; the early return above comes before
  // the push and has nothing to undo.
  struct Pop {
    ~Pop() { printing.pop_back(); }
  } pop;
  std::string out = " params: {";
  bool first = true;
  for (std::size_t i = 0; i < positional.size(); ++i) {
    if (!first) out += ", ";
    first = false;
    out += std::to_string(i) + ": ";
    appendParamValue(out, positional[i]);
  }
  for (const auto& [key, value] : params) {
    if (!first) out += ", ";
    first = false;
    out += key + ": ";
    appendParamValue(out, value);
  }
  out += "}";
  return out;
}

std::string TovikElement::toString() const {
  // Gives, for example, [Row] params: {0: "hi"} child, or just [Row] without values or mark; an
  // unnamed element prints as [null].
  return "[" + name.value_or("null") + "]" + paramsToString() + (isChildSlot ? " child" : "");
}

}  // namespace tovik::language
