/*
 * Implements the expression functions that build, read and change lists, maps and texts. Changes
 * are made on copies: a body copies the list or map it was given, edits the copy and returns it,
 * so other holders of the argument do not see the edit. Some bodies take their collection through
 * args::listRule or args::mapRule, while others check the type themselves and return a neutral
 * result such as an empty list or -1. Nested writes go through writeIn, which copies only the
 * containers along the path. The register function at the end binds the bodies to their names and
 * signatures.
 */
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "base/text/utf8.h"
#include "language/expression/tovik_expression_context.h"
#include "language/functions/builtin_functions.h"
#include "language/functions/function_args.h"
#include "language/functions/signature_builder.h"
#include "language/functions/tovik_builtin_function.h"
#include "language/values/tovik_text_limit.h"
#include "language/values/tovik_text_reading.h"

namespace tovik::language {

namespace {

using Args = TovikMap;
// Exactly this many items are still allowed; a longer range gives the default value, not a
// shortened list.
constexpr std::int64_t kRangeMaxLength = 100000;

TovikValue newList(std::vector<TovikValue> items = {}) { return TovikValue::list(std::move(items)); }

TovikValue listOf(const Args& a, const std::string&) {
  std::vector<TovikValue> items;
  for (int i = 0; args::passed(a, i); ++i) items.push_back(args::at(a, i));
  return newList(std::move(items));
}

// Gives no value for NaN, the infinities and anything that is not a number, so that range can
// refuse them before doing arithmetic.
std::optional<std::int64_t> finiteTruncated(const TovikValue& value) {
  if (value.isInt()) return value.asInt();
  if (value.isReal() && std::isfinite(value.asReal())) return tovikTruncateToInt(value.asReal());
  return std::nullopt;
}

// One argument counts up from 0, two give start and end, and the end itself is not included. With
// (0, 10, 3) the span is 10 and the count is (10 + 2) / 3 = 4, giving 0, 3, 6, 9; with (5, 0, -2)
// the result is 5, 3, 1. An unusable bound or step gives the default value, while a zero step or a
// span in the wrong direction gives an empty list.
TovikValue range(const Args& a, const std::string&) {
  auto first = finiteTruncated(args::at(a, 0));
  if (!first) return {};
  std::int64_t start = 0, end = *first;
  if (!args::at(a, 1).isNone()) {
    auto second = finiteTruncated(args::at(a, 1));
    if (!second) return {};
    start = *first;
    end = *second;
  }
  std::int64_t step = 1;
  if (!args::at(a, 2).isNone()) {
    auto given = finiteTruncated(args::at(a, 2));
    if (!given) return {};
    step = *given;
  }
  if (step == 0) return newList();
  // Spans and counts in 128 bits, so extreme bounds cannot overflow.
  __int128 span = step >= 1 ? static_cast<__int128>(end) - start : static_cast<__int128>(start) - end;
  if (span < 1) return newList();
  // Widening comes before the negation because the negative of the smallest 64-bit step does not
  // fit in 64 bits.
  __int128 magnitude = step < 0 ? -static_cast<__int128>(step) : step;
  __int128 count = (span + magnitude - 1) / magnitude;
  if (count > kRangeMaxLength) return {};
  std::vector<TovikValue> items;
  items.reserve(static_cast<std::size_t>(count));
  // Items lie between start and end, so the cast back to 64 bits loses nothing; the product is
  // worked out in 128 bits because i is.
  for (__int128 i = 0; i < count; ++i) items.emplace_back(static_cast<std::int64_t>(start + i * step));
  return newList(std::move(items));
}

// Reads the arguments as key and value pairs and stops at the first pair without a value. With
// "a", 1, "b" the result holds only a, and the leftover key is reported.
TovikValue mapOf(const Args& a, const std::string& name) {
  auto map = std::make_shared<TovikMap>();
  for (int i = 0;; i += 2) {
    if (!args::passed(a, i + 1)) {
      if (args::passed(a, i))
        args::report(name, "key \"" + tovikTextForm(args::at(a, i)) + "\" has no value — it was dropped");
      break;
    }
    map->set(args::at(a, i), args::at(a, i + 1));
  }
  return TovikValue(map);
}

TovikValue add(const Args& a, const std::string& name) {
  const TovikList& list = args::listRule(a, name);
  std::vector<TovikValue> items = list.items;
  items.push_back(args::at(a, 1));
  return newList(std::move(items));
}

// Drops all elements equal to the item, not just the first, and returns an equal copy when there
// is none.
TovikValue remove(const Args& a, const std::string& name) {
  const TovikList& list = args::listRule(a, name);
  const TovikValue& item = args::at(a, 1);
  std::vector<TovikValue> items;
  for (const auto& element : list.items)
    if (!(element == item)) items.push_back(element);
  return newList(std::move(items));
}

// Removes all equal elements if there are any, otherwise appends the item: toggling 1 in [1, 2, 1]
// gives [2], and toggling 1 in [2] gives [2, 1].
TovikValue toggle(const Args& a, const std::string& name) {
  const TovikList& list = args::listRule(a, name);
  const TovikValue& item = args::at(a, 1);
  std::vector<TovikValue> items;
  bool found = false;
  for (const auto& element : list.items) {
    if (element == item) found = true;
    else items.push_back(element);
  }
  if (!found) items.push_back(item);
  return newList(std::move(items));
}

// The map is copied before the write because the argument may be shared with other values.
TovikValue put(const Args& a, const std::string& name) {
  auto copy = std::make_shared<TovikMap>(args::mapRule(a, name));
  copy->set(args::at(a, 1), args::at(a, 2));
  return TovikValue(copy);
}

TovikValue removeKey(const Args& a, const std::string& name) {
  auto copy = std::make_shared<TovikMap>(args::mapRule(a, name));
  copy->erase(args::at(a, 1));
  return TovikValue(copy);
}

// An argument that is not a map gives an empty list; the type is checked here instead of through
// args::mapRule.
TovikValue keys(const Args& a, const std::string&) {
  const TovikValue& map = args::at(a, 0);
  std::vector<TovikValue> items;
  if (map.isMap())
    for (const auto& [key, value] : map.asMap()->entries()) items.push_back(key);
  return newList(std::move(items));
}

TovikValue values(const Args& a, const std::string&) {
  const TovikValue& map = args::at(a, 0);
  std::vector<TovikValue> items;
  if (map.isMap())
    for (const auto& [key, value] : map.asMap()->entries()) items.push_back(value);
  return newList(std::move(items));
}

// A positive count takes from the front and a negative one from the end, so -2 on [1, 2, 3] gives
// [2, 3]. Counts beyond the size give the whole list. A wrong type gives an empty list, but an
// infinite or NaN count throws.
TovikValue take(const Args& a, const std::string&) {
  const TovikValue& list = args::at(a, 0);
  const TovikValue& count = args::at(a, 1);
  if (!list.isList() || !count.isNumber()) return newList();
  if (count.isReal() && !std::isfinite(count.asReal()))
    throw std::runtime_error("Unsupported operation: Infinity or NaN toInt");
  std::int64_t n = count.isInt() ? count.asInt() : tovikTruncateToInt(count.asReal());
  const auto& items = list.asList()->items;
  auto size = static_cast<std::int64_t>(items.size());
  if (n == 0) return newList();
  if (n > 0) {
    std::int64_t k = std::min(n, size);
    return newList(std::vector<TovikValue>(items.begin(), items.begin() + k));
  }
  // The smallest 64-bit integer has no positive counterpart, so it is handled before -n is
  // evaluated.
  std::int64_t k = n == INT64_MIN ? size : std::min(-n, size);
  return newList(std::vector<TovikValue>(items.end() - k, items.end()));
}

// Keeps the first of equal elements and the order of the rest. This depends on TovikValueHash
// giving equal values equal hashes.
TovikValue unique(const Args& a, const std::string& name) {
  const TovikList& list = args::listRule(a, name);
  std::unordered_set<TovikValue, TovikValueHash> seen;
  std::vector<TovikValue> items;
  for (const auto& element : list.items)
    if (seen.insert(element).second) items.push_back(element);
  return newList(std::move(items));
}

// Elements and separator are joined by their text forms, with the separator only between elements.
// An empty list gives an empty text.
TovikValue join(const Args& a, const std::string& name) {
  const TovikList& list = args::listRule(a, name);
  std::string separator = args::passed(a, 1) ? tovikTextForm(args::at(a, 1)) : std::string();
  std::string out;
  bool first = true;
  for (const auto& element : list.items) {
    if (!first) out += separator;
    first = false;
    appendTovikTextForm(out, element);
    // Checked after each element instead of once at the end, so the length is tested while the
    // text is still growing.
    ensureTovikTextFits(out.size(), "join");
  }
  return out;
}

// Splits by code point, not by byte or by visible character: a letter followed by a combining
// accent gives two entries. Other values are split by their text form.
TovikValue chars(const Args& a, const std::string&) {
  const TovikValue& value = args::at(a, 0);
  std::vector<TovikValue> items;
  if (value.isNone()) return newList();
  std::string text = tovikTextForm(value);
  std::size_t offset = 0;
  while (offset < text.size()) {
    std::size_t start = offset;
    // Moves offset past one code point; the slice from start to the new offset is that code
    // point's bytes, and the loop ends only because offset advances.
    base::decodeCodePoint(text, offset);
    items.emplace_back(text.substr(start, offset - start));
  }
  return newList(std::move(items));
}

// Splits the text form at whitespace. Runs of whitespace, also at the start or end, produce no
// empty words.
TovikValue words(const Args& a, const std::string&) {
  const TovikValue& value = args::at(a, 0);
  std::vector<TovikValue> items;
  if (value.isNone()) return newList();
  std::string text = tovikTextForm(value);
  std::string word;
  std::size_t offset = 0;
  while (offset < text.size()) {
    std::size_t start = offset;
    char32_t c = base::decodeCodePoint(text, offset);
    if (tovikIsWhitespace(c)) {
      if (!word.empty()) items.emplace_back(std::move(word));
      // A moved-from string has an unspecified value, so it must be cleared before the next word
      // is collected in it.
      word.clear();
    } else {
      word.append(text, start, offset - start);
    }
  }
  // Text that does not end in whitespace leaves its last word pending here.
  if (!word.empty()) items.emplace_back(std::move(word));
  return newList(std::move(items));
}

// Finds the first equal element in a list, or the first occurrence of the value's text form in a
// text. A failed search, a none value searched for in a text and an unsupported collection all
// give -1.
TovikValue indexOf(const Args& a, const std::string&) {
  const TovikValue& collection = args::at(a, 0);
  const TovikValue& value = args::at(a, 1);
  if (collection.isList()) {
    const auto& items = collection.asList()->items;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i] == value) return static_cast<std::int64_t>(i);
    return std::int64_t{-1};
  }
  if (collection.isText()) {
    if (value.isNone()) return std::int64_t{-1};
    const std::string& text = collection.asText();
    std::size_t found = text.find(tovikTextForm(value));
    if (found == std::string::npos) return std::int64_t{-1};
    // The search works on UTF-8 bytes but the result counts UTF-16 units: behind one ASCII letter
    // and a four-byte emoji, byte offset 5 becomes index 3.
    return static_cast<std::int64_t>(base::utf16IndexOfByte(text, found));
  }
  return std::int64_t{-1};
}

