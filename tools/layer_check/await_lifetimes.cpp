#include "tools/layer_check/await_lifetimes.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "tools/layer_check/code_text.h"
#include "tools/layer_check/lifetime_forms.h"

namespace tovik::layers {
namespace {

using namespace text;

constexpr std::size_t kNone = std::string::npos;

struct Function {
  std::size_t start = 0;  // the name, or a lambda's introducer
  std::string name;
  std::size_t paramsOpen = kNone, paramsClose = kNone;
  std::size_t capturesOpen = kNone, capturesClose = kNone;
  std::size_t bodyOpen = 0, bodyClose = 0;
  bool constMember = false;
  bool member = false;
  std::string callee;  // the name its callers use, if any
  bool local = false;  // callable from its own file only: in an unnamed namespace, or a lambda
};

struct AtRisk {
  std::string name;
  std::string kind;
  int index = -1;  // a parameter's place in the list
};

// A read found, and the name the function's callers use when the caller's waiting may keep it.
struct Candidate {
  AwaitLifetime found;
  std::string callee;
  int argument = -1;
  bool local = false;
  std::size_t source = 0;  // its file's place among the sources
};

bool isKeyword(const std::string& word) {
  static const std::set<std::string> words = {
      "if",       "for",    "while",    "switch",  "catch",    "return", "co_return", "co_await",
      "co_yield", "sizeof", "decltype", "alignof", "noexcept", "throw",  "requires",  "static_assert",
      "alignas",  "new",    "delete",   "and",     "or",       "not",    "defined",   "operator"};
  return words.count(word) != 0;
}

bool isSpecifierWord(const std::string& word) {
  static const std::set<std::string> words = {"const",    "mutable", "constexpr", "consteval", "noexcept",
                                              "override", "final",   "volatile",  "static"};
  return words.count(word) != 0;
}

std::string wordAt(const std::string& s, std::size_t at) {
  std::size_t end = at;
  while (end < s.size() && isWord(s[end])) ++end;
  return s.substr(at, end - at);
}

// From just past a parameter list (or captures): the body's `{`, or kNone for a declaration or a
// call. `isConst` tells whether a `const` qualifier was passed.
std::size_t bodyAfterSignature(const std::string& s, std::size_t i, bool& isConst) {
  isConst = false;
  while (true) {
    i = nextCode(s, i);
    if (i >= s.size()) return kNone;
    if (isWord(s[i])) {
      const std::string word = wordAt(s, i);
      if (!isSpecifierWord(word)) return kNone;
      isConst = isConst || word == "const";
      i = nextCode(s, i + word.size());
      if (i < s.size() && s[i] == '(' && word == "noexcept") i = pastGroup(s, i);
    } else if (s[i] == '&') {
      ++i;
    } else if (s.compare(i, 2, "->") == 0) {
      // A trailing return type: up to the body, past its brackets.
      for (i += 2; i < s.size() && s[i] != '{' && s[i] != ';' && s[i] != '=';)
        i = s[i] == '(' ? pastGroup(s, i) : i + 1;
      return i < s.size() && s[i] == '{' ? i : kNone;
    } else {
      return s[i] == '{' ? i : kNone;
    }
  }
}

// The qualified name whose last word ends just before `at`, and where it starts.
std::pair<std::string, std::size_t> qualifiedName(const std::string& s, std::size_t at) {
  std::size_t end = prevCode(s, at), begin = end;
  while (true) {
    while (begin > 0 && (isWord(s[begin - 1]) || s[begin - 1] == '~')) --begin;
    if (begin >= 2 && s.compare(begin - 2, 2, "::") == 0 && begin > 2 &&
        (isWord(s[begin - 3]) || s[begin - 3] == '>')) {
      begin -= 2;
      if (s[begin - 1] == '>') {
        int depth = 0;
        while (begin > 0) {
          const char c = s[--begin];
          depth += c == '>' ? 1 : c == '<' ? -1 : 0;
          if (depth == 0) break;
        }
      }
      continue;
    }
    break;
  }
  return {s.substr(begin, end - begin), begin};
}

// Whether the `{` at `open` opens a class body.
bool opensClass(const std::string& s, std::size_t open) {
  std::size_t i = open;
  while (i > 0 && s[i - 1] != ';' && s[i - 1] != '}' && s[i - 1] != '{' && s[i - 1] != ')') --i;
  const std::string_view text = std::string_view(s).substr(i, open - i);
  return forms::hasWord(text, {"class", "struct", "union"}) && text.find("enum") == std::string::npos;
}

std::vector<std::size_t> parentBraces(const std::string& s) {
  std::vector<std::size_t> parent(s.size(), kNone);
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < s.size(); ++i) {
    parent[i] = open.empty() ? kNone : open.back();
    if (s[i] == '{') open.push_back(i);
    if (s[i] == '}' && !open.empty()) open.pop_back();
  }
  return parent;
}

void addLambdas(const std::string& s, std::vector<Function>& out) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '[' || !isLambdaIntroducer(s, i)) continue;
    Function f;
    f.start = i;
    f.name = "a lambda";
    f.capturesOpen = i;
    f.capturesClose = pastGroup(s, i) - 1;
    std::size_t j = nextCode(s, f.capturesClose + 1);
    if (j < s.size() && s[j] == '<') {
      for (int depth = 0; j < s.size(); ++j) {
        depth += s[j] == '<' ? 1 : s[j] == '>' ? -1 : 0;
        if (depth == 0) break;
      }
      j = nextCode(s, j + 1);
    }
    if (j < s.size() && s[j] == '(') {
      f.paramsOpen = j;
      f.paramsClose = pastGroup(s, j) - 1;
      j = f.paramsClose + 1;
    }
    bool isConst = false;
    const std::size_t body = bodyAfterSignature(s, j, isConst);
    if (body == kNone) continue;
    f.bodyOpen = body;
    f.bodyClose = pastGroup(s, body) - 1;
    const std::size_t before = prevCode(s, i);
    const std::size_t after = nextCode(s, f.bodyClose + 1);
    const bool invokedAtOnce = after < s.size() && s[after] == '(';
    f.local = true;
    if (!invokedAtOnce && before > 0 && s[before - 1] == '=' && (before < 2 || s[before - 2] != '='))
      f.callee = wordBefore(s, before - 1);
    out.push_back(f);
  }
}

