/*
 * Shortens generated effect statements in two separate passes. The first works on structured
 * effects and merges those that differ only in their element; the second works on finished
 * statement text, swapping literals, numbers and state keys for parameters of a shared function.
 * Both group first, then price the result against the plain statements and keep the plain form
 * when nothing is gained. The kinds reported by the first pass tell `fanRuntime` which browser
 * helpers the merged statements need.
 */
#include "web/client/effect_fan_out.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "base/text/utf8.h"
#include "web/reactive/js_emitter.h"

namespace tovik::web {

namespace {

// Costs are counted in UTF-16 units, the way JavaScript measures text, so "é" costs 1 although it
// takes two bytes in UTF-8.
std::size_t units(const std::string& text) { return base::utf16Length(text); }

std::string keyList(const std::vector<std::string>& keys) {
  std::string out;
  for (std::size_t i = 0; i < keys.size(); ++i) out += (i ? ", " : "") + jsQuoted(keys[i]);
  return out;
}

// "attr:title" gives "attr"; a property without a colon, such as "text", is its own kind.
std::string kindOf(const std::string& property) {
  std::size_t colon = property.find(':');
  return colon == std::string::npos ? property : property.substr(0, colon);
}

// The cast matters: `isalnum` is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// `start` and `end` are a half-open byte range in the statement. `argument` is what a call would
// pass: the quoted identifier without "state." for a key, the source text unchanged for a value.
struct FanOutToken {
  enum class Kind { key, value } kind;
  std::size_t start, end;
  std::string argument;
};

// Key tokens ("state." + identifier), single-quoted literals and standalone numbers.
std::vector<FanOutToken> tokensOf(const std::string& s) {
  std::vector<FanOutToken> tokens;
  std::size_t i = 0;
  while (i < s.size()) {
    // The character before must not belong to an identifier, so `mystate.x` is no key. Only the
    // first name is taken: `state.a.b` yields the key `a` and leaves `.b` in the surrounding text.
    if (s.compare(i, 6, "state.") == 0 && i + 6 < s.size() &&
        (std::isalpha(static_cast<unsigned char>(s[i + 6])) || s[i + 6] == '_' || s[i + 6] == '$') &&
        (i == 0 || !isIdentChar(s[i - 1]))) {
      std::size_t j = i + 6;
      while (j < s.size() && isIdentChar(s[j])) ++j;
      tokens.push_back({FanOutToken::Kind::key, i, j, jsQuoted(s.substr(i + 6, j - i - 6))});
      i = j;
      continue;
    }
    if (s[i] == '\'') {
      std::size_t j = i + 1;
      bool closed = false;
      while (j < s.size()) {
        // An escaped character is stepped over as a pair, so `\'` does not end the literal.
        if (s[j] == '\\' && j + 1 < s.size()) {
          j += 2;
        } else if (s[j] == '\'') {
          closed = true;
          break;
        } else {
          ++j;
        }
      }
      // A literal that never closes gives no token; the quote is treated as ordinary text and
      // scanning resumes right after it.
      if (closed) {
        tokens.push_back({FanOutToken::Kind::value, i, j + 1, s.substr(i, j + 1 - i)});
        i = j + 1;
        continue;
      }
    }
    // Digits after a dot or an identifier character are not a number of their own. A minus sign is
    // not part of the token, so `-3` and `3` lead to different shapes.
    if (std::isdigit(static_cast<unsigned char>(s[i])) && (i == 0 || (!isIdentChar(s[i - 1]) && s[i - 1] != '.'))) {
      std::size_t j = i;
      while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      if (j + 1 < s.size() && s[j] == '.' && std::isdigit(static_cast<unsigned char>(s[j + 1]))) {
        ++j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      }
      // Digits that run into letters, as in `0x1F` or `1e5`, are passed over whole, because
      // replacing only their leading part would break the number.
      if (j >= s.size() || !isIdentChar(s[j])) {
        tokens.push_back({FanOutToken::Kind::value, i, j, s.substr(i, j - i)});
        i = j;
        continue;
      }
      while (j < s.size() && isIdentChar(s[j])) ++j;
      i = j;
      continue;
    }
    if (isIdentChar(s[i])) {
      // Skip the rest of an identifier so its digits are not taken as numbers.
      std::size_t j = i;
      while (j < s.size() && isIdentChar(s[j])) ++j;
      i = j;
      continue;
    }
    ++i;
  }
  return tokens;
}

}  // namespace

std::string plainEffect(const Effect& effect) {
  return "_on([" + keyList(effect.keys) + "], () => { " + effect.body + " });";
}

// The effect must have its `fan` set. Keys, property and value are taken from this one effect, so
// the elements in `ids` must agree on all three.
std::string fannedEffect(const Effect& effect, const std::vector<std::string>& ids) {
  std::string joined;
  for (std::size_t i = 0; i < ids.size(); ++i) joined += (i ? " " : "") + ids[i];
  const EffectFan& fan = *effect.fan;
  std::string kind = kindOf(fan.property);
  std::string call;
  if (kind == "text") {
    call = "_textAll(" + jsQuoted(joined) + ", " + fan.value + ")";
  } else if (kind == "attr") {
    // Drops the five characters of "attr:", so "attr:title" passes "title".
    call = "_attrAll(" + jsQuoted(joined) + ", " + jsQuoted(fan.property.substr(5)) + ", " + fan.value + ")";
  } else {
    // A property that is neither text, attribute nor "style:" prefixed is passed whole as a style
    // name.
    std::string name = fan.property.starts_with("style:") ? fan.property.substr(6) : fan.property;
    call = "_styleAll(" + jsQuoted(joined) + ", " + jsQuoted(name) + ", " + fan.value + ")";
  }
  return "_on([" + keyList(effect.keys) + "], () => { " + call + "; });";
}

// Effects qualify one by one, are grouped by keys, property and value, and a group is replaced
// only if it has two members and the merged text is no longer. The merged statement takes the
// place of the first member.
FanOut fanOutEffects(const std::vector<Effect>& effects) {
  std::map<std::pair<std::string, std::string>, int> perTarget;
  for (const auto& effect : effects) {
    // Counts how many effects write the same property of the same element.
    if (effect.fan) ++perTarget[{effect.fan->elementId, effect.fan->property}];
  }
  // A merged call evaluates its value once for all elements. Two elements that each show
  // `R$.random(` would then get the same number, so values containing these calls are not merged.
  static const std::array<std::string_view, 5> impure = {"R$.random(", "R$.now(", "R$.today(", "R$.action(",
                                                         "R$.print("};
  std::vector<std::string> groupOf(effects.size());
  std::map<std::string, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const Effect& effect = effects[i];
    if (!effect.fan || effect.fan->property == "attr:href") continue;
    // The grouped call lists its ids with spaces between them.
    if (effect.fan->elementId.find_first_of(" '\\") != std::string::npos) continue;
    // When two effects write the same target, their order decides which write lasts. Merging moves
    // later members forward, so such effects keep their own places.
    if (perTarget[{effect.fan->elementId, effect.fan->property}] != 1) continue;
    bool pure = std::none_of(impure.begin(), impure.end(), [&](std::string_view call) {
      return effect.fan->value.find(call) != std::string::npos;
    });
    if (!pure) continue;
    std::string key;
    // Key order counts: effects on `a,b` and on `b,a` land in different groups. An effect on `n`
    // setting text to `state.n` gets the group key "n text state.n".
    for (std::size_t k = 0; k < effect.keys.size(); ++k) key += (k ? "," : "") + effect.keys[k];
    key += " " + effect.fan->property + " " + effect.fan->value;
    groupOf[i] = key;
    groups[key].push_back(i);
  }
  std::map<std::string, std::string> fannedText;
  for (const auto& [key, members] : groups) {
    if (members.size() < 2) continue;
    std::vector<std::string> ids;
    std::size_t plainCost = 0;
    for (std::size_t member : members) {
      ids.push_back(effects[member].fan->elementId);
      // The extra 1 on each side stands for the line break after a statement.
      plainCost += units(plainEffect(effects[member])) + 1;
    }
    std::string text = fannedEffect(effects[members.front()], ids);
    // At equal length the merged form wins, unlike in `hoistShapes`, where a tie keeps the
    // statements.
    if (plainCost >= units(text) + 1) fannedText[key] = text;
  }
  FanOut out;
  for (std::size_t i = 0; i < effects.size(); ++i) {
    // An empty group key marks an effect that did not qualify.
    auto fanned = groupOf[i].empty() ? fannedText.end() : fannedText.find(groupOf[i]);
    if (fanned == fannedText.end()) {
      out.statements.push_back(plainEffect(effects[i]));
      continue;
    }
    // Indices were added in rising order, so the front is the earliest member. The others emit
    // nothing, which leaves fewer statements than effects.
    if (groups[groupOf[i]].front() != i) continue;
    out.statements.push_back(fanned->second);
    std::string kind = kindOf(effects[i].fan->property);
    // Folds all remaining kinds into "style", matching the fallback in `fannedEffect` and the name
    // `fanRuntime` looks for.
    if (kind != "text" && kind != "attr") kind = "style";
    if (std::find(out.kinds.begin(), out.kinds.end(), kind) == out.kinds.end()) out.kinds.push_back(kind);
  }
  return out;
}

