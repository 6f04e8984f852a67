/*
 * Recognises fixed C++ patterns by moving an index over the text, with no parse tree and no state
 * kept between calls. The `past...` helpers try one pattern at one position and answer the index
 * just after it, or npos when it does not fit. The functions outside the unnamed namespace walk
 * the text, call those helpers at each candidate and resume after a match. The searches for
 * `survives-wait` marks need text that still holds its comments.
 */
#include "tools/layer_check/lifetime_forms.h"

#include <algorithm>

#include "tools/layer_check/code_text.h"

namespace tovik::layers::forms {
namespace {

using text::isSpace;
using text::isWord;

constexpr std::size_t kNone = std::string_view::npos;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isLetterOrDigit(char c) { return isLetter(c) || (c >= '0' && c <= '9'); }

std::size_t skipSpaces(std::string_view s, std::size_t i) {
  while (i < s.size() && isSpace(s[i])) ++i;
  return i;
}

// Unlike skipSpaces this stays on the line, which is how the callers notice a mark with no reason
// after it.
std::size_t skipBlanks(std::string_view s, std::size_t i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return i;
}

std::size_t wordEnd(std::string_view s, std::size_t i) {
  while (i < s.size() && isWord(s[i])) ++i;
  return i;
}

bool startsWith(std::string_view s, std::size_t at, std::string_view what) {
  // substr throws when the start is past the end; the clamp lets callers pass an index they have
  // already moved beyond the text and simply get false.
  return s.substr(std::min(at, s.size()), what.size()) == what;
}

bool isOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Calls `each(begin, end)` for every word, in order, until it answers true.
template <typename Each>
bool anyWord(std::string_view s, Each each) {
  for (std::size_t i = 0; i < s.size();) {
    if (!isWord(s[i])) {
      ++i;
      continue;
    }
    const std::size_t end = wordEnd(s, i);
    if (each(i, end)) return true;
    i = end;
  }
  return false;
}

// Past `<spaces> . or -> <spaces> lock <spaces> ( <spaces> )` from `i`, or kNone.
std::size_t pastLockCall(std::string_view s, std::size_t i) {
  i = skipSpaces(s, i);
  if (startsWith(s, i, "."))
    i += 1;
  else if (startsWith(s, i, "->"))
    i += 2;
  else
    return kNone;
  i = skipSpaces(s, i);
  if (!startsWith(s, i, "lock")) return kNone;
  // Testing the prefix `lock` is enough, because `(` must come next: `locked()` fails there.
  i = skipSpaces(s, i + 4);
  if (!startsWith(s, i, "(")) return kNone;
  i = skipSpaces(s, i + 1);
  return startsWith(s, i, ")") ? i + 1 : kNone;
}

// Past `= weak.lock()` (or `{`, `(`) after a local's name ending at `i`, or kNone.
std::size_t pastLockedInit(std::string_view s, std::size_t i) {
  i = skipSpaces(s, i);
  if (i >= s.size() || (s[i] != '=' && s[i] != '{' && s[i] != '(')) return kNone;
  i = skipSpaces(s, i + 1);
  // The run takes in the object and the call's name together. For `= a.weak.lock()` it ends at the
  // `(`, and the split then moves back until `.lock()` stands to its right, after `a.weak`.
  // Starting at the run's end also accepts `weak .lock()`, where a space ends the run early.
  std::size_t run = i;
  while (run < s.size() && (isWord(s[run]) || s[run] == '.' || s[run] == '>' || s[run] == '-')) ++run;
  for (std::size_t split = run; split > i; --split)  // the longest object first
    if (const std::size_t end = pastLockCall(s, split); end != kNone) return end;
  return kNone;
}

bool isAskedWord(std::string_view word) {
  return isOneOf(word, {"ended", "expired", "alive", "stale", "disposed", "lock", "gone", "dead", "mounted"});
}

// A token's name: a letter, or a letter to a letter or digit.
bool isTokenName(std::string_view s, std::size_t begin, std::size_t end) {
  // A trailing `_` is refused, so `alive_.ended()`, asked of a member, does not count as a check
  // on a token.
  return isLetter(s[begin]) && (end - begin == 1 || isLetterOrDigit(s[end - 1]));
}

// Whether `what` may start at `at`: not inside a word nor after a member access.
bool startsAnOperand(std::string_view s, std::size_t at) {
  // For `->` only the final `>` is looked at. A name after `::` is still accepted.
  return at == 0 || (!isWord(s[at - 1]) && s[at - 1] != '.' && s[at - 1] != '>');
}

// The position answered is the character before the name, or 0 when the name opens the text: in
// `ok && alive.ended()` the name starts at 6 and the answer is 5.
std::size_t askedAt(std::size_t begin) { return begin == 0 ? 0 : begin - 1; }

std::size_t tokenAsked(std::string_view s) {
  std::size_t found = kNone;
  anyWord(s, [&](std::size_t begin, std::size_t end) {
    if (!startsAnOperand(s, begin) || !isTokenName(s, begin, end)) return false;
    std::size_t i = skipSpaces(s, end);
    if (startsWith(s, i, "."))
      i += 1;
    else if (startsWith(s, i, "->"))
      i += 2;
    else
      return false;
    i = skipSpaces(s, i);
    // The whole word is compared, so `alive.endedAt` is no check. Parentheses after it are not
    // required.
    if (!isAskedWord(s.substr(i, wordEnd(s, i) - i))) return false;
    found = askedAt(begin);
    return true;
  });
  return found;
}

std::size_t nameAsked(std::string_view s, std::string_view name) {
  // Any whole mention of the local counts, as in `!self`; no call on it is needed. A hit inside a
  // longer word only moves the search on.
  for (std::size_t at = s.find(name); at != kNone; at = s.find(name, at + 1))
    if (startsAnOperand(s, at) && (at + name.size() == s.size() || !isWord(s[at + name.size()])))
      return askedAt(at);
  return kNone;
}

bool sharedFromThisAt(std::string_view s, std::size_t i) {
  if (!startsWith(s, i, "shared_from_this")) return false;
  // 16 is the length of `shared_from_this`.
  i = skipSpaces(s, i + 16);
  if (!startsWith(s, i, "(")) return false;
  return startsWith(s, skipSpaces(s, i + 1), ")");
}

// `this ->` before `shared_from_this`, if it stands at `i`: where the call begins.
std::size_t pastThisArrow(std::string_view s, std::size_t i) {
  if (!startsWith(s, i, "this")) return kNone;
  const std::size_t arrow = skipSpaces(s, i + 4);
  return startsWith(s, arrow, "->") ? skipSpaces(s, arrow + 2) : kNone;
}

// Past `<spaces> & <spaces> ,` from `i`, or kNone.
std::size_t pastReferenceComma(std::string_view s, std::size_t i) {
  i = skipSpaces(s, i);
  if (!startsWith(s, i, "&")) return kNone;
  i = skipSpaces(s, i + 1);
  // A comma must follow the single `&`, so `Owner&&` and a reference that is the last argument are
  // both refused.
  return startsWith(s, i, ",") ? i + 1 : kNone;
}

// After a `,` in a traits' arguments: a qualified name taken by reference, then `,`. Its last word
// goes to `owner`, as `const Name` when taken by const reference; answers past the comma, or kNone.
std::size_t pastOwnerArgument(std::string_view s, std::size_t i, std::string& owner) {
  i = skipSpaces(s, i);
  // The space test keeps a type such as `constant` from being read as `const`. The recursion then
  // reads the name, and the prefix is added only when that succeeded.
  if (startsWith(s, i, "const") && i + 5 < s.size() && isSpace(s[i + 5])) {
    const std::size_t past = pastOwnerArgument(s, i + 5, owner);
    if (past != kNone) owner = "const " + owner;
    return past;
  }
  std::size_t end = i;
  while (end < s.size() && (isWord(s[end]) || s[end] == ':')) ++end;
  std::size_t last = end;
  while (last > i && isWord(s[last - 1])) --last;
  // In `tovik::editor::GitSession&,` the last word starts after the second `::`, so the owner is
  // `GitSession`. Something must stand before the `::`; a name that opens with `::` is not taken.
  if (last < end && last >= i + 3 && s[last - 1] == ':' && s[last - 2] == ':') {
    if (const std::size_t past = pastReferenceComma(s, end); past != kNone) {
      owner = std::string(s.substr(last, end - last));
      return past;
    }
  }
  const std::size_t word = wordEnd(s, i);
  if (word == i) return kNone;
  const std::size_t past = pastReferenceComma(s, word);
  if (past != kNone) owner = std::string(s.substr(i, word - i));
  return past;
}

// From `coroutine_traits` at `at`: past the owner's argument, or kNone.
std::size_t pastTraits(std::string_view s, std::size_t at, std::string& owner) {
  const std::size_t open = skipSpaces(s, at + 16);
  if (!startsWith(s, open, "<")) return kNone;
  // Commas are tried in turn, since one may belong to a nested template. In `<Pair<A, B>, Owner&,
  // Args...>` the first leads to `B>`, which does not fit, and the second to `Owner&,`. The scan
  // stops at `;` or `{` so that it cannot run into the code after the head.
  for (std::size_t c = open + 1; c < s.size() && s[c] != ';' && s[c] != '{'; ++c)
    if (s[c] == ',')
      if (const std::size_t past = pastOwnerArgument(s, c + 1, owner); past != kNone) return past;
  return kNone;
}

// Whether a `survives-wait(this):` followed by a reason stands in [from, to).
bool keepsThisIn(std::string_view s, std::size_t from, std::size_t to) {
  constexpr std::string_view mark = "survives-wait(this):";
  // Only the start of the mark must lie before `to`.
  for (std::size_t at = s.find(mark, from); at != kNone && at < to; at = s.find(mark, at + 1)) {
    const std::size_t reason = skipBlanks(s, at + mark.size());
    if (reason < s.size() && !isSpace(s[reason])) return true;
  }
  return false;
}

// From the start of the line after the comment: more comment lines, then `class Name` or `struct
// Name` (perhaps `final`) before `:` or `{`. The name goes to `name`; answers past it, or kNone.
std::size_t pastKeptClassHead(std::string_view s, std::size_t i, std::string& name) {
  for (std::size_t j = skipBlanks(s, i); startsWith(s, j, "//"); j = skipBlanks(s, i)) {
    const std::size_t end = s.find('\n', j);
    // A comment on the text's last line has no class below it; `i` stays on the comment and the
    // keyword test then fails.
    if (end == kNone) break;
    i = end + 1;
  }
  i = skipBlanks(s, i);
  // The value is the keyword's length, 0 when neither stands here. Nothing else may open the line,
  // so a blank line or a `template` line after the comment ends the match.
  const std::size_t keyword = startsWith(s, i, "class") ? 5 : startsWith(s, i, "struct") ? 6 : 0;
  if (keyword == 0 || i + keyword >= s.size() || !isSpace(s[i + keyword])) return kNone;
  const std::size_t begin = skipSpaces(s, i + keyword), end = wordEnd(s, begin);
  if (end == begin) return kNone;
  std::size_t after = skipSpaces(s, end);
  if (after > end && startsWith(s, after, "final")) {
    const std::size_t past = skipSpaces(s, after + 5);
    // `final` is stepped over only when the head goes on after it: `class Catalog final : public
    // Base` gives `Catalog`.
    if (past < s.size() && (s[past] == ':' || s[past] == '{')) after = past;
  }
  // This turns away a forward declaration such as `class Name;`.
  if (after >= s.size() || (s[after] != ':' && s[after] != '{')) return kNone;
  name = std::string(s.substr(begin, end - begin));
  return after + 1;
}

}  // namespace

bool hasWord(std::string_view s, std::initializer_list<std::string_view> words) {
  return anyWord(
      s, [&](std::size_t begin, std::size_t end) { return isOneOf(s.substr(begin, end - begin), words); });
}

bool endsWithWord(std::string_view s, std::initializer_list<std::string_view> words) {
  std::size_t end = s.size();
  while (end > 0 && isSpace(s[end - 1])) --end;
  std::size_t begin = end;
  while (begin > 0 && isWord(s[begin - 1])) --begin;
  return begin < end && isOneOf(s.substr(begin, end - begin), words);
}

bool hasTemplateWord(std::string_view s, std::initializer_list<std::string_view> words) {
  return anyWord(s, [&](std::size_t begin, std::size_t end) {
    // A listed word without `<` after it does not end the scan; a later one may still match.
    return isOneOf(s.substr(begin, end - begin), words) && startsWith(s, skipSpaces(s, end), "<");
  });
}

bool startsWithWord(std::string_view s, std::initializer_list<std::string_view> words) {
  const std::size_t begin = skipSpaces(s, 0);
  const std::size_t end = wordEnd(s, begin);
  return end > begin && isOneOf(s.substr(begin, end - begin), words);
}

std::set<std::string> lockedLocals(std::string_view s) {
  std::set<std::string> names;
  for (std::size_t i = 0; i < s.size();) {
    if (!isWord(s[i])) {
      ++i;
      continue;
    }
    const std::size_t end = wordEnd(s, i);
    // Each word is tried as the local's name. In `auto self = weak.lock();` the word `auto` fails
    // because `self` follows it, then `self` fits and the scan resumes after the `)`.
    const std::size_t past = pastLockedInit(s, end);
    if (past != kNone) names.insert(std::string(s.substr(i, end - i)));
    i = past != kNone ? past : end;
  }
  return names;
}

std::size_t lifetimeAsked(std::string_view condition, const std::set<std::string>& locked) {
  // A token wins even when a locked local stands earlier in the condition. Among locals the set's
  // sorted order decides, not their position.
  if (const std::size_t at = tokenAsked(condition); at != kNone) return at;
  for (const std::string& name : locked)
    if (const std::size_t at = nameAsked(condition, name); at != kNone) return at;
  return kNone;
}

bool holdsSharedFromThis(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '=' && s[i] != '{' && s[i] != '(') continue;
    std::size_t name = i;
    while (name > 0 && isSpace(s[name - 1])) --name;
    // A word must stand before the opening sign. This also rules out `a == shared_from_this()`:
    // the first `=` is followed by another, and the second has no word before it.
    if (name == 0 || !isWord(s[name - 1])) continue;
    const std::size_t call = skipSpaces(s, i + 1);
    const std::size_t afterThis = pastThisArrow(s, call);
    if ((afterThis != kNone && sharedFromThisAt(s, afterThis)) || sharedFromThisAt(s, call)) return true;
  }
  return false;
}

