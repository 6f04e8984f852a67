/*
 * Compares, hashes and prints values, and implements the insertion-ordered map. Map lookup hashes
 * a key to a slot and then confirms it with equality, so a change to one of the two needs a
 * matching change to the other. The map keeps its entries in a vector; beyond eight entries it
 * adds a table of positions into that vector, which copies share until one of them changes its
 * keys. Text conversion recurses through lists and maps with a depth limit, while objects supply
 * their own text.
 */
#include "language/values/tovik_value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace tovik::language {

TovikValue::TovikValue(TovikListPtr value) {
  // A null pointer gives none, not an empty list: kind_ keeps its default.
  if (!value) return;
  list_ = box(std::move(value));
  kind_ = Kind::list;
}

TovikValue::TovikValue(TovikMapPtr value) {
  if (!value) return;
  map_ = box(std::move(value));
  kind_ = Kind::map;
}

TovikValue TovikValue::list(std::vector<TovikValue> items) {
  return TovikValue(std::make_shared<TovikList>(std::move(items)));
}

TovikValue TovikValue::map() { return TovikValue(std::make_shared<TovikMap>()); }

bool TovikValue::isFiniteNumber() const {
  if (isInt()) return true;
  return isReal() && std::isfinite(asReal());
}

bool TovikValue::identical(const TovikValue& other) const {
  if (kind() != other.kind()) return false;
  switch (kind()) {
    case Kind::real: {
      double a = asReal(), b = other.asReal();
      // The reverse of == in two cases: NaN matches NaN, and 0.0 differs from -0.0.
      return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
    }
    default:
      return *this == other;
  }
}

namespace {

// Exact comparison of an integer with a real.
bool intEqualsReal(std::int64_t i, double d) {
  // Converting the integer to a real would round it: 9007199254740993 would wrongly match
  // 9007199254740992.0. So the real must be whole, and is converted instead.
  if (!std::isfinite(d) || d != std::trunc(d)) return false;
  // The lower bound is the smallest 64-bit integer and is allowed; the upper is one past the
  // largest and is not. Casting a real outside this range is undefined.
  if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) return false;
  return static_cast<std::int64_t>(d) == i;
}

}  // namespace

bool operator==(const TovikValue& a, const TovikValue& b) {
  using Kind = TovikValue::Kind;
  Kind ka = a.kind(), kb = b.kind();
  if (ka == Kind::integer && kb == Kind::integer) return a.asInt() == b.asInt();
  if (ka == Kind::real && kb == Kind::real) return a.asReal() == b.asReal();
  if (ka == Kind::integer && kb == Kind::real) return intEqualsReal(a.asInt(), b.asReal());
  if (ka == Kind::real && kb == Kind::integer) return intEqualsReal(b.asInt(), a.asReal());
  // Mixed numbers are settled above, so differing kinds are unequal from here on: true is not 1.
  if (ka != kb) return false;
  switch (ka) {
    case Kind::none:
      return true;
    case Kind::boolean:
      return a.asBool() == b.asBool();
    case Kind::text:
      return a.asText() == b.asText();
    case Kind::duration:
      return a.asDuration() == b.asDuration();
    case Kind::list:
      // Compares the pointers: two lists with the same items are still unequal.
      return a.asList() == b.asList();
    case Kind::map:
      return a.asMap() == b.asMap();
    case Kind::object:
      return a.asObject() == b.asObject();
    default:
      return false;
  }
}

