#include "tools/layer_check/await_temporaries.h"

#include <algorithm>
#include <set>
#include <utility>

#include "tools/layer_check/code_text.h"

namespace tovik::layers {
namespace {

using namespace text;

// The lambda's body brackets, from the first `{` after its introducer (and parameters).
std::pair<std::size_t, std::size_t> lambdaBody(const std::string& s, std::size_t introducer) {
  std::size_t i = pastGroup(s, introducer);
  while (i < s.size() && s[i] != '{' && s[i] != ';') i = s[i] == '(' ? pastGroup(s, i) : i + 1;
  if (i >= s.size() || s[i] != '{') return {i, i};
  return {i, pastGroup(s, i)};
}

// A capture that copies: anything but `&`, `&name`, `&name = init` and `this`.
bool capturesByCopy(const std::string& captures) {
  int depth = 0;
  std::string current;
  auto copies = [](std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), isSpace), text.end());
    return !text.empty() && text[0] != '&' && text != "this";
  };
  for (char c : captures) {
    if (isOpener(c)) ++depth;
    if (isCloser(c)) --depth;
    if (c == ',' && depth == 0) {
      if (copies(current)) return true;
      current.clear();
    } else {
      current += c;
    }
  }
  return copies(current);
}

bool isBlockKeyword(const std::string& word) {
  static const std::set<std::string> words = {"else", "do", "try", "if", "while", "for", "switch", "catch"};
  return words.count(word) != 0;
}

bool isSpecifier(const std::string& word) {
  static const std::set<std::string> words = {"const", "override", "final", "noexcept", "mutable", "constexpr"};
  return words.count(word) != 0;
}

// Whether the `)` at `close` ends a lambda's parameters.
bool closesLambdaParameters(const std::string& s, std::size_t close) {
  const std::size_t ahead = prevCode(s, groupStart(s, close));
  return ahead > 0 && s[ahead - 1] == ']';
}

// Whether the `{` at `at` opens a braced initializer or a lambda's body, not a block.
bool bracePartOfExpression(const std::string& s, std::size_t at) {
  std::size_t before = prevCode(s, at);
  while (before > 0 && isWord(s[before - 1]) && isSpecifier(wordBefore(s, before))) {
    if (wordBefore(s, before) == "mutable") return true;
    before = prevCode(s, before - wordBefore(s, before).size());
  }
  if (before == 0) return false;
  const char c = s[before - 1];
  if (before != prevCode(s, at)) return c == ')' && closesLambdaParameters(s, before - 1);
  if (isWord(c)) return !isBlockKeyword(wordBefore(s, at));
  if (c == ']' || c == '>' || c == '(' || c == ',' || c == '=') return true;
  return c == ')' && closesLambdaParameters(s, before - 1);
}

// Whether the unclosed `{` at `at`, around a co_await, is a braced list the await is an element of.
bool braceListAround(const std::string& s, std::size_t at) {
  const std::size_t before = prevCode(s, at);
  if (before == 0) return false;
  const char c = s[before - 1];
  const std::string word = wordBefore(s, at);
  return c == '(' || c == ',' || c == '=' || word == "return" || word == "co_return";
}

bool isConditionKeyword(const std::string& word) {
  return word == "if" || word == "while" || word == "for" || word == "switch";
}

// The full expression around the co_await at `at`: back to a statement's start or a condition's
// parenthesis, forward to its `;` or the bracket that closes it.
std::pair<std::size_t, std::size_t> fullExpression(const std::string& s, std::size_t at) {
  std::size_t begin = at;
  while (begin > 0) {
    const char c = s[begin - 1];
    if (c == ';') break;
    if (isCloser(c)) {
      const std::size_t open = groupStart(s, begin - 1);
      if (c == '}' && !bracePartOfExpression(s, open)) break;
      begin = open;
      continue;
    }
    if (c == '(' && isConditionKeyword(wordBefore(s, begin - 1))) break;
    if (c == '{' && !braceListAround(s, begin - 1)) break;
    --begin;
  }
  std::size_t end = at;
  while (end < s.size() && s[end] != ';' && !isCloser(s[end])) end = isOpener(s[end]) ? pastGroup(s, end) : end + 1;
  return {begin, end};
}