void addNamedFunctions(const std::string& s, const std::vector<std::size_t>& parent,
                       std::vector<Function>& out) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '(') continue;
    const std::size_t before = prevCode(s, i);
    if (before == 0 || !isWord(s[before - 1])) continue;
    const auto [name, begin] = qualifiedName(s, i);
    const std::string last = wordBefore(s, i);
    if (isKeyword(last) || std::isdigit(static_cast<unsigned char>(last[0]))) continue;
    bool isConst = false;
    const std::size_t close = pastGroup(s, i) - 1;
    const std::size_t body = bodyAfterSignature(s, close + 1, isConst);
    if (body == kNone) continue;
    Function f;
    f.start = begin;
    f.name = name;
    f.paramsOpen = i;
    f.paramsClose = close;
    f.bodyOpen = body;
    f.bodyClose = pastGroup(s, body) - 1;
    f.constMember = isConst;
    f.callee = last;
    for (std::size_t open = parent[begin]; open != kNone && !f.local; open = parent[open])
      f.local = wordBefore(s, open) == "namespace";
    const std::size_t qualifier = name.rfind("::");
    const bool classQualified = qualifier != std::string::npos && qualifier > 0;
    f.member = classQualified || (parent[begin] != kNone && opensClass(s, parent[begin]));
    out.push_back(f);
  }
}

