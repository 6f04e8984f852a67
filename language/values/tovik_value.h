#pragma once

// The values that expressions compute: none, truth values, 64-bit integers, reals, texts
// (UTF-8; lengths count UTF-16 units), durations, lists and maps shared by reference, and
// host objects (callbacks, host functions, variables, elements) behind one base class.

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <new>
#include <variant>
#include <vector>

#include "language/elements/tovik_element_arena.h"
#include "language/values/tovik_name.h"

namespace tovik::language {

struct TovikDuration {
  std::int64_t milliseconds = 0;
  bool operator==(const TovikDuration&) const = default;
};

// Base of every host object a value can hold. Such objects equal only themselves.
class TovikObject : public std::enable_shared_from_this<TovikObject> {
 public:
  virtual ~TovikObject() = default;
  // The name used for this object's kind in messages ("<Type>").
  virtual std::string typeName() const = 0;
  // The text form a template prints for it.
  virtual std::string toString() const { return typeName(); }
  // Whether this is an element of a document tree: a tree's teardown asks it of every object
  // value, where a dynamic cast would cost more than the rest of the visit.
  virtual bool isTreeElement() const { return false; }
};

class TovikList;
class TovikMap;
using TovikListPtr = std::shared_ptr<TovikList>;
using TovikMapPtr = std::shared_ptr<TovikMap>;
using TovikObjectPtr = std::shared_ptr<TovikObject>;

class TovikValue {
 public:
  enum class Kind { none, boolean, integer, real, text, duration, list, map, object };

  TovikValue() noexcept {}
  TovikValue(std::nullptr_t) noexcept {}
  TovikValue(bool value) noexcept : kind_(Kind::boolean) { boolean_ = value; }
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  TovikValue(T value) noexcept : kind_(Kind::integer) {
    integer_ = static_cast<std::int64_t>(value);
  }
  TovikValue(double value) noexcept : kind_(Kind::real) { real_ = value; }
  TovikValue(std::string value) : TovikValue(textOf(std::move(value))) {}
  TovikValue(std::string_view value) : TovikValue(textOf(value)) {}
  TovikValue(const char* value) : TovikValue(textOf(std::string_view(value))) {}
  // Shares the name's text instead of copying it.
  TovikValue(const TovikName& value) noexcept : kind_(Kind::text) { new (&text_) TovikName(value); }
  TovikValue(TovikName&& value) noexcept : kind_(Kind::text) { new (&text_) TovikName(std::move(value)); }
  TovikValue(TovikDuration value) noexcept : kind_(Kind::duration) { duration_ = value; }
  TovikValue(TovikListPtr value);
  TovikValue(TovikMapPtr value);
  template <class T>
    requires std::derived_from<T, TovikObject>
  TovikValue(std::shared_ptr<T> value) {
    if (value) {
      object_ = box(TovikObjectPtr(std::move(value)));
      kind_ = Kind::object;
    }
  }

  TovikValue(const TovikValue& other) : kind_(other.kind_) { copyFrom(other); }
  // The moved-from value keeps its kind with an empty text or pointer, as a moved-from text or
  // pointer is.
  TovikValue(TovikValue&& other) noexcept : kind_(other.kind_) { stealFrom(other); }
  TovikValue& operator=(const TovikValue& other) {
    if (this != &other) {
      TovikValue copy(other);
      destroy();
      kind_ = copy.kind_;
      stealFrom(copy);
    }
    return *this;
  }
  TovikValue& operator=(TovikValue&& other) noexcept {
    if (this != &other) {
      destroy();
      kind_ = other.kind_;
      stealFrom(other);
    }
    return *this;
  }
  ~TovikValue() { destroy(); }

  static TovikValue list(std::vector<TovikValue> items = {});
  static TovikValue map();

  Kind kind() const { return kind_; }
  bool isNone() const { return kind_ == Kind::none; }
  bool isBool() const { return kind() == Kind::boolean; }
  bool isInt() const { return kind() == Kind::integer; }
  bool isReal() const { return kind() == Kind::real; }
  bool isNumber() const { return isInt() || isReal(); }
  // A number that is neither infinite nor not-a-number.
  bool isFiniteNumber() const;
  bool isText() const { return kind() == Kind::text; }
  bool isDuration() const { return kind() == Kind::duration; }
  bool isList() const { return kind() == Kind::list; }
  bool isMap() const { return kind() == Kind::map; }
  bool isObject() const { return kind() == Kind::object; }

