#pragma once

// The element tree: the in-memory form of a parsed document. A parent owns its children
// (shared, because object elements are also parameter values); `parent`, `root` and
// `parseParent` are back references.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "language/elements/clone_context.h"
#include "language/elements/tovik_compact_optional.h"
#include "language/elements/tovik_compact_vector.h"
#include "language/elements/tovik_ordered_map.h"
#include "language/elements/tovik_param_key.h"
#include "language/elements/tovik_resolver_slot.h"
#include "language/expression/tovik_expression_scope.h"
#include "language/values/tovik_name.h"
#include "language/values/tovik_shared_text.h"
#include "language/values/tovik_value.h"

namespace tovik::language {

class TovikElement;
class TovikExpressionContext;
class TovikMacrosElement;
class TovikRootElement;
struct TovikLookupReach;

using TovikElementPtr = std::shared_ptr<TovikElement>;
class TovikElementArena;
using TovikArenaPtr = std::shared_ptr<TovikElementArena>;
using TovikExpressionContextPtr = std::shared_ptr<TovikExpressionContext>;

enum class TovikElementKind {
  single,
  chain,
  macrosBuilt,
  macros,
  futureLoading,
  multi,
  root,
  object,
  import,
};

// A deep clone of something that cannot be cloned: a root, an import line, a mounted element.
class TovikCloneError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Changing a multi element's children while visiting them.
class TovikConcurrentModificationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A value token that starts like a number with a time unit but has no integer amount.
class TovikNumberFormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The process-wide last resort of variable lookup, installed by the renderer's controller
// scope while it publishes ambient interfaces (and by the web compiler while it compiles).
extern TovikResolver ambientResolver;

// The base of every node.
class TovikContext : public TovikExpressionScope {
 public:
  TovikRootElement* root = nullptr;
  TovikElement* parent = nullptr;
  // The element under which the line was attached by indentation (parsing only).
  TovikElement* parseParent = nullptr;
  int level = 0;
  int parseDepth = 0;
};

using TovikRawParams = TovikOrderedMap<TovikParamKey, TovikValue, TovikParamKeyHash>;
using TovikExpressions = TovikOrderedMap<TovikParamKey, TovikExpressionContextPtr, TovikParamKeyHash>;

// What few elements hold, in one record made on the first write: most elements of a document
// have neither parameters kept as written, nor expressions.
struct TovikElementExtras {
  TovikRawParams rawParams;
  TovikExpressions expressions;
  TovikOrderedMap<std::string, bool> reactiveNames;
  TovikOptionalText preparingKey;
};

// The record of a copy, which names its origin, or of an element whose arena names no slot for
// its file (it was made on the heap, or its arena holds many files). It takes the place of the
// plain record on the first such write and stays.
struct TovikElementFullExtras : TovikElementExtras {
  std::weak_ptr<TovikElement> origin;
  TovikSharedText file;
};

class TovikElement : public TovikContext {
 public:
  using TreeElementBase = TovikElement;
  bool isTreeElement() const final { return true; }
  using Params = TovikOrderedMap<TovikName, TovikValue, TovikNameHash>;
  using RawParams = TovikRawParams;
  using Expressions = TovikExpressions;
  using ReactiveNames = TovikOrderedMap<std::string, bool>;

  TovikElement() = default;
  TovikElement(const TovikElement&) = delete;
  TovikElement& operator=(const TovikElement&) = delete;
  ~TovikElement() override;

  virtual TovikElementKind kind() const = 0;
  bool isSingleChildKind() const;
  bool isMultiChildKind() const;