std::vector<std::string> splitTopLevel(const std::string& s, std::size_t open, std::size_t close) {
  std::vector<std::string> parts;
  std::string current;
  int depth = 0;
  for (std::size_t i = open + 1; i < close; ++i) {
    const char c = s[i];
    if (isOpener(c) || c == '<') ++depth;
    if (isCloser(c) || (c == '>' && (i == 0 || s[i - 1] != '-'))) --depth;
    if (c == ',' && depth == 0) {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (current.find_first_not_of(" \t\n") != std::string::npos) parts.push_back(current);
  return parts;
}

std::string trimmed(const std::string& text) {
  const std::size_t a = text.find_first_not_of(" \t\n");
  if (a == std::string::npos) return "";
  return text.substr(a, text.find_last_not_of(" \t\n") + 1 - a);
}

// The type with its template arguments and bracketed parts left out.
std::string outerType(const std::string& type) {
  std::string out;
  int depth = 0;
  for (char c : type) {
    if (c == '<' || c == '(' || c == '[')
      ++depth;
    else if (c == '>' || c == ')' || c == ']')
      --depth;
    else if (depth == 0)
      out += c;
  }
  return out;
}

std::vector<AtRisk> riskyParameters(const std::string& s, const Function& f) {
  std::vector<AtRisk> out;
  if (f.paramsOpen == kNone) return out;
  int index = -1;
  for (std::string param : splitTopLevel(s, f.paramsOpen, f.paramsClose)) {
    ++index;
    int depth = 0;
    for (std::size_t i = 0; i < param.size(); ++i) {
      depth += isOpener(param[i]) || param[i] == '<' ? 1 : isCloser(param[i]) || param[i] == '>' ? -1 : 0;
      if (param[i] == '=' && depth == 0) {
        param.resize(i);
        break;
      }
    }
    param = trimmed(param);
    if (param.empty() || !isWord(param.back())) continue;  // unnamed
    std::size_t nameAt = param.size();
    while (nameAt > 0 && isWord(param[nameAt - 1])) --nameAt;
    const std::string name = param.substr(nameAt);
    const std::string type = outerType(trimmed(param.substr(0, nameAt)));
    if (type.empty() || type.back() == ':' || isSpecifierWord(name)) continue;
    // A coroutine resumes only while its loop runs: the loop outlives its waits.
    if (forms::hasWord(type, {"EventLoop"})) continue;
    if (type.find('&') != std::string::npos)
      out.push_back({name, "reference parameter", index});
    else if (type.find('*') != std::string::npos)
      out.push_back({name, "pointer parameter", index});
    else if (forms::endsWithWord(
                 type, {"string_view", "u32string_view", "u16string_view", "wstring_view", "span"}) ||
             forms::hasTemplateWord(trimmed(param.substr(0, nameAt)), {"string_view", "span"}))
      out.push_back({name, "view parameter", index});
  }
  return out;
}

// A lambda coroutine's captures, and whether it reaches its object's members.
std::vector<AtRisk> riskyCaptures(const std::string& s, const Function& f, bool& capturesThis) {
  std::vector<AtRisk> out;
  capturesThis = false;
  if (f.capturesOpen == kNone) return out;
  for (const std::string& item : splitTopLevel(s, f.capturesOpen, f.capturesClose)) {
    std::string capture = trimmed(item);
    if (capture == "this" || capture == "*this") {
      capturesThis = true;
      continue;
    }
    if (capture == "&" || capture == "=") {
      capturesThis = true;
      out.push_back({capture, "default capture"});
      continue;
    }
    const std::size_t eq = capture.find('=');
    if (eq != std::string::npos) capture = trimmed(capture.substr(0, eq));
    if (!capture.empty() && capture[0] == '&') capture = trimmed(capture.substr(1));
    if (capture.size() > 3 && capture.compare(capture.size() - 3, 3, "...") == 0)
      capture.resize(capture.size() - 3);
    if (!capture.empty() && std::all_of(capture.begin(), capture.end(), isWord))
      out.push_back({capture, "capture"});
  }
  return out;
}

bool insideAny(const std::vector<std::pair<std::size_t, std::size_t>>& ranges, std::size_t at) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [at](const auto& r) { return at > r.first && at < r.second; });
}

// A lifetime check: where it stands, and the block it stands in (or the statement it guards).
struct Check {
  std::size_t at = 0;
  std::size_t blockOpen = 0, blockEnd = 0;
  bool guardsOnly = false;  // `if (alive.alive()) self->go();` covers its statement only
};

struct Body {
  std::vector<std::size_t> waitEnds;  // just past each wait's operand
  std::vector<std::size_t> waitStarts;
  std::vector<std::size_t> waitReach;  // where a wait's way on stops: a block it leaves by its end
  std::vector<std::vector<std::pair<std::size_t, std::size_t>>> waitElsewhere;  // branches it is not on
  std::vector<std::pair<std::size_t, std::size_t>> waitingLoops;  // a loop's keyword to its body's end
  std::vector<Check> checks;
};

