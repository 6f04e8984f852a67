/*
 * Keeps one fixed table that pairs a function's implementing class name with its markdown
 * description, and answers two questions from it: the text for one key, and the list of keys. Both
 * answers are views of string literals, so callers can hold them for the whole run without
 * copying. The schema code asks with the class name a function object reports, prints the text
 * below the signature and also searches it, so wording in the table affects what a search finds.
 */
#include "agent_tools/tools/schema/function_docs.h"

#include <utility>

namespace tovik::agent_tools {

namespace {

using DocRow = std::pair<std::string_view, std::string_view>;

// The table is a function-local static: it is built on the first call, C++ guarantees that
// concurrent first calls build it once, and being const it does not change afterwards. Building it
// on demand also means that code running during static initialisation can use it without depending
// on the order in which source files are initialised. A vector of pairs keeps the written order,
// which functionDocKeys hands on. The rows stand in ascending order of their keys, but the lookup
// does not depend on that.
const std::vector<DocRow>& functionDocRows() {
  // A key must equal the class name to the letter, not the name used in expressions:
  // "FilterFunction" finds a row, "filter" does not, and the row for `action` is keyed
  // "TovikHostActionFunction". Neighbouring literals are joined with nothing between them, so a
  // fragment that ends mid-sentence needs its own trailing space. "\n\n" starts a new markdown
  // paragraph, used mostly to set an example apart. Since searches read this text too, the term
  // "index" also finds `all` and `map`, whose texts mention the index parameter.
  static const std::vector<DocRow> rows{
      {"AbsFunction", "`abs(x)` — distance from zero, sign dropped."},
      {"AccumulateFunction",
       "`accumulate(list)` — running totals: item i is the sum of the numbers before it, so the first is 0.\n\n"
       "`accumulate([3, 4, 5])` → `[0, 3, 7]`. Non-numbers add nothing."},
      {"AddDaysFunction",
       "`addDays(ts, n)` — the timestamp `n` calendar days later (negative goes back), same local time of day."},
      {"AddFunction", "`add(list, item)` — new list with [item] appended."},
      {"AllFunction",
       "`all(list, (item){…})` — `true` when the test holds for every item (an empty list gives `true`).\n\n"
       "The callback may take the index as a second parameter: `(item, i){…}`."},
      {"AnyFunction",
       "`any(list, (item){…})` — `true` when the test holds for at least one item.\n\n"
       "`any(tasks, (t){t.done})`"},
      {"Atan2Function", "`atan2(y, x)` — the angle of the point (x, y) in radians, from −π to π."},
      {"AvgFunction", "`avg(list)` — the mean of the numbers in the list, or `null` when there are none."},
      {"BoolFunction", "`bool(x)` — `x` as `true`/`false` (\"true\"/\"false\" texts and flags), or `null`."},
      {"CeilFunction", "`ceil(x)` — the smallest whole number not below `x`."},
      {"CharsFunction", "`chars(text)` — the characters of the text as a list of one-character texts."},
      {"ClampFunction", "`clamp(x, lo, hi)` — `x` held between `lo` and `hi`."},
      {"CompactFunction",
       "`compact(x, digits)` — a short form of a number: `compact(12500)` → `12.5k`, `1.2M`, `3B`; `digits` "
       "(default 1) after the point."},
      {"CosFunction", "`cos(x)` — cosine of `x` radians."},
      {"CountFunction", "`count(list)` — the number of items (0 for anything that is not a list)."},
      {"DateKeyFunction",
       "`dateKey(ts)` — the local day of a timestamp as `yyyy-MM-dd`, the key `series` groups by."},
      {"DaysBetweenFunction",
       "`daysBetween(a, b)` — whole calendar days from `a` to `b` (negative when `b` is earlier)."},
      {"DoubleFunction", "`double(x)` — `x` as a real number, or `null` when it is not a number."},
      {"FadeFunction",
       "`fade(color, alpha)` — the colour with its alpha set from `alpha` (0…1): `fade($theme.primary, 0.5)`."},
      {"FilterFunction",
       "`filter(list, (item){…})` — the items for which the test holds, in order. `where` is the same function.\n\n"
       "`filter(orders, (o){o.total > 100})`"},
      {"FirstFunction", "`first(list)` — the first element, or `null`."},
      {"FloorFunction", "`floor(x)` — the largest whole number not above `x`."},
      {"FormatDateFunction",
       "`formatDate(ts, pattern)` — a timestamp as text in local time. Pattern letters: `yyyy` `yy` `MM` `M` `dd` "
       "`d` `HH` `H` `mm` `ss`; anything else is copied.\n\n`formatDate(now(), \"dd.MM.yyyy HH:mm\")`"},
      {"GroupByFunction",
       "`groupBy(list, (item){…})` — a map from each key the callback gives to the list of items with that key."},
      {"HasWhereFunction",
       "`hasWhere(list, key, value)` — `true` when some map in the list has `value` under `key`."},
      {"IndexOfFunction",
       "`indexOf(collection, value)` — the position of the first match in a list (or of a part in a text), -1 "
       "when absent."},
      {"IntFunction", "`int(x)` — `x` as a whole number (texts are read, reals cut toward zero), or `null`."},
      {"JoinFunction", "`join(list, separator)` — the items as text, joined by the separator."},
      {"JsonDecodeFunction", "`jsonDecode(s)` — the value a JSON text describes, or `null` when it is not JSON."},
      {"JsonEncodeFunction", "`jsonEncode(value)` — the value written as compact JSON text."},
      {"KeysFunction", "`keys(map)` — the keys of a map, in order."},
      {"LastFunction", "`last(list)` — the last element, or `null`."},
      {"LerpFunction",
       "`lerp(a, b, t)` — the value a fraction `t` of the way from `a` to `b`; with colours, the mix of the two.\n\n"
       "Animations drive `t`: `Animated value:@t` … `opacity:{lerp(0, 1, t)}`."},
      {"ListOfFunction", "`listOf(value, …)` — a list of the arguments, in order."},
      {"MapFunction",
       "`map(list, (item){…})` — a new list of what the callback gives for each item.\n\n"
       "`map(users, (u){u.name})`; the callback may take the index: `(u, i){…}`."},
      {"MapOfFunction", "`mapOf(key, value, …)` — a map of the key and value pairs, in order."},
      {"MaxFunction", "`max(value, …)` — the greatest of the numbers given (or of one list of numbers)."},
      {"MinFunction", "`min(value, …)` — the smallest of the numbers given (or of one list of numbers)."},
      {"NowFunction", "`now()` — current time in ms since epoch."},
      {"NumFunction", "`num(x)` — `x` as a number (texts are read), or `null` when it is not one."},
      {"ParseDateFunction",
       "`parseDate(text)` — the timestamp of an ISO date text (`2024-05-01`, `2024-05-01T09:30`), or `null`."},
      {"PowFunction", "`pow(a, b)` — `a` to the power `b`."},
      {"PutFunction", "`put(map, key, value)` — a new map with `value` under `key`; the original is unchanged."},
      {"RandFunction",
       "`rand(seed)` — a repeatable pseudo-random number in [0, 1) for a whole-number seed: the same seed always "
       "gives the same value."},
      {"RandomFunction", "`random(n)` — a random whole number from 0 to n − 1 (0 when `n` is below 1)."},
      {"RangeFunction",
       "`range(a, b, step)` — whole numbers from `a` up to, not including, `b`; `range(n)` is 0 … n − 1.\n\n"
       "`range(0, 10, 2)` → `[0, 2, 4, 6, 8]`"},
      {"ReduceFunction",
       "`reduce(list, init, (acc, item){…})` — folds the list into one value, starting from `init`.\n\n"
       "`reduce(cart, 0, (sum, line){sum + line.price * line.qty})`"},
      {"RemoveFunction", "`remove(list, item)` — a new list without any item equal to `item`."},
      {"RemoveKeyFunction", "`removeKey(map, key)` — a new map without `key`."},
      {"RemoveWhereFunction", "`removeWhere(list, key, value)` — a new list without the maps that have `value` under `key`."},
      {"ResampleFunction",
       "`resample(list, n)` — `n` numbers spread evenly over the list, interpolated between neighbours; handy for "
       "a chart with a fixed number of points."},
      {"RoundFunction", "`round(x)` — the nearest whole number (halves away from zero)."},
      {"SeparatorsFunction",
       "`separators(x, digits)` — the number with thousands separators: `separators(1234567)` → `1,234,567`; "
       "`digits` (default 0) after the point."},
      {"SeriesFunction",
       "`series(list, from, to, (item){…}, (rows){…})` — one number per day from `from` to `to`: the first "
       "callback gives an item's `dateKey`, the second turns that day's items into the value.\n\n"
       "`series(records.orders, addDays(today(), -6), today(), (o){dateKey(o.createdAt)}, (day){count(day)})`"},
      {"SetInFunction",
       "`setIn(target, path, value)` — a copy with `value` written at a dotted path (`\"a.b.c\"`) or a list of "
       "keys; missing levels are created."},
      {"SinFunction", "`sin(x)` — sine of `x` radians."},
      {"SortByFunction",
       "`sortBy(list, (item){…})` — the list sorted by the key the callback gives; numbers by value, texts "
       "ignoring case."},
      {"SqrtFunction", "`sqrt(x)` — the square root of `x`."},
      {"StartOfDayFunction", "`startOfDay(ts)` — the timestamp of local midnight on that day."},
      {"StartOfMonthFunction", "`startOfMonth(ts)` — local midnight on the first day of that month."},
      {"StartOfWeekFunction", "`startOfWeek(ts)` — local midnight on the Monday of that week."},
      {"StringFunction", "`string(x)` — `x` as text."},
      {"SumByFunction", "`sumBy(list, (item){…})` — the sum of the numbers the callback gives for each item."},
      {"SumFunction", "`sum(list)` — the sum of the numbers in the list (0 for an empty list)."},
      {"TakeFunction",
       "`take(list, n)` — the first `n` items; a negative `n` takes the last ones: `take(list, -3)`."},
      {"ToFixedFunction", "`toFixed(x, digits)` — the number as text with exactly `digits` after the point."},
      {"TodayFunction", "`today()` — the timestamp of local midnight today."},
      {"ToggleFunction",
       "`toggle(list, item)` — removes `item` when the list holds it, else appends it: a selection set.\n\n"
       "`onTap:(){selected = toggle(selected, id)}`"},
      {"ToggleWhereFunction",
       "`toggleWhere(list, item, key)` — removes the maps whose `key` equals `item`'s, else appends `item`."},
      {"TovikHostActionFunction",
       "`action(…)` — hands a named action to the application that hosts the screen; in the editor preview it "
       "does nothing."},
      {"UniqueFunction", "`unique(list)` — the list with repeated items dropped, first occurrences kept."},
      {"UpdateWhereFunction",
       "`updateWhere(list, (item){…}, (item){…})` — a new list in which every item that passes the test is "
       "replaced by what the second callback gives.\n\n"
       "`updateWhere(tasks, (t){t.id == id}, (t){put(t, \"done\", true)})`"},
      {"WeekdayFunction", "`weekday(ts)` — the local day of the week, 1 for Monday to 7 for Sunday."},
      {"WordsFunction", "`words(text)` — the words of the text, split at white space."},
  };
  // Handing out a reference avoids copying the table on each lookup, and the static lifetime keeps
  // that reference valid after the return.
  return rows;
}

}  // namespace

// Compares characters exactly, with no trimming or case folding. The result is a view of a
// literal, so it outlives the call and does not depend on the storage behind `key`, which is
// needed only during the search. A class without a row is an ordinary case: FunctionSchema turns
// the empty optional into an empty text and prints the signature alone.
std::optional<std::string_view> functionDocText(std::string_view key) {
  // A plain scan from the top, so the cost of a lookup grows with the table. The first match ends
  // it: if a key stood in two rows, the text of the later one would never be returned, though
  // functionDocKeys would list the key twice.
  for (const DocRow& row : functionDocRows())
    if (row.first == key) return row.second;
  // An empty optional, rather than an empty view, lets a caller tell a missing row from a row
  // whose text is empty.
  return std::nullopt;
}

// Gives the first column of the table, including keys whose function may not be registered: the
// list is made from the rows alone and never asks the expression context.
const std::vector<std::string_view>& functionDocKeys() {
  // The lambda is called on the spot, so a vector filled by a loop can still be const. It runs
  // once, on the first call, and builds the row table on the way if no lookup has done so yet.
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> out;
    // Copies just the view, a pointer and a length; the characters stay in the literal. The keys
    // therefore do not refer back to the rows.
    for (const DocRow& row : functionDocRows()) out.push_back(row.first);
    return out;
  }();
  // Later calls return this same vector, so references and iterators into it stay valid between
  // calls.
  return keys;
}

}  // namespace tovik::agent_tools