  // Asking for what the value does not hold throws std::bad_variant_access.
  bool asBool() const { return expect(Kind::boolean), boolean_; }
  std::int64_t asInt() const { return expect(Kind::integer), integer_; }
  double asReal() const { return expect(Kind::real), real_; }
  // An integer or a real as a real.
  double asDouble() const { return isInt() ? static_cast<double>(asInt()) : asReal(); }
  const std::string& asText() const { return asTextName().str(); }
  // The text as a shareable name (its holders count instead of copying it).
  const TovikName& asTextName() const { return expect(Kind::text), text_; }
  TovikDuration asDuration() const { return expect(Kind::duration), duration_; }
  const TovikListPtr& asList() const { return expect(Kind::list), list_ ? *list_ : emptyPointer<TovikList>(); }
  const TovikMapPtr& asMap() const { return expect(Kind::map), map_ ? *map_ : emptyPointer<TovikMap>(); }
  const TovikObjectPtr& asObject() const {
    return expect(Kind::object), object_ ? *object_ : emptyPointer<TovikObject>();
  }

  // The held object as T, or null when the value holds something else.
  template <class T>
  std::shared_ptr<T> objectAs() const {
    if (!isObject()) return nullptr;
    if constexpr (isTreeElementBase<T>()) {
      return asObject()->isTreeElement() ? std::static_pointer_cast<T>(asObject()) : nullptr;
    } else {
      return std::dynamic_pointer_cast<T>(asObject());
    }
  }
  template <class T>
  T* objectPtr() const {
    if (!isObject()) return nullptr;
    if constexpr (isTreeElementBase<T>()) {
      return asObject()->isTreeElement() ? static_cast<T*>(asObject().get()) : nullptr;
    } else {
      return dynamic_cast<T*>(asObject().get());
    }
  }

  // Hands a held text's hold to `batch`, leaving the empty text (for a tree's teardown).
  void giveTextTo(TovikNameReleaseBatch& batch) {
    if (kind_ == Kind::text) batch.take(text_);
  }

  // Same kind and same content, with lists, maps and objects by identity; unlike ==,
  // 1 and 1.0 differ here. For tests and caches.
  bool identical(const TovikValue& other) const;

  // The language's equality: numbers by value (1 == 1.0), texts by content,
  // durations by length, none only to none, collections and objects by identity.
  friend bool operator==(const TovikValue& a, const TovikValue& b);

 private:
  // The base of every tree element names itself as such: asking for it is a virtual call, not a
  // dynamic cast through its several bases (trees ask it of every object value they walk).
  template <class T>
  static constexpr bool isTreeElementBase() {
    if constexpr (requires { typename T::TreeElementBase; }) {
      return std::is_same_v<T, typename T::TreeElementBase>;
    } else {
      return false;
    }
  }

  // The empty text holds no block.
  static TovikName textOf(std::string&& text) { return text.empty() ? TovikName() : TovikName(std::move(text)); }
  static TovikName textOf(std::string_view text) { return text.empty() ? TovikName() : TovikName(text); }