// The loop, if any, whose statement holds `at`: its keyword and body end (braced bodies only).
void addLoops(const std::string& s, const Function& f,
              const std::vector<std::pair<std::size_t, std::size_t>>& nested, Body& body) {
  for (std::size_t i = f.bodyOpen + 1; i < f.bodyClose; ++i) {
    if (!isWord(s[i]) || (i > 0 && isWord(s[i - 1])) || insideAny(nested, i)) continue;
    const std::string word = wordAt(s, i);
    std::size_t open = kNone;
    if (word == "for" || word == "while") {
      const std::size_t paren = nextCode(s, i + word.size());
      if (paren < s.size() && s[paren] == '(') {
        const std::size_t after = nextCode(s, pastGroup(s, paren));
        if (after < s.size() && s[after] == '{') open = after;
      }
    } else if (word == "do") {
      const std::size_t after = nextCode(s, i + 2);
      if (after < s.size() && s[after] == '{') open = after;
    }
    if (open == kNone) continue;
    const std::size_t close = pastGroup(s, open);
    const bool waits = std::any_of(body.waitStarts.begin(), body.waitStarts.end(),
                                   [&](std::size_t w) { return w > i && w < close; });
    if (waits) body.waitingLoops.push_back({i, close});
  }
}

bool leaves(std::string_view statement) {
  return forms::hasWord(statement, {"co_return", "return", "throw"});
}

void addChecks(const std::string& s, const Function& f, const std::vector<std::size_t>& parent, Body& body) {
  const std::set<std::string> locked =
      forms::lockedLocals(std::string_view(s).substr(f.bodyOpen, f.bodyClose - f.bodyOpen));
  for (std::size_t i = s.find("if", f.bodyOpen); i < f.bodyClose; i = s.find("if", i + 2)) {
    if ((i > 0 && isWord(s[i - 1])) || isWord(s[i + 2])) continue;
    const std::size_t paren = nextCode(s, i + 2);
    if (paren >= s.size() || s[paren] != '(') continue;
    const std::size_t close = pastGroup(s, paren);
    const std::size_t asked =
        forms::lifetimeAsked(std::string_view(s).substr(paren + 1, close - paren - 2), locked);
    if (asked == kNone) continue;
    const std::size_t then = nextCode(s, close);
    const std::size_t thenEnd = s[then] == '{' ? pastGroup(s, then) : s.find(';', then);
    if (thenEnd == kNone) continue;
    if (!leaves(std::string_view(s).substr(then, thenEnd - then))) {
      body.checks.push_back({paren + 1 + asked, paren, thenEnd, true});
      continue;
    }
    const std::size_t block = parent[i];
    body.checks.push_back({paren + 1 + asked, block == kNone ? 0 : block,
                           block == kNone ? s.size() : pastGroup(s, block), false});
  }
}

// Where the last wait before `at` ends, counting a loop that waits from its start; kNone if none.
std::size_t waitBefore(const Body& body, std::size_t at, std::size_t& waitStart) {
  std::size_t best = kNone;
  for (std::size_t i = 0; i < body.waitEnds.size(); ++i)
    if (body.waitEnds[i] <= at && (body.waitReach[i] == kNone || at < body.waitReach[i]) &&
        !insideAny(body.waitElsewhere[i], at) && (best == kNone || body.waitEnds[i] > best)) {
      best = body.waitEnds[i];
      waitStart = body.waitStarts[i];
    }
  for (const auto& [loopStart, loopEnd] : body.waitingLoops)
    if (at > loopStart && at < loopEnd && (best == kNone || loopStart > best)) {
      best = loopStart;
      for (std::size_t w : body.waitStarts)
        if (w > loopStart && w < loopEnd) {
          waitStart = w;
          break;
        }
    }
  return best;
}

// A check after the wait covers the rest of its block, and what follows the block when the wait
// stands in that block too (every way on from the wait passed the check).
bool checked(const Body& body, std::size_t wait, std::size_t at) {
  return std::any_of(body.checks.begin(), body.checks.end(), [&](const Check& c) {
    if (c.at <= wait || c.at >= at) return false;
    if (at < c.blockEnd) return true;
    return !c.guardsOnly && wait > c.blockOpen && wait < c.blockEnd;
  });
}

// Whether each way from a wait to the read passed a check. A read in a loop before any of its
// waits is reached again from each of them, through the loop's end.
bool covered(const Body& body, std::size_t wait, std::size_t at) {
  if (checked(body, wait, at)) return true;
  for (const auto& [loopStart, loopEnd] : body.waitingLoops) {
    if (loopStart != wait || at <= loopStart || at >= loopEnd) continue;
    for (std::size_t i = 0; i < body.waitStarts.size(); ++i)
      if (body.waitStarts[i] > loopStart && body.waitStarts[i] < loopEnd &&
          !checked(body, body.waitEnds[i], loopEnd - 1))
        return false;
    return true;
  }
  return false;
}

