/*
 * Implements the text functions of the expression language, along with print, the plural and
 * option choosers, and the case and slug helpers that other code can call directly. Text is held
 * as UTF-8, but lengths and positions that scripts see are counted in UTF-16 units, so substring,
 * length and padding convert through the base helpers. asString and asInt read the arguments: a
 * missing one silently makes the function return none, and a wrong type is reported as well.
 * replace and the padding functions check the size of their result before building it.
 * tovikTextFunctions returns the finished function objects and leaves registering them to its
 * caller.
 */
#include "language/functions/text_functions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <cstdio>
#include <optional>

#include <unicode/ustring.h>

#include "base/text/utf8.h"
#include "language/functions/function_args.h"
#include "language/functions/tovik_builtin_function.h"
#include "language/values/tovik_text_limit.h"
#include "language/values/tovik_text_reading.h"

namespace tovik::language {

namespace {

using Args = TovikMap;

// Text argument: a text as is; none silently when absent or none; else reported.
std::optional<std::string> asString(const Args& a, int position, const std::string& name) {
  const TovikValue& value = args::at(a, position);
  if (value.isText()) return value.asText();
  if (!value.isNone())
    args::report(name, "argument " + std::to_string(position + 1) + " must be text, got " + tovikTypeName(value) +
                           " — returned nothing");
  return std::nullopt;
}

// The result always holds a value, because input that is not finite throws; callers therefore
// dereference it without a test.
std::optional<std::int64_t> truncateFinite(double d) {
  if (!std::isfinite(d)) throw std::runtime_error("Unsupported operation: Infinity or NaN toInt");
  return tovikTruncateToInt(d);
}

// Accepts reals by truncation. None, given or missing, comes back empty without a report.
std::optional<std::int64_t> asInt(const Args& a, int position, const std::string& name) {
  const TovikValue& value = args::at(a, position);
  if (value.isInt()) return value.asInt();
  if (value.isReal()) return truncateFinite(value.asReal());
  if (!value.isNone())
    args::report(name, "argument " + std::to_string(position + 1) + " must be a number, got " +
                           tovikTypeName(value) + " — returned nothing");
  return std::nullopt;
}

std::string caseMap(const std::string& text, bool upper) {
  bool ascii = true;
  // Every byte of a non-ASCII character in UTF-8 is 0x80 or above, so one pass over the bytes
  // decides whether the simple mapping will do.
  for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    // ASCII letters map within ASCII under the Unicode rules.
    std::string out = text;
    for (char& c : out) {
      if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return out;
  }
  std::u16string source = base::toUtf16(text);
  if (source.empty()) return {};
  // Case mapping can lengthen text: ß becomes SS, and a few characters grow to three units. The
  // buffer allows for three per source unit, and ICU returns the length really used.
  std::u16string out(source.size() * 3 + 4, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  auto* src = reinterpret_cast<const UChar*>(source.data());
  auto* dst = reinterpret_cast<UChar*>(out.data());
  int32_t length = upper ? u_strToUpper(dst, static_cast<int32_t>(out.size()), src,
                                        static_cast<int32_t>(source.size()), "", &status)
                         : u_strToLower(dst, static_cast<int32_t>(out.size()), src,
                                        static_cast<int32_t>(source.size()), "", &status);
  // If ICU fails, the text is returned with its case unchanged.
  if (U_FAILURE(status)) return text;
  out.resize(static_cast<std::size_t>(length));
  return base::fromUtf16(out);
}

// Writes the positional arguments on one line with a space between them. The line is built first
// and written with one call, then flushed so that it appears at once.
TovikValue print(const Args& a, const std::string&) {
  std::string line;
  int count = args::positionalCount(a);
  for (int i = 0; i < count; ++i) {
    if (i) line += ' ';
    appendTovikTextForm(line, args::at(a, i));
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
  return {};
}

// Chooses one of several named forms by a count. The forms are named arguments, found in the same
// map under text keys such as one, few, many and other.
TovikValue plural(const Args& a, const std::string&) {
  if (!args::passed(a, 0)) return {};
  const TovikValue& countArg = args::at(a, 0);
  std::int64_t count = 0;
  if (countArg.isInt()) {
    count = countArg.asInt();
  } else if (countArg.isReal()) {
    count = *truncateFinite(countArg.asReal());
  } else if (countArg.isText()) {
    // Text that does not read as an integer counts as 0 and so takes the zero form if there is
    // one.
    count = tovikReadInteger(countArg.asText()).value_or(0);
  } else {
    return {};
  }
  auto named = [&](const char* key) { return a.find(TovikValue(key)); };
  // An exact zero or two form takes precedence over the categories. Without it, 0 falls through to
  // many and 2 to few.
  if (count == 0)
    if (const TovikValue* zero = named("zero")) return *zero;
  if (count == 2)
    if (const TovikValue* two = named("two")) return *two;
  // The magnitude is computed unsigned, since the smallest 64-bit integer cannot be negated as a
  // signed one.
  std::uint64_t n = count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
  std::uint64_t d = n % 10, h = n % 100;
  const char* category = "other";
  // The last digit decides, except for 11 to 14: 1 and 21 are one, 2 and 22 are few, and 5, 11, 12
  // and 111 are many.
  if (d == 1 && h != 11) category = "one";
  else if (d >= 2 && d <= 4 && !(h >= 12 && h <= 14)) category = "few";
  else if (d == 0 || (d >= 5 && d <= 9) || (h >= 11 && h <= 14)) category = "many";
  // A form that is missing or none gives way to other, and without that the result is none.
  if (const TovikValue* form = named(category); form && !form->isNone()) return *form;
  if (const TovikValue* other = named("other")) return *other;
  return {};
}

TovikValue pick(const Args& a, const std::string&) {
  const TovikValue& indexArg = args::at(a, 0);
  std::optional<std::int64_t> index;
  if (indexArg.isInt()) index = indexArg.asInt();
  else if (indexArg.isReal()) index = truncateFinite(indexArg.asReal());
  else if (indexArg.isText()) index = tovikReadInteger(indexArg.asText());
  // The upper limit keeps index + 1 within an int for the cast below.
  if (!index || *index < 0 || *index > 1000000000) return {};
  // The options start at position 1, behind the index, so index 0 picks the first. An index past
  // the last option gives none.
  return args::at(a, static_cast<int>(*index + 1));
}


TovikValue lowerCase(const Args& a, const std::string& name) {
  auto s = asString(a, 0, name);
  if (!s) return {};
  return caseMap(*s, false);
}

TovikValue upperCase(const Args& a, const std::string& name) {
  auto s = asString(a, 0, name);
  if (!s) return {};
  return caseMap(*s, true);
}

TovikValue startsWith(const Args& a, const std::string& name) {
  auto s = asString(a, 0, name);
  // Both arguments are read before the test, so each wrong type gets its own report.
  auto prefix = asString(a, 1, name);
  if (!s || !prefix) return {};
  return s->compare(0, prefix->size(), *prefix) == 0 && s->size() >= prefix->size();
}

TovikValue endsWith(const Args& a, const std::string& name) {
  auto s = asString(a, 0, name);
  auto suffix = asString(a, 1, name);
  if (!s || !suffix) return {};
  // The size test has to come first: with a suffix longer than the text the subtraction would wrap
  // around and compare would throw.
  return s->size() >= suffix->size() && s->compare(s->size() - suffix->size(), suffix->size(), *suffix) == 0;
}

// The meaning follows the collection: a substring in text, an equal element in a list, a key (not
// a value) in a map. Anything else gives false without a report.
TovikValue contains(const Args& a, const std::string&) {
  const TovikValue& collection = args::at(a, 0);
  const TovikValue& item = args::at(a, 1);
  if (collection.isText()) {
    if (item.isNone()) return false;
    // The item is turned into text first, so the number 1 is found in "a1b".
    return collection.asText().find(tovikTextForm(item)) != std::string::npos;
  }
  if (collection.isList()) {
    for (const auto& element : collection.asList()->items)
      if (element == item) return true;
    return false;
  }
  if (collection.isMap()) return collection.asMap()->contains(item);
  return false;
}

// Positions out of range are reported and clamped, not refused: for "hello" with 2 and 9 the end
// becomes 5 and the result is "llo".
TovikValue substring(const Args& a, const std::string& name) {
  auto s = asString(a, 0, name);
  auto start = asInt(a, 1, name);
  if (!s || !start) return {};
  auto length = static_cast<std::int64_t>(base::utf16Length(*s));
  std::int64_t from = *start;
  if (from < 0 || from > length) {
    args::report(name, "start " + std::to_string(from) + " is outside \"" + *s + "\" (0.." + std::to_string(length) +
                           ") — clamped");
    from = std::clamp<std::int64_t>(from, 0, length);
  }
  std::int64_t to = length;
  // A missing end means the end of the text, but an end given as none makes the whole result none.
  if (args::passed(a, 2)) {
    auto end = asInt(a, 2, name);
    if (!end) return {};
    to = *end;
    if (to < from || to > length) {
      args::report(name, "end " + std::to_string(to) + " is outside " + std::to_string(from) + ".." +
                             std::to_string(length) + " — clamped");
      // The end is clamped against the start already corrected above, so it cannot fall before it.
      to = std::clamp<std::int64_t>(to, from, length);
    }
  }
  return base::utf16Substring(*s, static_cast<std::size_t>(from), static_cast<std::size_t>(to));
}

TovikValue trim(const Args& a, const std::string& name) {
  auto s = asString(a, 0, name);
  if (!s) return {};
  return std::string(tovikTrim(*s));
}

// Counts list items, map entries or UTF-16 units, so a character outside the basic plane counts as
// 2. None has length 0, and other types are reported.
TovikValue length(const Args& a, const std::string& name) {
  const TovikValue& value = args::at(a, 0);
  if (value.isList()) return static_cast<std::int64_t>(value.asList()->items.size());
  if (value.isMap()) return static_cast<std::int64_t>(value.asMap()->size());
  if (value.isNone()) return std::int64_t{0};
  if (value.isText()) return static_cast<std::int64_t>(base::utf16Length(value.asText()));
  args::report(name, "argument 1 must be text, got " + tovikTypeName(value) + " — returned nothing");
  return {};
}

TovikValue replace(const Args& a, const std::string& name) {
  auto s = asString(a, 0, name);
  auto from = asString(a, 1, name);
  auto to = asString(a, 2, name);
  if (!s || !from || !to) return {};
  // An empty search text matches around every unit: "ab" with "-" becomes "-a-b-". It needs a
  // branch of its own because the search loop below would never move forward.
  if (from->empty()) {
    std::u16string units = base::toUtf16(*s);
    // One copy of `to` around every unit: known before any of it is built.
    ensureTovikTextFits(s->size() + (units.size() + 1) * to->size(), "replace");
    std::u16string pad = base::toUtf16(*to);
    std::u16string out = pad;
    for (char16_t unit : units) {
      out += unit;
      out += pad;
    }
    return base::fromUtf16(out);
  }
  std::string out;
  std::size_t position = 0;
  while (true) {
    std::size_t found = s->find(*from, position);
    if (found == std::string::npos) break;
    out.append(*s, position, found - position);
    // Checked before each insertion, so a growing result is stopped before the replacement is
    // appended.
    ensureTovikTextFits(out.size() + to->size(), "replace");
    out += *to;
    // The search goes on behind the match in the source, so inserted text is not searched again:
    // replacing "aa" by "b" in "aaa" gives "ba".
    position = found + from->size();
  }
  out.append(*s, position, std::string::npos);
  return out;
}

TovikValue slugify(const Args& a, const std::string& name) {
  auto s = asString(a, 0, name);
  if (!s) return {};
  std::string slug = tovikSlugify(*s);
  const TovikValue& maxLength = args::at(a, 1);
  if (maxLength.isNumber()) {
    std::int64_t n = maxLength.isInt() ? maxLength.asInt() : *truncateFinite(maxLength.asReal());
    // A limit of 0 or less means no limit. Cutting by bytes cannot split a character, because a
    // slug holds only a-z, 0-9 and dashes.
    if (n > 0 && static_cast<std::size_t>(n) < slug.size()) {
      // The cut may end right behind a dash, which is then removed: hello-world cut to 6 is
      // "hello-" and becomes "hello".
      slug.resize(static_cast<std::size_t>(n));
      while (!slug.empty() && slug.back() == '-') slug.pop_back();
    }
  }
  return slug;
}

TovikValue split(const Args& a, const std::string& name) {
  auto s = asString(a, 0, name);
  auto separator = asString(a, 1, name);
  if (!s || !separator) return {};
  auto list = std::make_shared<TovikList>();
  if (separator->empty()) {
    // An empty separator gives one item per UTF-16 unit, and so an empty list for empty text.
    for (char16_t unit : base::toUtf16(*s)) list->items.emplace_back(base::fromUtf16(std::u16string(1, unit)));
    return TovikValue(list);
  }
  std::size_t position = 0;
  while (true) {
    std::size_t found = s->find(*separator, position);
    if (found == std::string::npos) break;
    list->items.emplace_back(s->substr(position, found - position));
    position = found + separator->size();
  }
  // The rest after the last separator is always added, even when empty: "a,b," gives "a", "b" and
  // "", and text without a separator gives one item.
  list->items.emplace_back(s->substr(position));
  return TovikValue(list);
}

// Adds one whole copy of the padding for each missing unit. With a padding longer than one unit
// the result exceeds the width: "x" at width 5 with "ab" gets four copies and ends 9 units long.
TovikValue pad(const Args& a, const std::string& name, bool left) {
  auto s = asString(a, 0, name);
  auto width = asInt(a, 1, name);
  if (!s || !width) return {};
  std::string padding = " ";
  // A padding that is given but is not text makes the result none; the space stands in only when
  // the argument is absent.
  if (args::passed(a, 2)) {
    auto given = asString(a, 2, name);
    if (!given) return {};
    padding = *given;
  }
  auto length = static_cast<std::int64_t>(base::utf16Length(*s));
  if (*width <= length) return *s;
  std::int64_t times = *width - length;
  // Checked before the product, which an absurd width would overflow.
  if (times > static_cast<std::int64_t>(kTovikMaxTextLength / std::max<std::size_t>(padding.size(), 1)))
    ensureTovikTextFits(kTovikMaxTextLength + 1, "padding");
  // The size is checked in bytes, padding and text together, before any memory is reserved.
  ensureTovikTextFits(static_cast<std::size_t>(times) * padding.size() + s->size(), "padding");
  std::string repeated;
  repeated.reserve(static_cast<std::size_t>(times) * padding.size());
  for (std::int64_t i = 0; i < times; ++i) repeated += padding;
  return left ? repeated + *s : *s + repeated;
}

TovikValue padLeft(const Args& a, const std::string& name) { return pad(a, name, true); }
TovikValue padRight(const Args& a, const std::string& name) { return pad(a, name, false); }

// None counts as empty. A value without a length, such as a number, is reported and counts as not
// empty.
TovikValue isEmpty(const Args& a, const std::string& name) {
  const TovikValue& value = args::at(a, 0);
  if (value.isNone()) return true;
  if (value.isText()) return value.asText().empty();
  if (value.isList()) return value.asList()->items.empty();
  if (value.isMap()) return value.asMap()->empty();
  args::report(name, tovikTypeName(value) + " has no length — read as not empty");
  return false;
}

// Unlike makeSignature it leaves the callback positions alone, since none of the functions here
// takes a callback.
TovikFnSignature sig(int minArgs, std::optional<int> maxArgs, std::vector<std::string> names,
                     std::vector<TovikArgType> types, bool variadic = false) {
  TovikFnSignature s;
  s.minArgs = minArgs;
  s.maxArgs = maxArgs;
  s.argNames = std::move(names);
  s.argTypes = std::move(types);
  s.variadic = variadic;
  return s;
}

// Has entries for lower-case letters only, so the text must be lower-cased first. Null means no
// entry, which the slug code treats as a separator, while an empty result drops the letter without
// a break: "объект" becomes "obekt".
const char* transliterate(char16_t unit) {
  switch (unit) {
    case u'а': return "a"; case u'б': return "b"; case u'в': return "v"; case u'г': return "g";
    case u'д': return "d"; case u'е': return "e"; case u'ё': return "e"; case u'ж': return "zh";
    case u'з': return "z"; case u'и': return "i"; case u'й': return "y"; case u'к': return "k";
    case u'л': return "l"; case u'м': return "m"; case u'н': return "n"; case u'о': return "o";
    case u'п': return "p"; case u'р': return "r"; case u'с': return "s"; case u'т': return "t";
    case u'у': return "u"; case u'ф': return "f"; case u'х': return "h"; case u'ц': return "ts";
    case u'ч': return "ch"; case u'ш': return "sh"; case u'щ': return "sch"; case u'ъ': return "";
    case u'ы': return "y"; case u'ь': return ""; case u'э': return "e"; case u'ю': return "yu";
    case u'я': return "ya"; case u'і': return "i"; case u'ї': return "yi"; case u'є': return "ye";
    case u'ґ': return "g"; case u'ў': return "u";
    default: return nullptr;
  }
}

}  // namespace

std::string tovikLowerCase(const std::string& text) { return caseMap(text, false); }
std::string tovikUpperCase(const std::string& text) { return caseMap(text, true); }

std::string tovikSlugify(const std::string& text) {
  std::u16string units = base::toUtf16(caseMap(text, false));
  // Transliterate, then fold every run outside [a-z0-9] into one dash.
  std::string slug;
  bool pendingDash = false;
  auto emit = [&](char c) {
    bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!keep) {
      pendingDash = true;
      return;
    }
    // The dash is written only when a kept character follows and something precedes it, so a slug
    // has no leading, trailing or doubled dashes: "Привет, мир!" becomes "privet-mir".
    if (pendingDash && !slug.empty()) slug += '-';
    pendingDash = false;
    slug += c;
  };
  for (char16_t unit : units) {
    if (const char* latin = transliterate(unit)) {
      for (const char* p = latin; *p; ++p) emit(*p);
    } else if (unit < 0x80) {
      emit(static_cast<char>(unit));
    } else {
      // Other non-ASCII characters, accented Latin letters included, separate words: "café 1"
      // becomes "caf-1".
      pendingDash = true;
    }
  }
  return slug;
}

std::vector<std::shared_ptr<const TovikExpressionFunction>> tovikTextFunctions() {
  using T = TovikArgType;
  auto make = [](const char* name, const char* cls, TovikFnSignature s, TovikBuiltinFunction::Body body) {
    return std::make_shared<const TovikBuiltinFunction>(name, cls, std::move(s), body);
  };
  // The names and argument limits here are what scripts see, and the bodies rely on the argument
  // order. Where fewer types than names are listed, as for contains and pick, the later arguments
  // have no declared type.
  return {
      make("print", "_PrintFunction", sig(1, 1, {"value"}, {T::any}), print),
      make("plural", "_PluralFunction", sig(1, 1, {"count"}, {T::number}), plural),
      make("pick", "_PickFunction", sig(2, std::nullopt, {"index", "option"}, {T::number}, true), pick),
      make("lowerCase", "_LowerCaseFunction", sig(1, 1, {"s"}, {T::string}), lowerCase),
      make("upperCase", "_UpperCaseFunction", sig(1, 1, {"s"}, {T::string}), upperCase),
      make("startsWith", "_StartsWithFunction", sig(2, 2, {"s", "prefix"}, {T::string, T::string}), startsWith),
      make("endsWith", "_EndsWithFunction", sig(2, 2, {"s", "suffix"}, {T::string, T::string}), endsWith),
      make("contains", "_ContainsFunction", sig(2, 2, {"collection", "item"}, {T::any}), contains),
      make("substring", "_SubstringFunction", sig(2, 3, {"s", "start", "end"}, {T::string, T::number, T::number}),
           substring),
      make("trim", "_TrimFunction", sig(1, 1, {"s"}, {T::string}), trim),
      make("length", "_LengthFunction", sig(1, 1, {"value"}, {T::any}), length),
      make("replace", "_ReplaceFunction", sig(3, 3, {"s", "from", "to"}, {T::string, T::string, T::string}), replace),
      make("slugify", "_SlugifyFunction", sig(1, 2, {"s", "maxLength"}, {T::string, T::number}), slugify),
      make("split", "_SplitFunction", sig(2, 2, {"s", "separator"}, {T::string, T::string}), split),
      make("padLeft", "_PadLeftFunction", sig(2, 3, {"s", "width", "pad"}, {T::string, T::number, T::string}), padLeft),
      make("padRight", "_PadRightFunction", sig(2, 3, {"s", "width", "pad"}, {T::string, T::number, T::string}),
           padRight),
      make("isEmpty", "_IsEmptyFunction", sig(1, 1, {"value"}, {T::any}), isEmpty),
  };
}

}  // namespace tovik::language