bool isNamePath(std::string_view s) {
  std::size_t i = skipSpaces(s, 0);
  if (startsWith(s, i, "*") || startsWith(s, i, "&")) ++i;
  i = skipSpaces(s, i);
  // A name is required after the optional sign, so empty text or a lone `*` is no path.
  if (wordEnd(s, i) == i) return false;
  i = wordEnd(s, i);
  while (true) {
    std::size_t j = skipSpaces(s, i);
    if (startsWith(s, j, "."))
      j += 1;
    else if (startsWith(s, j, "->") || startsWith(s, j, "::"))
      j += 2;
    else
      break;
    j = skipSpaces(s, j);
    // `i` moves only once a whole step has been read. A dangling `a.` therefore leaves its dot
    // unread, and the final test answers false.
    if (wordEnd(s, j) == j) break;
    j = wordEnd(s, j);
    // Only an empty `()` directly after a step's name is taken: `a.b()` is a path, while `a.b(x)`
    // and a bare `a()` are not.
    if (startsWith(s, j, "()")) j += 2;
    i = j;
  }
  return skipSpaces(s, i) == s.size();
}

bool readsMember(std::string_view s) {
  return anyWord(s, [&](std::size_t begin, std::size_t end) {
    // What stands before the word is not looked at, so `other.count_` reads as a member too.
    return s.substr(begin, end - begin) == "this" ||
           (isLetter(s[begin]) && end - begin > 1 && s[end - 1] == '_');
  });
}