// The reads of `name` as a plain name (not a member of something else) inside the body.
std::vector<std::size_t> readsOf(const std::string& s, const Function& f, const std::string& name) {
  std::vector<std::size_t> out;
  for (std::size_t i = s.find(name, f.bodyOpen); i < f.bodyClose; i = s.find(name, i + name.size())) {
    if ((i > 0 && isWord(s[i - 1])) || isWord(s[i + name.size()])) continue;
    const std::size_t before = prevCode(s, i);
    if (before > 0 && (s[before - 1] == '.' || (before > 1 && s.compare(before - 2, 2, "->") == 0) ||
                       (before > 1 && s.compare(before - 2, 2, "::") == 0)))
      continue;
    const std::size_t after = nextCode(s, i + name.size());
    if (s.compare(after, 2, "::") == 0) continue;
    out.push_back(i);
  }
  return out;
}

bool isMemberName(const std::string& word) {
  if (word.size() < 2 || word.back() != '_' || word[0] == '_' ||
      !std::isalpha(static_cast<unsigned char>(word[0])))
    return false;
  return std::any_of(word.begin(), word.end(),
                     [](char c) { return std::islower(static_cast<unsigned char>(c)); });
}

std::vector<std::string> memberNames(const std::string& s, const Function& f,
                                     const std::vector<std::pair<std::size_t, std::size_t>>& nested) {
  std::set<std::string> names;
  for (std::size_t i = f.bodyOpen + 1; i < f.bodyClose; ++i) {
    if (!isWord(s[i]) || isWord(s[i - 1])) continue;
    const std::string word = wordAt(s, i);
    if ((isMemberName(word) || word == "this") && !insideAny(nested, i)) names.insert(word);
    i += word.size();
  }
  return {names.begin(), names.end()};
}

// The comment lines just above `at`'s line and the body: where an accepting comment may sit.
std::set<std::string> acceptedNames(const std::string& raw, const Function& f) {
  std::size_t from = raw.rfind('\n', f.start);
  from = from == kNone ? 0 : from;
  while (from > 0) {
    const std::size_t lineStart = raw.rfind('\n', from - 1);
    const std::size_t begin = lineStart == kNone ? 0 : lineStart + 1;
    const std::string line = trimmed(raw.substr(begin, from - begin));
    if (line.rfind("//", 0) != 0) break;
    from = begin == 0 ? 0 : begin - 1;
  }
  std::set<std::string> names;
  for (const std::string& list :
       forms::acceptedLists(std::string_view(raw).substr(from, f.bodyClose - from))) {
    for (std::size_t a = 0; a < list.size();) {
      std::size_t b = list.find(',', a);
      b = b == kNone ? list.size() : b;
      names.insert(trimmed(list.substr(a, b - a)));
      a = b + 1;
    }
  }
  return names;
}

std::vector<std::pair<std::size_t, std::size_t>> nestedBodies(const std::vector<Function>& all,
                                                              const Function& f) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  for (const Function& g : all)
    if (g.bodyOpen > f.bodyOpen && g.bodyClose < f.bodyClose) out.push_back({g.start, g.bodyClose});
  return out;
}

// Whether the block whose braces are at `open` and `close` ends by leaving the coroutine.
bool endsByLeaving(const std::string& s, std::size_t open, std::size_t close) {
  std::size_t start = open + 1, lastStart = open + 1, lastEnd = open + 1;
  for (std::size_t i = open + 1; i < close; ++i) {
    if (s[i] == '{') {
      i = pastGroup(s, i) - 1;
      lastStart = start, lastEnd = i + 1, start = i + 1;
    } else if (s[i] == '(' || s[i] == '[') {
      i = pastGroup(s, i) - 1;
    } else if (s[i] == ';') {
      lastStart = start, lastEnd = i, start = i + 1;
    }
  }
  return forms::startsWithWord(std::string_view(s).substr(lastStart, lastEnd - lastStart),
                               {"co_return", "return", "throw"});
}