// `_all` is written even for an empty list, since the three helpers build on it. It skips ids with
// no element in the document.
std::string fanRuntime(const std::vector<std::string>& kinds) {
  auto used = [&](const char* kind) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); };
  std::string out =
      "function _all(ids, f) { ids.split(' ').forEach(function (id) { var el = document.getElementById(id); if "
      "(el) f(el); }); }";
  if (used("style")) out += "\nfunction _styleAll(ids, p, v) { _all(ids, function (el) { el.style.setProperty(p, v); }); }";
  if (used("text")) out += "\nfunction _textAll(ids, v) { _all(ids, function (el) { el.textContent = v; }); }";
  if (used("attr")) out += "\nfunction _attrAll(ids, n, v) { _all(ids, function (el) { el.setAttribute(n, v); }); }";
  return out;
}

namespace {

// `shape` is the statement with each token replaced by a marker byte; `tokens` lists what was
// taken out, in the same order.
struct Shaped {
  std::string shape;
  std::vector<FanOutToken> tokens;
};

// The largest possible index, which no real parameter reaches.
constexpr std::size_t kSameInEveryCall = static_cast<std::size_t>(-1);

// Which parameter each token of a shape becomes. A token with one text in every call stays in
// the function's body, and tokens equal to an earlier one in every call share its parameter.
struct ShapeParameters {
  std::vector<std::size_t> of;      // per token: its parameter, or kSameInEveryCall
  std::vector<std::size_t> passed;  // per parameter: the token whose text the call passes
  std::size_t count = 0;
};

// Members must be non-empty and share one shape, which gives them equal token counts and makes
// `t[j]` valid in each. With arguments 'a', 'r1', 'a' in one statement and 'b', 'r2', 'b' in the
// other, `of` becomes 0, 1, 0 and `passed` becomes 0, 1, so the call needs two arguments, not
// three.
ShapeParameters shapeParameters(const std::vector<Shaped>& shaped, const std::vector<std::size_t>& members) {
  const std::size_t n = shaped[members.front()].tokens.size();
  auto sameIn = [&](auto&& equal) {
    return std::all_of(members.begin(), members.end(),
                       [&](std::size_t m) { return equal(shaped[m].tokens); });
  };
  ShapeParameters result;
  result.of.assign(n, kSameInEveryCall);
  const std::vector<FanOutToken>& first = shaped[members.front()].tokens;
  for (std::size_t j = 0; j < n; ++j) {
    if (sameIn([&](const std::vector<FanOutToken>& t) { return t[j].argument == first[j].argument; })) continue;
    for (std::size_t earlier : result.passed) {
      // Sharing needs equality in each member; a match in just one statement would pass the wrong
      // text elsewhere.
      if (sameIn([&](const std::vector<FanOutToken>& t) { return t[j].argument == t[earlier].argument; })) {
        result.of[j] = result.of[earlier];
        break;
      }
    }
    if (result.of[j] != kSameInEveryCall) continue;
    result.of[j] = result.count++;
    result.passed.push_back(j);
  }
  return result;
}

}  // namespace