// A branch that builds no temporary: no call and no braces in it.
bool plainBranch(const std::string& s, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i)
    if (s[i] == '(' || s[i] == '{') return false;
  return true;
}

// Where the branches of the conditional whose `?` is at `at` end: its `:` and the end of the second.
std::pair<std::size_t, std::size_t> conditionalBranches(const std::string& s, std::size_t at, std::size_t limit) {
  std::size_t colon = limit;
  int nested = 0;
  std::size_t i = at + 1;
  for (; i < limit; ++i) {
    if (isOpener(s[i])) i = pastGroup(s, i) - 1;
    else if (s[i] == '?') ++nested;
    else if (s.compare(i, 2, "::") == 0) ++i;
    else if (s[i] == ':' && nested-- == 0) break;
  }
  colon = i;
  for (i = colon + 1; i < limit && s[i] != ',' && !isCloser(s[i]) && s[i] != ';'; ++i)
    if (isOpener(s[i])) i = pastGroup(s, i) - 1;
  return {colon, i};
}

struct Finding {
  std::size_t at;
  std::string what;
};

void scanExpression(const std::string& s, std::size_t begin, std::size_t end, std::size_t operandBegin,
                    std::size_t operandStop, std::vector<Finding>& found) {
  for (std::size_t i = begin; i < end; ++i) {
    if (s[i] == '[' && isLambdaIntroducer(s, i)) {
      const std::size_t close = pastGroup(s, i);
      if (capturesByCopy(s.substr(i + 1, close - i - 2)))
        found.push_back({i, "a lambda capturing by copy is built in an expression that awaits"});
      i = lambdaBody(s, i).second - 1;
    } else if (s[i] == '{') {
      const std::size_t close = pastGroup(s, i);
      if (bracePartOfExpression(s, i) && close - i > 2 && nextCode(s, i + 1) < close - 1)
        found.push_back({i, "a braced initializer is built in an expression that awaits"});
    } else if (s[i] == '?' && i >= operandBegin && i < operandStop) {
      const auto [colon, second] = conditionalBranches(s, i, operandStop);
      if (!plainBranch(s, i + 1, colon) || !plainBranch(s, colon + 1, second))
        found.push_back({i, "a conditional operator builds a temporary inside the awaited operand"});
    }
  }
}

}  // namespace

std::vector<AwaitTemporary> findAwaitTemporaries(const std::string& file, const std::string& text) {
  if (text.find("co_await") == std::string::npos) return {};
  const std::string s = codeOnly(text);
  std::vector<Finding> found;
  for (std::size_t at = s.find("co_await"); at != std::string::npos; at = s.find("co_await", at + 8)) {
    if ((at > 0 && isWord(s[at - 1])) || (at + 8 < s.size() && isWord(s[at + 8]))) continue;
    if (wordBefore(s, at) == "operator") continue;
    const auto [begin, end] = fullExpression(s, at);
    scanExpression(s, begin, end, at + 8, operandEnd(s, at + 8), found);
  }
  std::sort(found.begin(), found.end(), [](const Finding& a, const Finding& b) { return a.at < b.at; });
  found.erase(std::unique(found.begin(), found.end(),
                          [](const Finding& a, const Finding& b) { return a.at == b.at && a.what == b.what; }),
              found.end());
  std::vector<AwaitTemporary> result;
  for (const Finding& finding : found) result.push_back({file, lineAt(s, finding.at), finding.what});
  return result;
}

std::vector<AwaitTemporary> findAwaitTemporaries(const std::filesystem::path& sourceRoot) {
  std::vector<AwaitTemporary> result;
  for (const std::string& relative : sourceFiles(sourceRoot))
    for (AwaitTemporary& found : findAwaitTemporaries(relative, readFile(sourceRoot / relative)))
      result.push_back(std::move(found));
  return result;
}

std::string describe(const AwaitTemporary& found) {
  return found.file + ":" + std::to_string(found.line) + ": " + found.what +
         " (gcc 12 destroys it twice): name it, or the future, before the co_await";
}

}  // namespace tovik::layers