// The `else` branches after each `if` branch that holds `at`: no way from `at` goes through them.
std::vector<std::pair<std::size_t, std::size_t>> otherBranches(const std::string& s, const Function& f,
                                                               const std::vector<std::size_t>& parent,
                                                               std::size_t at) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  for (std::size_t open = parent[at]; open != kNone && open > f.bodyOpen; open = parent[open]) {
    const std::size_t before = prevCode(s, open);
    const bool ifBranch =
        (before > 0 && s[before - 1] == ')' && wordBefore(s, groupStart(s, before - 1)) == "if") ||
        wordBefore(s, open) == "else";
    if (!ifBranch) continue;
    std::size_t i = nextCode(s, pastGroup(s, open));
    const std::size_t from = i;
    while (s.compare(i, 4, "else") == 0 && !isWord(s[i + 4])) {
      i = nextCode(s, i + 4);
      if (s.compare(i, 2, "if") == 0 && !isWord(s[i + 2])) i = nextCode(s, pastGroup(s, nextCode(s, i + 2)));
      if (i >= s.size() || s[i] != '{') break;
      i = nextCode(s, pastGroup(s, i));
    }
    if (i > from) out.push_back({from, i});
  }
  return out;
}

Body waitsOf(const std::string& s, const Function& f,
             const std::vector<std::pair<std::size_t, std::size_t>>& nested,
             const std::vector<std::size_t>& parent) {
  Body body;
  for (const char* keyword : {"co_await", "co_yield"})
    for (std::size_t i = s.find(keyword, f.bodyOpen); i < f.bodyClose; i = s.find(keyword, i + 8)) {
      if (isWord(s[i - 1]) || isWord(s[i + 8]) || insideAny(nested, i)) continue;
      body.waitStarts.push_back(i);
      body.waitEnds.push_back(operandEnd(s, i + 8));
      std::size_t reach = kNone;
      for (std::size_t open = parent[i]; open != kNone && open > f.bodyOpen && reach == kNone;
           open = parent[open]) {
        const std::size_t close = pastGroup(s, open) - 1;
        if (endsByLeaving(s, open, close)) reach = close;
      }
      body.waitReach.push_back(reach);
      body.waitElsewhere.push_back(otherBranches(s, f, parent, i));
    }
  return body;
}

// Whether the frame holds its object strongly from before its first wait (`auto self =
// shared_from_this();`): then the object outlives each wait.
bool holdsItself(const std::string& s, const Function& f, const Body& body) {
  const std::size_t first = *std::min_element(body.waitStarts.begin(), body.waitStarts.end());
  const std::size_t from = f.capturesOpen != kNone ? f.capturesOpen : f.bodyOpen;
  return forms::holdsSharedFromThis(std::string_view(s).substr(from, first - from));
}

void scanFunction(const std::string& file, const std::string& raw, const std::string& s,
                  const std::vector<Function>& all, const Function& f, const std::vector<std::size_t>& parent,
                  const CoveredClasses& classes, std::vector<Candidate>& found) {
  const auto nested = nestedBodies(all, f);
  Body body = waitsOf(s, f, nested, parent);
  if (body.waitStarts.empty()) return;
  addLoops(s, f, nested, body);
  addChecks(s, f, parent, body);
  const std::set<std::string> accepted = acceptedNames(raw, f);
  std::vector<AtRisk> risky = riskyParameters(s, f);
  bool capturesThis = false;
  for (AtRisk& capture : riskyCaptures(s, f, capturesThis)) risky.push_back(std::move(capture));
  const std::string className = f.name.substr(0, f.name.rfind("::") == kNone ? 0 : f.name.rfind("::"));
  const std::string shortClass =
      className.substr(className.rfind("::") == kNone ? 0 : className.rfind("::") + 2);
  const std::string owner = f.constMember ? "const " + shortClass : shortClass;
  const bool bound =
      f.member && (classes.ownerBound.count(owner) != 0 || classes.kept.count(shortClass) != 0);
  const bool members = (f.member && !bound) || capturesThis;
  auto report = [&](const AtRisk& what, std::size_t read, std::size_t waitStart) {
    found.push_back({{file, lineAt(s, read), lineAt(s, waitStart), f.name, what.name, what.kind},
                     what.index >= 0 ? f.callee : "",
                     what.index,
                     f.local});
  };
  for (const AtRisk& each : risky) {
    if (accepted.count(each.name) != 0) continue;
    if (each.kind == "default capture") {
      report(each, f.capturesOpen, body.waitStarts.front());
      continue;
    }
    for (std::size_t read : readsOf(s, f, each.name)) {
      std::size_t waitStart = 0;
      const std::size_t wait = waitBefore(body, read, waitStart);
      if (wait == kNone || covered(body, wait, read)) continue;
      report(each, read, waitStart);
      break;
    }
  }
  if (!members || accepted.count("this") != 0 || holdsItself(s, f, body)) return;
  for (const std::string& name : memberNames(s, f, nested)) {
    for (std::size_t read : readsOf(s, f, name)) {
      if (insideAny(nested, read)) continue;
      std::size_t waitStart = 0;
      const std::size_t wait = waitBefore(body, read, waitStart);
      if (wait == kNone || covered(body, wait, read)) continue;
      report({name, "member"}, read, waitStart);
      break;
    }
  }
}