  // A new, empty element of the same kind (for clone).
  virtual TovikElementPtr createElement(const TovikArenaPtr& arena = nullptr) const = 0;
  virtual void addChild(const TovikElementPtr& child) = 0;
  // Puts `replacement` where `old` is when `old` is a child of this element.
  virtual void replaceChild(const TovikElement& old, const TovikElementPtr& replacement);
  virtual void deepClone(CloneContext& context, TovikElement* newParent, TovikElement& copy) const;
  // Multi-child kinds throw TovikConcurrentModificationError when the list changes meanwhile.
  virtual void visitChildElements(const std::function<void(const TovikElementPtr&)>& visitor) const;
  // The macro definition of that exact name (with its "@") visible from here, or null.
  virtual TovikMacrosElement* getMacrosElement(const std::string& name) const;
  // The definition of that name among this element's own children or parameters, or null.
  TovikMacrosElement* macrosDefinedHere(const std::string& name) const;
  // A token of a line: the name when the element has none, else the value of `pendingKey` (which
  // it takes) or a positional value. The key waiting for its value belongs to the line being
  // read, not to the element, which keeps no room for it.
  virtual void setKeyOrValue(std::string_view token, TovikPendingKey& pendingKey);
  std::string toString() const override;
  // The element that this element's expressions are prepared against.
  virtual TovikElement& expressionScopeFor() { return *this; }

  // A copy whose origin, file and span are this element's.
  TovikElementPtr clone(CloneContext& context, TovikElement* newParent) const;

  std::shared_ptr<TovikElement> sharedFromThis();

  // Value conversion of one token (quoted texts, `$` lookups, numbers, durations, words).
  TovikValue parseStringValue(std::string_view token) const;
  // A text value, shared with the document's other copies of that text.
  TovikValue textValue(std::string_view text) const;
  // The long form of a name in an abbreviated document (signs `@` and `$` kept).
  std::string expand(std::string_view text) const;

  // The key, as this document names it, that the next value of a line goes under.
  void setLastParamName(std::string_view key, TovikPendingKey& pendingKey) const;
  void setCollectionValue(TovikValue collection, TovikPendingKey& pendingKey);
  void setExpressionContext(TovikExpressionContextPtr expression, TovikPendingKey& pendingKey);
  // Binds references and prepares expressions; only the first call does anything.
  void setMountedToWidgetTree();

  TovikValue getVariableValue(const std::string& name) const;
  bool hasVariable(const std::string& name) const;
  std::vector<std::string> reactiveParamNames() const;
  std::vector<std::string> reactiveVariableNames() const;

  // Every child element (single child or children list), as visitChildElements gives them.
  std::vector<TovikElementPtr> childElements() const;

  // The replacement takes the old element's place fields and parameters (replaceChild's rule).
  static void replaceToNewElement(const TovikElement& old, TovikElement& replacement);
  // The replacement takes the old element's place: among its parent's children when the parent
  // holds it there, else (an object or import line's parent, which keeps no children, or none)
  // in its place fields alone, so that it still names its document, parent and depth.
  static void putInPlaceOf(const TovikElement& old, const TovikElementPtr& replacement);
  // Moves this element's parameters to a replacement that has none yet, for an element about to
  // die; what is left here is copied by replaceToNewElement as before.
  void handParametersTo(TovikElement& replacement);

  std::string typeName() const override { return "TovikElement"; }

  // What expressions prepared against this element see.
  TovikValue getVariableValue(const std::string& name) override {
    return static_cast<const TovikElement*>(this)->getVariableValue(name);
  }
  bool hasVariable(const std::string& name) override {
    return static_cast<const TovikElement*>(this)->hasVariable(name);
  }
  TovikValue parseStringValue(const std::string& token) override {
    return static_cast<const TovikElement*>(this)->parseStringValue(std::string_view(token));
  }
  std::string expandName(const std::string& name) override { return expand(name); }
  std::size_t positionalCount() const override { return positional.size(); }
  TovikValue positionalAt(std::size_t index) const override;
  TovikValue namedValue(const std::string& key) const override;

  // The element this one was cloned from.
  std::weak_ptr<TovikElement> origin() const {
    return hasFullExtras() ? heldFullExtras()->origin : std::weak_ptr<TovikElement>();
  }
  void setOrigin(const TovikElementPtr& element) { fullExtras().origin = element; }
  // Parameters as written (`$` and `@` values) until mounting binds them.
  const RawParams& rawParams() const { return extras_ ? extras_->rawParams : kNoExtras.rawParams; }
  RawParams& mutableRawParams() { return extras().rawParams; }
  // Expressions until mounting prepares them.
  const Expressions& expressions() const { return extras_ ? extras_->expressions : kNoExtras.expressions; }
  Expressions& mutableExpressions() { return extras().expressions; }
  // Variables declared by `@name` values.
  const ReactiveNames& reactiveNames() const {
    return extras_ ? extras_->reactiveNames : kNoExtras.reactiveNames;
  }
  ReactiveNames& mutableReactiveNames() { return extras().reactiveNames; }
  // The parameter an expression is being prepared for.
  const TovikOptionalText& preparingKey() const {
    return extras_ ? extras_->preparingKey : kNoExtras.preparingKey;
  }
  // The arena the element was made in (its maps are made there too), or null for the heap.
  // Valid as long as the element: its control block holds the arena.
  TovikElementArena* arena() const { return madeInArena() ? TovikElementArena::of(this) : nullptr; }