// Walks down the path, then copies each level on the way back up, in a loop: a path can have
// as many segments as a document's text allows.
TovikValue writeIn(const TovikValue& target, const std::vector<std::string>& path, const TovikValue& value) {
  std::vector<TovikValue> levels;
  levels.reserve(path.size());
  TovikValue node = target;
  TovikValue written = value;
  for (const std::string& key : path) {
    if (node.isList()) {
      auto index = tovikReadInteger(key);
      const auto& items = node.asList()->items;
      // An index outside the list leaves that level as it is.
      if (!index || *index < 0 || static_cast<std::size_t>(*index) >= items.size()) {
        // The list was not pushed onto levels, so it becomes the result for its own level and the
        // new value is dropped. Writing 9 at "a.5" into {a: [1]} rebuilds the outer map around the
        // same [1].
        written = node;
        break;
      }
      levels.push_back(node);
      node = items[static_cast<std::size_t>(*index)];
    } else {
      levels.push_back(node);
      // A missing key or a plain value in the middle of the path counts as none from here on, and
      // the way back up puts a new map in its place. Writing 1 at "a.b" into an empty map gives
      // {a: {b: 1}}.
      node = node.isMap() ? node.asMap()->get(TovikValue(key)) : TovikValue();
    }
  }
  for (std::size_t depth = levels.size(); depth-- > 0;) {
    const TovikValue& level = levels[depth];
    if (level.isList()) {
      auto copy = std::make_shared<TovikList>(level.asList()->items);
      // Dereferencing without a check holds because a list enters levels only after this same
      // segment was read and found in range.
      copy->items[static_cast<std::size_t>(*tovikReadInteger(path[depth]))] = std::move(written);
      written = TovikValue(copy);
    } else {
      auto copy = level.isMap() ? std::make_shared<TovikMap>(*level.asMap()) : std::make_shared<TovikMap>();
      copy->set(TovikValue(path[depth]), std::move(written));
      written = TovikValue(copy);
    }
  }
  return written;
}