// Where the postfix expression ending in the name at `at` begins (`a.b->c` for `c`).
std::size_t postfixStart(const std::string& s, std::size_t at) {
  std::size_t start = at;
  while (true) {
    const std::size_t before = prevCode(s, start);
    std::size_t link = kNone;
    if (before > 0 && s[before - 1] == '.')
      link = before - 1;
    else if (before > 1 && (s.compare(before - 2, 2, "->") == 0 || s.compare(before - 2, 2, "::") == 0))
      link = before - 2;
    if (link == kNone) return start;
    std::size_t object = prevCode(s, link);
    if (object == 0) return link;
    if (isCloser(s[object - 1])) object = groupStart(s, object - 1);
    while (object > 0 && isWord(s[object - 1])) --object;
    start = object;
  }
}

enum class Use { awaited, declared, other };

// Whether an argument names what the caller holds (a name, its members or pointee), built of no
// temporary and read from no member of the caller's object, which may go while the caller waits.
bool heldByCaller(const std::string& argument) {
  return forms::isNamePath(argument) && !forms::readsMember(argument);
}

// The future named by `Future<T> name = call(...);` (or `auto name`), awaited later in the text.
bool namedAndAwaitedLater(const std::string& s, std::size_t start, std::size_t callEnd) {
  const std::size_t before = prevCode(s, start);
  if (before == 0 || s[before - 1] != '=' || (before > 1 && std::string("=!<>").find(s[before - 2]) != kNone))
    return false;
  const std::string name = wordBefore(s, before - 1);
  const std::size_t end = nextCode(s, callEnd);
  if (name.empty() || end >= s.size() || s[end] != ';') return false;
  std::size_t statementEnd = end;
  for (int depth = 0; statementEnd < s.size() && depth >= 0; ++statementEnd)
    depth += s[statementEnd] == '{' ? 1 : s[statementEnd] == '}' ? -1 : 0;
  return forms::awaitsName(std::string_view(s).substr(end, statementEnd - end), name);
}

// How the name at `at` is used: the callee of a call awaited in the same expression (or named
// and awaited later, the argument held by the caller), a declaration or definition, or anything
// else (a call not awaited, its address taken).
Use useAt(const std::string& s, std::size_t at, std::size_t length, int argument) {
  const std::size_t after = nextCode(s, at + length);
  if (after >= s.size() || s[after] != '(') return Use::other;
  const std::size_t callEnd = pastGroup(s, after);
  const std::vector<std::string> arguments = splitTopLevel(s, after, callEnd - 1);
  const bool held = argument >= 0 && argument < static_cast<int>(arguments.size()) &&
                    heldByCaller(arguments[static_cast<std::size_t>(argument)]);
  const bool noMember = argument < 0 || argument >= static_cast<int>(arguments.size()) ||
                        !forms::readsMember(arguments[static_cast<std::size_t>(argument)]);
  const std::size_t start = postfixStart(s, at);
  const std::size_t before = prevCode(s, start);
  const std::string word = wordBefore(s, start);
  if (word == "co_await" || (before > 0 && s[before - 1] == '(' && wordBefore(s, before - 1) == "co_await"))
    return noMember ? Use::awaited : Use::other;
  if (held && namedAndAwaitedLater(s, start, callEnd)) return Use::awaited;
  static const std::set<std::string> expressionWords = {"return", "co_return", "else",    "throw",
                                                        "case",   "do",        "co_yield"};
  if (before == 0) return Use::declared;
  const char c = s[before - 1];
  if ((isWord(c) && expressionWords.count(word) == 0) || c == '>' || c == '*' || c == '&' || c == '~')
    return Use::declared;
  return Use::other;
}