  // The source text the element was read from (or that of its origin, for a copy), shared by
  // every element of a document. An element made in an arena names it by its slot there.
  const TovikSharedText& file() const;
  void setFile(TovikSharedText file);

  TovikOptionalName name;
  TovikOptionalOffset32 start;
  TovikOptionalOffset32 end;

  // Parameter state.
  Params params;
  TovikCompactVector<TovikValue> positional;

 private:
  // Made where the element was (its arena, or the heap) and given back there by the element.
  TovikElementExtras* extras_ = nullptr;
  template <class T, class... Args>
  friend std::shared_ptr<T> makeTovikElement(const std::shared_ptr<TovikElementArena>& arena, Args&&... args);

 public:
  // The flags come last, so a kind's own flags fill the room after them.
  bool isChildSlot = false;
  bool mounted = false;

 private:
  // Where the element's parts are, in one byte: whether it was made in an arena (its maps and
  // record are made there too), whether its record is the full one, and where file() is: none
  // (0), a slot of the arena, or kOwnFile for the copy in the full record.
  static constexpr std::uint8_t kMadeInArena = 0x80;
  static constexpr std::uint8_t kFullExtras = 0x40;
  static constexpr std::uint8_t kOwnFile = 0x3f;
  std::uint8_t place_ = 0;
  bool madeInArena() const { return (place_ & kMadeInArena) != 0; }
  void markMadeInArena() { place_ |= kMadeInArena; }
  bool hasFullExtras() const { return (place_ & kFullExtras) != 0; }
  const TovikElementFullExtras* heldFullExtras() const {
    return static_cast<const TovikElementFullExtras*>(extras_);
  }
  std::uint8_t fileSlot() const { return place_ & kOwnFile; }
  void setFileSlot(std::uint8_t slot) { place_ = static_cast<std::uint8_t>((place_ & ~kOwnFile) | slot); }

 protected:
  // Parameters, as every kind copies them (step "parameters" of a deep clone).
  void deepCloneParams(CloneContext& context, TovikElement* newParent, TovikElement& copy) const;
  void addMountInitializeParam(const TovikParamKey& key, std::string text);
  void storeTokenAsParameter(std::string_view token, TovikPendingKey& pendingKey);
  std::string paramsToString() const;
  // The new element takes the old one's place fields and parameters (used by replaceChild).

  void attachAsChild(TovikElement& child);
  // The document's one copy of a name or key read from its text.
  TovikName internName(std::string_view text) const;

 private:
  TovikValue lookupOwnOrUp(const std::string& name) const;
  // Where a lookup of a name without a member path ends, from this element up.
  TovikLookupReach reachOf(const std::string& name) const;
  void prepareExpression(const TovikParamKey& key, const TovikExpressionContextPtr& expression);

  static const TovikElementExtras kNoExtras;
  void makeExtras();
  TovikElementFullExtras& fullExtras();
  void dropExtras() noexcept;
  TovikElementExtras& extras() {
    if (!extras_) makeExtras();
    return *extras_;
  }

  // Set while a dying document walks its elements, so the walk needs no visited set.
  friend class TovikRootElement;
  friend class TovikTeardownRings;
  friend class TovikExclusiveTeardown;
  bool teardownVisited_ = false;
};

// Whether a value is a reactive variable (plain or member view).
bool isTovikReactiveVariable(const TovikValue& value);
// Whether a value is listenable (a variable or an expression context).
bool isTovikListenable(const TovikValue& value);

}  // namespace tovik::language