  void expect(Kind kind) const {
    if (kind_ != kind) throw std::bad_variant_access();
  }
  template <class T>
  static const std::shared_ptr<T>& emptyPointer() {
    static const std::shared_ptr<T> empty;
    return empty;
  }
  void copyFrom(const TovikValue& other) {
    switch (kind_) {
      case Kind::text:
        new (&text_) TovikName(other.text_);
        break;
      case Kind::list:
        list_ = other.list_ ? box(TovikListPtr(*other.list_)) : nullptr;
        break;
      case Kind::map:
        map_ = other.map_ ? box(TovikMapPtr(*other.map_)) : nullptr;
        break;
      case Kind::object:
        object_ = other.object_ ? box(TovikObjectPtr(*other.object_)) : nullptr;
        break;
      default:
        bits_ = other.bits_;
    }
  }
  // Takes the payload of a value of this kind, leaving it empty.
  void stealFrom(TovikValue& other) noexcept {
    boxInArena_ = other.boxInArena_;
    if (kind_ == Kind::text) {
      new (&text_) TovikName(std::move(other.text_));
    } else {
      bits_ = std::exchange(other.bits_, isBoxed(kind_) ? 0 : other.bits_);
    }
  }
  static constexpr bool isBoxed(Kind kind) {
    return kind == Kind::list || kind == Kind::map || kind == Kind::object;
  }
  void destroy() noexcept {
    switch (kind_) {
      case Kind::text:
        text_.~TovikName();
        break;
      case Kind::list:
        unbox(list_);
        break;
      case Kind::map:
        unbox(map_);
        break;
      case Kind::object:
        unbox(object_);
        break;
      default:
        break;
    }
  }
  // A pointer's block comes from the arena a making scope names on this thread (the document
  // whose line is being read, where the value most likely stays), else from the heap.
  template <class P>
  P* box(P&& pointer) {
    TovikElementArena* arena = TovikElementArena::makingIn();
    boxInArena_ = arena != nullptr;
    if (!arena) return new P(std::move(pointer));
    return new (arena->allocate(sizeof(P), alignof(P))) P(std::move(pointer));
  }
  template <class P>
  void unbox(P* box) noexcept {
    if (!box) return;
    if (!boxInArena_) {
      delete box;
      return;
    }
    box->~P();
    TovikElementArena::of(box)->deallocate(box, sizeof(P));
  }

  // A value is two words: parameter maps and lists hold hundreds of thousands of them in a large
  // document. Texts are counted and shared; the rarer lists, maps and objects keep their pointer
  // in a block of their own, one per value, so that its holders are counted as before.
  union {
    std::uint64_t bits_ = 0;
    bool boolean_;
    std::int64_t integer_;
    double real_;
    TovikName text_;
    TovikDuration duration_;
    TovikListPtr* list_;
    TovikMapPtr* map_;
    TovikObjectPtr* object_;
  };
  Kind kind_ = Kind::none;
  bool boxInArena_ = false;
};

// Hashing that agrees with the language's equality (a whole real hashes like the integer).
struct TovikValueHash {
  std::size_t operator()(const TovikValue& value) const;
};

class TovikList {
 public:
  TovikList() = default;
  explicit TovikList(std::vector<TovikValue> items) : items(std::move(items)) {}
  std::vector<TovikValue> items;
};

// Insertion-ordered map with keys of any kind. Small maps are searched linearly; larger ones
// keep a hash index beside the entries.
class TovikMap {
 public:
  using Entry = std::pair<TovikValue, TovikValue>;

  TovikMap();
  TovikMap(const TovikMap& other);
  TovikMap& operator=(const TovikMap& other);
  TovikMap(TovikMap&&) noexcept;
  TovikMap& operator=(TovikMap&&) noexcept;
  ~TovikMap();

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<Entry>& entries() const { return entries_; }

  const TovikValue* find(const TovikValue& key) const;
  bool contains(const TovikValue& key) const { return find(key) != nullptr; }
  // The value under the key, or none.
  TovikValue get(const TovikValue& key) const;
  // An existing key keeps its position; a new key goes last.
  void set(TovikValue key, TovikValue value);
  bool erase(const TovikValue& key);
  // The value of the entry at a position of entries(); its key stays where it is.
  TovikValue& valueAt(std::size_t position) { return entries_[position].second; }

 private:
  std::ptrdiff_t indexOf(const TovikValue& key) const;
  void rebuildIndex();
  void ownIndex();

  std::vector<Entry> entries_;
  struct Index;
  // Copies share one index until one of them adds or removes a key.
  std::shared_ptr<Index> index_;
};

// Type name used in messages: "Null", "bool", "int", "double", "String", "Duration", "List",
// "Map", or the object's own name.
std::string tovikTypeName(const TovikValue& value);

// Text form (what a template prints). Nesting deeper than kTovikMaxTextDepth prints "…".
inline constexpr int kTovikMaxTextDepth = 64;
std::string tovikTextForm(const TovikValue& value);
void appendTovikTextForm(std::string& out, const TovikValue& value);

// A real in the browser's number form ("12", "0.5", "1e+21", "NaN"), as JavaScript prints it.
std::string jsNumberToString(double value);
// A real in the language's text form: the browser's form, with ".0" added to whole numbers
// below 1e21 ("12.0").
std::string tovikRealToText(double value);

}  // namespace tovik::language