// Statements are replaced one for one, so their number and order stay as given.
HoistedShapes hoistShapes(const std::vector<std::string>& statements) {
  std::vector<Shaped> shaped(statements.size());
  std::vector<std::string> order;
  std::map<std::string, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < statements.size(); ++i) {
    const std::string& s = statements[i];
    // Double-quoted literals could hold text the tokens would split; such statements stay whole.
    if (s.find('\n') != std::string::npos || s.find('"') != std::string::npos) continue;
    auto tokens = tokensOf(s);
    if (tokens.empty()) continue;
    std::string shape;
    std::size_t at = 0;
    for (const auto& token : tokens) {
      shape += s.substr(at, token.start - at);
      // Keys and values get different markers because they are rebuilt differently. `f(state.a,
      // 12);` becomes `f(`, marker 1, `, `, marker 2, `);`.
      shape += token.kind == FanOutToken::Kind::key ? "\x01" : "\x02";
      at = token.end;
    }
    shape += s.substr(at);
    shaped[i] = {shape, tokens};
    // The map sorts by text, so first appearance is recorded separately to number the functions in
    // statement order.
    if (!groups.contains(shape)) order.push_back(shape);
    groups[shape].push_back(i);
  }
  HoistedShapes out;
  std::map<std::size_t, std::string> replaced;
  for (const auto& shape : order) {
    const auto& members = groups[shape];
    if (members.size() < 2) continue;
    // Numbered by functions accepted so far, so a group rejected below leaves its name to the next
    // one.
    const std::string name = "_h" + std::to_string(out.functions.size());
    const ShapeParameters parameters = shapeParameters(shaped, members);
    std::string body;
    std::size_t j = 0;
    const std::vector<FanOutToken>& first = shaped[members.front()].tokens;
    for (char c : shape) {
      if (c != '\x01' && c != '\x02') {
        body += c;
        continue;
      }
      const std::size_t token = j++;
      if (parameters.of[token] == kSameInEveryCall) {
        // Restores the source text, not `argument`, which for a key would be the quoted name
        // instead of `state.name`.
        body += statements[members.front()].substr(first[token].start, first[token].end - first[token].start);
        continue;
      }
      const std::string parameter = "_a" + std::to_string(parameters.of[token]);
      // The call passes a key as a quoted name, so the body has to index `state` with it.
      body += c == '\x01' ? "state[" + parameter + "]" : parameter;
    }
    std::string params;
    for (std::size_t k = 0; k < parameters.count; ++k) params += (k ? "," : "") + ("_a" + std::to_string(k));
    std::string function = "function " + name + "(" + params + ") { " + body + " }";
    std::size_t callCost = 0, statementCost = 0;
    std::vector<std::string> calls;
    for (std::size_t member : members) {
      std::string arguments;
      const auto& tokens = shaped[member].tokens;
      for (std::size_t k : parameters.passed)
        arguments += (arguments.empty() ? "" : ",") + tokens[k].argument;
      calls.push_back(name + "(" + arguments + ");");
      // The 4 covers both parentheses, the semicolon and the line break: `_h0('a');` costs 3 + 3 +
      // 4 = 10. Identical statements need no arguments and become `_h0();`.
      callCost += units(name) + units(arguments) + 4;
      statementCost += units(statements[member]) + 1;
    }
    // The function and its calls together must be strictly shorter than the statements they
    // replace.
    if (units(function) + callCost + 1 >= statementCost) continue;
    out.functions.push_back(function);
    for (std::size_t k = 0; k < members.size(); ++k) replaced[members[k]] = calls[k];
  }
  for (std::size_t i = 0; i < statements.size(); ++i) {
    auto found = replaced.find(i);
    out.statements.push_back(found == replaced.end() ? statements[i] : found->second);
  }
  return out;
}

}  // namespace tovik::web