bool awaitsName(std::string_view s, std::string_view name) {
  for (std::size_t at = s.find("co_await"); at != kNone;) {
    const std::size_t operand = skipSpaces(s, at + 8);
    std::size_t begin = kNone;
    if (startsWith(s, operand, "std::move")) {
      const std::size_t open = skipSpaces(s, operand + 9);
      const std::size_t inner = startsWith(s, open, "(") ? skipSpaces(s, open + 1) : kNone;
      if (inner != kNone && wordEnd(s, inner) > inner) begin = inner;
    }
    // Without a `std::move(` that leads to a word, the operand's own first word is the candidate.
    if (begin == kNone && wordEnd(s, operand) > operand) begin = operand;
    if (begin == kNone) {
      at = s.find("co_await", at + 1);
      continue;
    }
    const std::size_t end = wordEnd(s, begin);
    // Just that first word is compared, so `co_await going.get()` also awaits `going`.
    if (s.substr(begin, end - begin) == name) return true;
    at = s.find("co_await", end);
  }
  return false;
}

std::vector<std::string> acceptedLists(std::string_view s) {
  constexpr std::string_view mark = "survives-wait(";
  std::vector<std::string> lists;
  for (std::size_t at = s.find(mark); at != kNone;) {
    const std::size_t open = at + mark.size();
    const std::size_t close = s.find(')', open);
    // The colon must touch the `)`, and the reason must start on the same line.
    const std::size_t reason =
        close == kNone || !startsWith(s, close + 1, ":") ? kNone : skipBlanks(s, close + 2);
    if (reason == kNone || reason >= s.size() || isSpace(s[reason])) {
      at = s.find(mark, at + 1);
      continue;
    }
    // The list is kept as written, not split: `survives-wait(server, this): why` gives `server,
    // this`.
    lists.emplace_back(s.substr(open, close - open));
    at = s.find(mark, reason + 1);
  }
  return lists;
}