// Accepts the path as a list, whose elements are turned into text, or as a text split at dots. The
// split keeps empty segments, so "a..b" has three. With an empty list or another type as path, the
// target is returned unchanged.
TovikValue setIn(const Args& a, const std::string&) {
  const TovikValue& target = args::at(a, 0);
  const TovikValue& pathArg = args::at(a, 1);
  std::vector<std::string> path;
  if (pathArg.isList()) {
    for (const auto& element : pathArg.asList()->items) path.push_back(tovikTextForm(element));
  } else if (pathArg.isText()) {
    const std::string& text = pathArg.asText();
    std::size_t start = 0;
    while (true) {
      std::size_t dot = text.find('.', start);
      path.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
  }
  if (path.empty()) return target;
  return writeIn(target, path, args::at(a, 2));
}

// The element must already be known to be a map; callers test isMap first and rely on
// short-circuit evaluation.
TovikValue entryOf(const TovikValue& element, const TovikValue& key) {
  return element.asMap()->get(key);
}

TovikValue hasWhere(const Args& a, const std::string& name) {
  const TovikList& list = args::listRule(a, name);
  const TovikValue& key = args::at(a, 1);
  const TovikValue& value = args::at(a, 2);
  for (const auto& element : list.items)
    if (element.isMap() && entryOf(element, key) == value) return true;
  return false;
}

// Elements that are not maps cannot match, so they are kept.
TovikValue removeWhere(const Args& a, const std::string& name) {
  const TovikList& list = args::listRule(a, name);
  const TovikValue& key = args::at(a, 1);
  const TovikValue& value = args::at(a, 2);
  std::vector<TovikValue> items;
  for (const auto& element : list.items)
    if (!(element.isMap() && entryOf(element, key) == value)) items.push_back(element);
  return newList(std::move(items));
}

// Compares by one entry instead of the whole item. With key "id", toggling {id: 1, n: "b"} removes
// an existing {id: 1, n: "a"} and does not put the new item in its place; only when nothing
// matches is the item appended.
TovikValue toggleWhere(const Args& a, const std::string& name) {
  const TovikList& list = args::listRule(a, name);
  const TovikValue& item = args::at(a, 1);
  const TovikValue& key = args::at(a, 2);
  // An item that is not a map is compared as the default value.
  TovikValue v = item.isMap() ? entryOf(item, key) : TovikValue();
  std::vector<TovikValue> items;
  bool found = false;
  for (const auto& element : list.items) {
    if (element.isMap() && entryOf(element, key) == v) found = true;
    else items.push_back(element);
  }
  if (!found) items.push_back(item);
  return newList(std::move(items));
}

}  // namespace