std::size_t TovikValueHash::operator()(const TovikValue& value) const {
  using Kind = TovikValue::Kind;
  switch (value.kind()) {
    case Kind::none:
      return 0x9e3779b9u;
    case Kind::boolean:
      return value.asBool() ? 1231 : 1237;
    case Kind::integer:
      return std::hash<std::int64_t>()(value.asInt());
    case Kind::real: {
      double d = value.asReal();
      // A whole real must hash like its integer, because 1 and 1.0 are the same map key. The cast
      // also brings -0.0 and 0.0 together. The range test has to come before it.
      if (std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
        return std::hash<std::int64_t>()(static_cast<std::int64_t>(d));
      if (std::isnan(d)) return 0x7ff8;
      return std::hash<double>()(d);
    }
    case Kind::text:
      return std::hash<std::string>()(value.asText());
    case Kind::duration:
      return std::hash<std::int64_t>()(value.asDuration().milliseconds) ^ 0x5bd1e995;
    case Kind::list:
      // Hashing the address follows equality by identity, so a list used as a key can change its
      // items and still be found.
      return std::hash<const void*>()(value.asList().get());
    case Kind::map:
      return std::hash<const void*>()(value.asMap().get());
    case Kind::object:
      return std::hash<const void*>()(value.asObject().get());
  }
  return 0;
}

// Open addressing over the entries: each slot holds an entry's position plus one (zero is free),
// so the index copies no key; up to 32 slots it lives in one allocation with no table beside it.
namespace {
constexpr std::size_t kInlineSlots = 32;
}  // namespace

struct TovikMap::Index {
  std::array<std::uint32_t, kInlineSlots> inlineSlots{};
  std::vector<std::uint32_t> spilled;
  std::size_t mask = kInlineSlots - 1;

  std::uint32_t* slots() { return spilled.empty() ? inlineSlots.data() : spilled.data(); }
  const std::uint32_t* slots() const { return spilled.empty() ? inlineSlots.data() : spilled.data(); }
  std::size_t count() const { return mask + 1; }
  // Empties the table and sets its size. The count must be a power of two, since the mask replaces
  // a modulo. Emptying spilled is what sends slots() back to the inline array.
  void clear(std::size_t count) {
    mask = count - 1;
    inlineSlots.fill(0);
    if (count <= kInlineSlots)
      spilled = {};
    else
      spilled.assign(count, 0);
  }
  std::size_t start(const TovikValue& key) const { return spread(TovikValueHash()(key)) & mask; }
  std::size_t next(std::size_t slot) const { return (slot + 1) & mask; }
  // Does not look for the key first, so the caller must know it is absent. At least one slot must
  // be free, or the loop would not end.
  void place(const TovikValue& key, std::size_t position) {
    std::uint32_t* table = slots();
    std::size_t slot = start(key);
    while (table[slot] != 0) slot = next(slot);
    table[slot] = static_cast<std::uint32_t>(position + 1);
  }
  // Pointers and small integers hash to themselves; their low bits alone would crowd a few slots.
  static std::size_t spread(std::size_t hash) {
    hash ^= hash >> 30;
    hash *= 0xbf58476d1ce4e5b9ull;
    return hash ^ (hash >> 31);
  }
};

namespace {
constexpr std::size_t kLinearSearchLimit = 8;

// At most two thirds of the slots are taken, so a search ends at a free slot soon.
std::size_t slotCountFor(std::size_t entries) {
  // 21 entries still fit 32 slots (64 against 63); 22 entries need 64 slots (64 against 66).
  std::size_t count = kInlineSlots;
  while (count * 2 < entries * 3) count *= 2;
  return count;
}

// Keys are mostly texts: those compare as texts without the language's numeric rules.
bool sameKey(const TovikValue& a, const TovikValue& b) {
  if (a.isText() && b.isText()) return a.asText() == b.asText();
  return a == b;
}
}  // namespace

TovikMap& TovikMap::operator=(const TovikMap& other) {
  if (this != &other) {
    entries_ = other.entries_;
    // Only the pointer is copied, so both maps use one table. ownIndex and rebuildIndex keep a
    // later change in one from reaching the other.
    index_ = other.index_;
  }
  return *this;
}

TovikMap::TovikMap() = default;
// The copy's entries stand where the original's do, so its index is the same.
TovikMap::TovikMap(const TovikMap& other) : entries_(other.entries_), index_(other.index_) {}
TovikMap::~TovikMap() = default;
TovikMap::TovikMap(TovikMap&&) noexcept = default;
TovikMap& TovikMap::operator=(TovikMap&&) noexcept = default;

// Builds the index anew from entries_, or drops it when the map is small enough to scan. Needed
// when the table is full and after an erase, which shifts positions.
void TovikMap::rebuildIndex() {
  if (entries_.size() <= kLinearSearchLimit) {
    index_.reset();
    return;
  }
  // A table that another map still searches must not be cleared, so a shared one is replaced and a
  // sole one reused.
  if (!index_ || index_.use_count() > 1) index_ = std::make_shared<Index>();
  index_->clear(slotCountFor(entries_.size()));
  for (std::size_t i = 0; i < entries_.size(); ++i) index_->place(entries_[i].first, i);
}

// Must run before a slot is written into an existing index; it clones the table if copies share
// it.
void TovikMap::ownIndex() {
  if (index_.use_count() > 1) index_ = std::make_shared<Index>(*index_);
}

std::ptrdiff_t TovikMap::indexOf(const TovikValue& key) const {
  if (index_) {
    const std::uint32_t* table = index_->slots();
    // A free slot proves the key absent. This holds because slots are not freed one by one: erase
    // rebuilds the whole table.
    for (std::size_t slot = index_->start(key); table[slot] != 0; slot = index_->next(slot)) {
      const std::size_t position = table[slot] - 1;
      if (sameKey(entries_[position].first, key)) return static_cast<std::ptrdiff_t>(position);
    }
    return -1;
  }
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (sameKey(entries_[i].first, key)) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

const TovikValue* TovikMap::find(const TovikValue& key) const {
  auto i = indexOf(key);
  // The pointer leads into entries_, so adding or erasing a key can invalidate it.
  return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
}

TovikValue TovikMap::get(const TovikValue& key) const {
  const TovikValue* found = find(key);
  // A missing key and a key that holds none look alike here; contains() tells them apart.
  return found ? *found : TovikValue();
}

void TovikMap::set(TovikValue key, TovikValue value) {
  auto i = indexOf(key);
  if (i >= 0) {
    // The stored key stays as first written: setting 1.0 over 1 keeps 1. Positions do not change,
    // so a shared index stays valid.
    entries_[static_cast<std::size_t>(i)].second = std::move(value);
    return;
  }
  entries_.emplace_back(std::move(key), std::move(value));
  // The new entry is already counted: the 21st is placed in 32 slots (63 <= 64), the 22nd forces a
  // rebuild. With no index yet, the ninth entry creates it.
  if (index_ && entries_.size() * 3 <= index_->count() * 2) {
    ownIndex();
    // The key was moved into the entry, so it is read back from there.
    index_->place(entries_.back().first, entries_.size() - 1);
  } else if (entries_.size() > kLinearSearchLimit)
    rebuildIndex();
}

bool TovikMap::erase(const TovikValue& key) {
  auto i = indexOf(key);
  if (i < 0) return false;
  entries_.erase(entries_.begin() + i);
  // Every entry behind the erased one moved down by one, so the stored positions are stale.
  rebuildIndex();
  return true;
}

std::string tovikTypeName(const TovikValue& value) {
  using Kind = TovikValue::Kind;
  switch (value.kind()) {
    case Kind::none:
      return "Null";
    case Kind::boolean:
      return "bool";
    case Kind::integer:
      return "int";
    case Kind::real:
      return "double";
    case Kind::text:
      return "String";
    case Kind::duration:
      return "Duration";
    case Kind::list:
      return "List";
    case Kind::map:
      return "Map";
    case Kind::object:
      return value.asObject()->typeName();
  }
  return "Object";
}

std::string jsNumberToString(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Catches -0.0 as well, which prints without its sign.
  if (value == 0) return "0";
  std::string out;
  if (value < 0) {
    out += '-';
    value = -value;
  }
  // Shortest round-trip digits in scientific form: d[.ddd]e[+-]x.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
  auto e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits += c;
  int exponent = 0;
  // from_chars accepts a minus but no plus, so a plus is stepped over.
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
  int k = static_cast<int>(digits.size());
  // n is where the decimal point falls, counted from the first digit: 123.45 is 1.2345e+02, so k
  // is 5 and n is 3.
  int n = exponent + 1;
  if (k <= n && n <= 21) {
    out += digits;
    // 1200 has digits "12" and n = 4, so two zeros follow.
    out.append(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    // 123.45 splits after three digits into "123" and "45".
    out += digits.substr(0, static_cast<std::size_t>(n));
    out += '.';
    out += digits.substr(static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    // 0.00012 has n = -3, giving three zeros before "12". 0.000001 (n = -5) still lands here; 1e-7
    // (n = -6) does not.
    out.append(static_cast<std::size_t>(-n), '0');
    out += digits;
  } else {
    out += digits[0];
    if (k > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'e';
    // The sign is written apart from the magnitude, so the plus is kept: "1e+21", "1.5e-7".
    out += (n - 1 >= 0) ? '+' : '-';
    out += std::to_string(std::abs(n - 1));
  }
  return out;
}

std::string tovikRealToText(double value) {
  std::string text = jsNumberToString(value);
  // 12.0 becomes "12.0", while "1e+21" already reads as a real. The finite test keeps "NaN" and
  // "Infinity" unchanged.
  if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

namespace {

void appendTextForm(std::string& out, const TovikValue& value, int depth) {
  using Kind = TovikValue::Kind;
  switch (value.kind()) {
    case Kind::none:
      out += "null";
      return;
    case Kind::boolean:
      out += value.asBool() ? "true" : "false";
      return;
    case Kind::integer: {
      // The longest 64-bit integer takes 20 characters, sign included.
      char buffer[24];
      auto result = std::to_chars(buffer, buffer + sizeof buffer, value.asInt());
      out.append(buffer, result.ptr);
      return;
    }
    case Kind::real:
      out += tovikRealToText(value.asReal());
      return;
    case Kind::text:
      // Texts go in without quotes, inside lists and maps too.
      out += value.asText();
      return;
    case Kind::duration: {
      // Written the way a duration literal is written.
      std::int64_t ms = value.asDuration().milliseconds;
      out += std::to_string(ms);
      out += "ms";
      return;
    }
    case Kind::list: {
      // The outermost list has depth 0, so 64 levels print and the next is cut. The limit also
      // bounds the recursion for a list that contains itself.
      if (depth >= kTovikMaxTextDepth) {
        out += "[…]";
        return;
      }
      out += '[';
      bool first = true;
      for (const auto& item : value.asList()->items) {
        if (!first) out += ", ";
        first = false;
        appendTextForm(out, item, depth + 1);
      }
      out += ']';
      return;
    }
    case Kind::map: {
      if (depth >= kTovikMaxTextDepth) {
        out += "{…}";
        return;
      }
      out += '{';
      bool first = true;
      for (const auto& [key, item] : value.asMap()->entries()) {
        if (!first) out += ", ";
        first = false;
        appendTextForm(out, key, depth + 1);
        out += ": ";
        appendTextForm(out, item, depth + 1);
      }
      out += '}';
      return;
    }
    case Kind::object: {
      // Objects print themselves and may print nested values again; their own nesting is
      // counted across those calls so that deep element trees cannot exhaust the stack.
      thread_local int objectDepth = 0;
      if (objectDepth >= kTovikMaxTextDepth) {
        out += "…";
        return;
      }
      ++objectDepth;
      try {
        out += value.asObject()->toString();
      } catch (...) {
        // The counter outlives this call on its thread; left raised, it would cut off later
        // objects too early.
        --objectDepth;
        throw;
      }
      --objectDepth;
      return;
    }
  }
}

}  // namespace

void appendTovikTextForm(std::string& out, const TovikValue& value) { appendTextForm(out, value, 0); }

std::string tovikTextForm(const TovikValue& value) {
  if (value.isText()) return value.asText();
  std::string out;
  appendTextForm(out, value, 0);
  return out;
}

}  // namespace tovik::language