std::set<std::string> ownerBoundClasses(std::string_view s) {
  std::set<std::string> owners;
  for (std::size_t at = s.find("coroutine_traits"); at != kNone;) {
    std::string owner;
    const std::size_t past = pastTraits(s, at, owner);
    if (past != kNone) owners.insert(owner);
    // Going on from `at + 1` after a failed match keeps the loop moving forward.
    at = s.find("coroutine_traits", past != kNone ? past : at + 1);
  }
  return owners;
}

std::set<std::string> keptClasses(std::string_view s) {
  std::set<std::string> kept;
  for (std::size_t at = s.find("//"); at != kNone;) {
    const std::size_t lineEnd = s.find('\n', at);
    std::string name;
    // The class is looked for from the next line on, so a mark on the text's last line keeps
    // nothing. When the marked line is followed by more comment lines, pastKeptClassHead steps
    // over them.
    const std::size_t past =
        lineEnd != kNone && keepsThisIn(s, at + 2, lineEnd) ? pastKeptClassHead(s, lineEnd + 1, name) : kNone;
    if (past != kNone) kept.insert(name);
    // After a match the search resumes beyond the class head, otherwise at the next `//`, so each
    // line of a longer comment gets its own try.
    at = s.find("//", past != kNone ? past : at + 1);
  }
  return kept;
}

}  // namespace tovik::layers::forms