void registerCollectionFunctions() {
  using T = TovikArgType;
  auto reg = [](const char* name, const char* cls, TovikFnSignature s, TovikBuiltinFunction::Body body) {
    TovikExpressionContext::registerFunction(std::make_shared<const TovikBuiltinFunction>(name, cls, std::move(s), body));
  };
  reg("listOf", "ListOfFunction", makeSignature(0, std::nullopt, {"value"}, {T::any}, {}, true), listOf);
  reg("range", "RangeFunction", makeSignature(1, 3, {"a", "b", "step"}, {T::number, T::number, T::number}), range);
  reg("mapOf", "MapOfFunction", makeSignature(0, std::nullopt, {"key", "value"}, {T::any}, {}, true), mapOf);
  reg("add", "AddFunction", makeSignature(2, 2, {"list", "item"}, {T::list}), add);
  reg("remove", "RemoveFunction", makeSignature(2, 2, {"list", "item"}, {T::list}), remove);
  reg("toggle", "ToggleFunction", makeSignature(2, 2, {"list", "item"}, {T::list}), toggle);
  reg("put", "PutFunction", makeSignature(3, 3, {"map", "key", "value"}, {T::map}), put);
  reg("removeKey", "RemoveKeyFunction", makeSignature(2, 2, {"map", "key"}, {T::map}), removeKey);
  reg("keys", "KeysFunction", makeSignature(1, 1, {"map"}, {T::map}), keys);
  reg("values", "ValuesFunction", makeSignature(1, 1, {"map"}, {T::map}), values);
  reg("take", "TakeFunction", makeSignature(2, 2, {"list", "n"}, {T::list, T::number}), take);
  reg("unique", "UniqueFunction", makeSignature(1, 1, {"list"}, {T::list}), unique);
  reg("join", "JoinFunction", makeSignature(2, 2, {"list", "separator"}, {T::list, T::string}), join);
  reg("chars", "CharsFunction", makeSignature(1, 1, {"text"}, {T::string}), chars);
  reg("words", "WordsFunction", makeSignature(1, 1, {"text"}, {T::string}), words);
  reg("indexOf", "IndexOfFunction", makeSignature(2, 2, {"collection", "value"}, {T::any}), indexOf);
  reg("setIn", "SetInFunction", makeSignature(3, 3, {"target", "path", "value"}, {T::any}), setIn);
  reg("hasWhere", "HasWhereFunction", makeSignature(3, 3, {"list", "key", "value"}, {T::list}), hasWhere);
  reg("removeWhere", "RemoveWhereFunction", makeSignature(3, 3, {"list", "key", "value"}, {T::list}), removeWhere);
  // Takes the item before the key, while hasWhere and removeWhere take the key second; the body
  // reads by position, so these orders must not be mixed up.
  reg("toggleWhere", "ToggleWhereFunction", makeSignature(3, 3, {"list", "item", "key"}, {T::list, T::map, T::string}),
      toggleWhere);
}

}  // namespace tovik::language
