/*
 * Reads a script without parsing it fully: it blanks texts and comments, cuts the rest into names,
 * collects the names bound anywhere, and reports called runtime names that are not among them.
 * Blanking keeps the length, so offsets stay valid through all the steps. Bound names form one
 * flat set without scopes, so a parameter of one function also counts as a definition elsewhere.
 */
#include "web/client/runtime_name_check.h"

#include <string_view>
#include <vector>

#include "web/client/script_squeezer.h"

namespace tovik::web {

namespace {

bool runtimeNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

// `begin` and `end` are offsets into the blanked script, with `end` one past the last character.
struct RuntimeNameToken {
  std::string name;
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Whether a slash at `at` starts a regular expression: nothing that ends an operand is before it.
bool runtimeNameRegexMayStart(const std::string& code, std::size_t at) {
  std::size_t end = at;
  while (end > 0 && (code[end - 1] == ' ' || code[end - 1] == '\t' || code[end - 1] == '\n')) --end;
  if (end == 0) return true;
  std::size_t start = end;
  while (start > 0 && runtimeNameChar(code[start - 1])) --start;
  if (start < end) {
    const std::string_view word(code.data() + start, end - start);
    // After these words a value is still expected, so in `return /x/` the slash opens a pattern.
    // Any other word or number is an operand, so in `a / b` it divides.
    return word == "return" || word == "typeof" || word == "case";
  }
  const char last = code[end - 1];
  // Blanking leaves the quotes in place, so a quote found here closes a text, which is an operand.
  return last != ')' && last != ']' && last != '\'' && last != '"' && last != '`';
}

// The script with string, regular expression and comment contents blanked, so names inside
// them are not read.
std::string runtimeNameCodeOnly(const std::string& script) {
  std::string out = script;
  std::size_t i = 0;
  while (i < out.size()) {
    char c = out[i];
    if (c == '\'' || c == '"' || c == '`') {
      std::size_t j = i + 1;
      while (j < out.size() && out[j] != c) {
        // An escape blanks two characters, so the quote in `\'` does not end the text. The second
        // bound check covers a script that ends right after a backslash.
        if (out[j] == '\\') out[j++] = ' ';
        if (j < out.size()) out[j++] = ' ';
      }
      i = j + 1;
    } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
      while (i < out.size() && out[i] != '\n') out[i++] = ' ';
    } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
      std::size_t close = out.find("*/", i + 2);
      // A comment that is never closed is blanked to the end of the script.
      std::size_t stop = close == std::string::npos ? out.size() : close + 2;
      for (; i < stop; ++i) out[i] = ' ';
    } else if (c == '/' && runtimeNameRegexMayStart(out, i)) {
      // A quote inside a regular expression (/"/g) opens no text.
      const std::size_t stop = script_squeezer::squeezeRegexEnd(out, i);
      for (++i; i < stop; ++i) out[i] = ' ';
    } else {
      ++i;
    }
  }
  return out;
}

// Numbers come out as tokens too, since digits are name characters; `runtimeNameIsCandidate`
// rejects them later.
std::vector<RuntimeNameToken> runtimeNameTokens(const std::string& code) {
  std::vector<RuntimeNameToken> tokens;
  std::size_t i = 0;
  while (i < code.size()) {
    if (!runtimeNameChar(code[i])) {
      ++i;
      continue;
    }
    std::size_t start = i;
    while (i < code.size() && runtimeNameChar(code[i])) ++i;
    tokens.push_back({code.substr(start, i - start), start, i});
  }
  return tokens;
}

// Gives the next character that is not blank, or a null character at the end, which equals none of
// the characters the callers compare with.
char runtimeNameNextChar(const std::string& code, std::size_t at) {
  while (at < code.size() && (code[at] == ' ' || code[at] == '\t' || code[at] == '\n')) ++at;
  return at < code.size() ? code[at] : '\0';
}

char runtimeNamePreviousChar(const std::string& code, std::size_t at) {
  while (at > 0 && (code[at - 1] == ' ' || code[at - 1] == '\t' || code[at - 1] == '\n')) --at;
  return at > 0 ? code[at - 1] : '\0';
}

// Accepts names starting with `R$`, and names with exactly one leading underscore and more behind
// it. `_get` passes; `_` and `__get` do not.
bool runtimeNameIsCandidate(const std::string& name) {
  if (name.starts_with("R$")) return true;
  return name.size() > 1 && name[0] == '_' && name[1] != '_';
}

// Names the script binds: declared, assigned, functions and their parameters.
std::set<std::string> runtimeNamesDefined(const std::string& code, const std::vector<RuntimeNameToken>& tokens) {
  std::set<std::string> defined;
  for (std::size_t t = 0; t < tokens.size(); ++t) {
    const RuntimeNameToken& token = tokens[t];
    const char before = runtimeNamePreviousChar(code, token.begin);
    const bool member = before == '.';
    std::size_t after = token.end;
    while (after < code.size() && (code[after] == ' ' || code[after] == '\t')) ++after;
    // A single `=` assigns, while `==`, `===` and `=>` are ruled out by the character that
    // follows.
    const bool assigned = after < code.size() && code[after] == '=' &&
                          (after + 1 >= code.size() || (code[after + 1] != '=' && code[after + 1] != '>'));
    // Assigning to a member such as `a._x = 1` binds no bare name. `window._x = 1` does, because
    // properties of `window` can be read without the prefix.
    if (assigned && (!member || (t > 0 && tokens[t - 1].name == "window"))) defined.insert(token.name);
    if (token.name == "function") {
      std::size_t open = code.find('(', token.end);
      std::size_t close = open == std::string::npos ? open : code.find(')', open);
      if (close == std::string::npos) continue;
      // In a named function the next token ends before the parenthesis and is the function's name.
      // In an anonymous one the next token lies behind it and is handled as a parameter below.
      if (t + 1 < tokens.size() && tokens[t + 1].end <= open) defined.insert(tokens[t + 1].name);
      for (std::size_t p = t + 1; p < tokens.size() && tokens[p].begin < close; ++p) {
        if (tokens[p].begin > open) defined.insert(tokens[p].name);
      }
    }
    // Arrow parameters: `(a, _b) =>` or `_a =>`.
    if (code.compare(after, 2, "=>") == 0) defined.insert(token.name);
    // In `(a, _b) =>` both names look ahead to the same `)`, and the arrow behind it makes them
    // parameters. In `f(a, _b);` no arrow follows, so the arguments are not taken as definitions.
    if (runtimeNameNextChar(code, token.end) == ',' || runtimeNameNextChar(code, token.end) == ')') {
      std::size_t close = code.find(')', token.end);
      if (close != std::string::npos && code.compare(close + 1, 3, " =>") == 0) defined.insert(token.name);
    }
  }
  return defined;
}

}  // namespace

std::set<std::string> undefinedRuntimeNames(const std::string& script) {
  const std::string code = runtimeNameCodeOnly(script);
  const std::vector<RuntimeNameToken> tokens = runtimeNameTokens(code);
  const std::set<std::string> defined = runtimeNamesDefined(code, tokens);
  std::set<std::string> missing;
  for (const RuntimeNameToken& token : tokens) {
    if (!runtimeNameIsCandidate(token.name) || defined.contains(token.name)) continue;
    // `item._draw(` calls a member of some object, which needs no definition in the script.
    if (runtimeNamePreviousChar(code, token.begin) == '.') continue;
    const char next = runtimeNameNextChar(code, token.end);
    // A runtime object is used through its members, so for `R$` names a dot counts like a call.
    // For `_name` only a parenthesis does.
    const bool called = next == '(' || (next == '.' && token.name.starts_with("R$"));
    if (called) missing.insert(token.name);
  }
  return missing;
}

}  // namespace tovik::web