// Whether every use of the name in these sources is a call whose caller waits for it.
bool awaitedEverywhere(const std::vector<const std::string*>& sources, const std::string& name,
                       int argument) {
  bool awaitedOnce = false;
  for (const std::string* code : sources) {
    const std::string& s = *code;
    for (std::size_t i = s.find(name); i != kNone; i = s.find(name, i + name.size())) {
      if ((i > 0 && isWord(s[i - 1])) || (i + name.size() < s.size() && isWord(s[i + name.size()]))) continue;
      const Use use = useAt(s, i, name.size(), argument);
      if (use == Use::other) return false;
      awaitedOnce = awaitedOnce || use == Use::awaited;
    }
  }
  return awaitedOnce;
}

std::vector<Candidate> candidatesIn(const std::string& file, const std::string& raw, const std::string& s,
                                    const CoveredClasses& covered, std::size_t source) {
  const std::vector<std::size_t> parent = parentBraces(s);
  std::vector<Function> all;
  addLambdas(s, all);
  addNamedFunctions(s, parent, all);
  std::vector<Candidate> found;
  for (const Function& f : all) scanFunction(file, raw, s, all, f, parent, covered, found);
  for (Candidate& each : found) each.source = source;
  return found;
}

// A parameter's referent lives while each caller waits for the call it made: what is left.
std::vector<AwaitLifetime> keptByCallers(std::vector<Candidate> candidates,
                                         const std::vector<const std::string*>& sources) {
  std::map<std::tuple<std::string, int, std::size_t>, bool> awaited;
  std::vector<AwaitLifetime> result;
  for (Candidate& each : candidates) {
    if (!each.callee.empty()) {
      const std::size_t own = each.local ? each.source : kNone;
      const auto key = std::make_tuple(each.callee, each.argument, own);
      auto known = awaited.find(key);
      if (known == awaited.end()) {
        const std::vector<const std::string*> callers =
            each.local ? std::vector{sources[each.source]} : sources;
        known = awaited.emplace(key, awaitedEverywhere(callers, each.callee, each.argument)).first;
      }
      if (known->second) continue;
    }
    result.push_back(std::move(each.found));
  }
  std::sort(result.begin(), result.end(), [](const AwaitLifetime& a, const AwaitLifetime& b) {
    return std::tie(a.file, a.line, a.name) < std::tie(b.file, b.line, b.name);
  });
  return result;
}

}  // namespace

CoveredClasses coveredClasses(const std::string& text) {
  return {forms::ownerBoundClasses(text), forms::keptClasses(text)};
}

std::vector<AwaitLifetime> findAwaitLifetimes(const std::string& file, const std::string& text,
                                              const CoveredClasses& covered) {
  if (text.find("co_await") == std::string::npos && text.find("co_yield") == std::string::npos) return {};
  const std::string s = codeOnly(text);
  return keptByCallers(candidatesIn(file, text, s, covered, 0), {&s});
}

std::vector<AwaitLifetime> findAwaitLifetimes(const std::filesystem::path& sourceRoot) {
  const std::vector<std::string> files = sourceFiles(sourceRoot);
  std::vector<std::string> raws, codes;
  CoveredClasses covered;
  for (const std::string& relative : files) {
    raws.push_back(readFile(sourceRoot / relative));
    codes.push_back(codeOnly(raws.back()));
    if (relative.size() > 2 && relative.compare(relative.size() - 2, 2, ".h") == 0) {
      CoveredClasses found = coveredClasses(raws.back());
      covered.ownerBound.merge(found.ownerBound);
      covered.kept.merge(found.kept);
    }
  }
  std::vector<Candidate> candidates;
  std::vector<const std::string*> sources;
  for (std::size_t i = 0; i < files.size(); ++i) {
    sources.push_back(&codes[i]);
    if (codes[i].find("co_await") == std::string::npos && codes[i].find("co_yield") == std::string::npos)
      continue;
    for (Candidate& each : candidatesIn(files[i], raws[i], codes[i], covered, i))
      candidates.push_back(std::move(each));
  }
  return keptByCallers(std::move(candidates), sources);
}

std::string describe(const AwaitLifetime& found) {
  return found.file + ":" + std::to_string(found.line) + ": " + found.function + " reads its " + found.kind +
         " '" + found.name + "' after the wait of line " + std::to_string(found.waitLine) +
         ", when it may have ended: take it by value, copy it before the wait, or check the owner's lifetime "
         "after it";
}

}  // namespace tovik::layers
