/*
 * Checks the calls found in a document's text and reports them as warnings. A call on a receiver
 * is looked up among that namespace's methods, and a plain call in the expression function table
 * unless the document declares its name. A known callee with a signature goes on to the argument
 * count, and only a fitting count leads to the check of literal kinds. The arguments are cut from
 * the raw text, so anything that is not plainly a literal is left unjudged. One suggestion cache
 * is shared through the context for the whole run.
 */
#include "analysis/validators/expressions/expression_call_validator.h"

#include <algorithm>

#include "analysis/actions/closest_names.h"
#include "analysis/diagnostics/expression_call.h"
#include "analysis/source/script_text.h"
#include "analysis/validators/expressions/builtin_functions_once.h"
#include "analysis/validators/expressions/expression_call_messages.h"
#include "base/text/utf8.h"
#include "language/expression/tovik_expression_context.h"
#include "language/expression/tovik_expression_function.h"
#include "language/namespaces/tovik_namespace.h"
#include "base/text/ascii.h"

namespace tovik::analysis {

namespace {

using language::TovikArgType;
using language::TovikFnSignature;

// The language whose string and list methods people write in expressions, which has none of them.
constexpr std::string_view kForeignLanguage = "JavaScript";

bool isWhitespaceAt(std::string_view text, std::size_t i) {
  std::size_t next = i;
  // Decodes a whole code point, so white space of several bytes is recognised too. The bounds test
  // must come first.
  return i < text.size() && isScriptWhitespace(base::decodeCodePoint(text, next));
}

// "@" + a name followed by a colon or white space: a variable or a macro of the document.
std::set<std::string> declaredNames(std::string_view text) {
  std::set<std::string> names;
  for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
    std::size_t end = at + 1;
    if (end >= text.size() || !base::isNameStart(text[end])) continue;
    while (end < text.size() && isIdentChar(text[end])) ++end;
    // "@row: 1" yields "row", while "user@host, x" yields nothing because a comma follows the
    // name. A name that ends the text is not counted either.
    if (end < text.size() && (text[end] == ':' || isWhitespaceAt(text, end))) {
      names.emplace(text.substr(at + 1, end - at - 1));
    }
  }
  return names;
}

// True for `size: 3` and `size : 3`. In `a ? b : c` the first name is followed by "?", so the
// segment stays positional.
bool isNamedArgument(std::string_view segment) {
  std::size_t i = skipScriptWhitespace(segment, 0);
  if (i >= segment.size() || !base::isNameStart(segment[i])) return false;
  while (i < segment.size() && isIdentChar(segment[i])) ++i;
  i = skipScriptWhitespace(segment, i);
  return i < segment.size() && segment[i] == ':';
}

// Accepts a parenthesised run of names, commas and white space with "{" after it, as in `(a,
// b){…}`. `(a + b)` stops at the "+" and is refused.
bool isCallbackLiteral(std::string_view segment) {
  if (segment.empty() || segment[0] != '(') return false;
  std::size_t i = 1;
  while (i < segment.size()) {
    if (base::isNameStart(segment[i]) || segment[i] == ',') {
      ++i;
    } else if (isWhitespaceAt(segment, i)) {
      i = skipScriptWhitespace(segment, i);
    } else {
      break;
    }
  }
  if (i >= segment.size() || segment[i] != ')') return false;
  i = skipScriptWhitespace(segment, i + 1);
  return i < segment.size() && segment[i] == '{';
}

// The whole segment must be consumed: "-3", "0x1F", "2.5" and "5." pass, while ".5", "12px" and "1
// + 2" do not.
bool isNumberLiteral(std::string_view segment) {
  std::size_t i = segment.starts_with('-') ? 1 : 0;
  const std::string_view body = segment.substr(i);
  if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X') &&
      std::all_of(body.begin() + 2, body.end(), base::isAsciiHexDigit)) {
    return true;
  }
  std::size_t j = 0;
  while (j < body.size() && base::isAsciiDigit(body[j])) ++j;
  if (j == 0) return false;
  if (j < body.size() && body[j] == '.') ++j;
  while (j < body.size() && base::isAsciiDigit(body[j])) ++j;
  return j == body.size();
}

// None means the kind cannot be told from the text, and the caller then accepts the argument.
std::optional<TovikArgType> literalShape(std::string_view raw) {
  const std::string_view segment = trimScript(raw);
  if (segment.empty()) return std::nullopt;
  if (segment[0] == '"' || segment[0] == '\'') {
    // The literal has to reach the end of the segment. In `"a" + b` it stops early, so no kind is
    // claimed for the expression.
    if (skipStringLiteral(segment, 0) == segment.size()) return TovikArgType::string;
    return std::nullopt;
  }
  if (segment[0] == '[') return TovikArgType::list;
  if (isCallbackLiteral(segment)) return TovikArgType::callback;
  if (isNumberLiteral(segment)) return TovikArgType::number;
  return std::nullopt;
}

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : std::string(separator)) + item;
  return out;
}

std::optional<std::string> suggestionFor(const std::string& name,
                                         const std::vector<std::string>& candidates) {
  // A name more than two edits away gives no suggestion.
  const std::vector<std::string> closest = closestNames(name, candidates, {.limit = 1, .maxDistance = 2});
  if (closest.empty()) return std::nullopt;
  return closest.front();
}

// A misspelt name tends to recur across a document; its nearest name is searched for once.
template <class Candidates>
const std::optional<std::string>& rememberedSuggestion(
    std::unordered_map<std::string, std::optional<std::string>>& suggestions, const std::string& key,
    const std::string& name, Candidates candidates) {
  // An empty suggestion is remembered as well, so a name with no near match is not searched for
  // again. `candidates` is a callable so that the list is built only on a miss. The returned
  // reference survives later insertions, because an unordered_map does not move its elements.
  const auto found = suggestions.find(key);
  if (found != suggestions.end()) return found->second;
  return suggestions.emplace(key, suggestionFor(name, candidates())).first->second;
}

}  // namespace

// Scans from the "(" with a bracket depth and splits only at commas of depth 1. `f(a, size: 3,
// g(b, c))` gives "a" and "g(b, c)": the named argument is dropped and the inner comma is at depth
// 2.
std::optional<std::vector<std::string>> ExpressionCallValidator::positionalArgs(std::string_view text,
                                                                                std::size_t open) {
  std::vector<std::string> arguments;
  std::string segment;
  int depth = 0;
  const auto closeSegment = [&] {
    const std::string_view trimmed = trimScript(segment);
    // Empty segments are dropped, so `f()` has no arguments and a trailing comma adds none.
    if (!trimmed.empty() && !isNamedArgument(segment)) arguments.emplace_back(trimmed);
    segment.clear();
  };
  for (std::size_t i = open; i < text.size();) {
    const char c = text[i];
    // A string is copied whole, so brackets and commas inside it neither change the depth nor
    // split an argument.
    if (c == '"' || c == '\'') {
      const std::size_t end = skipStringLiteral(text, i);
      if (depth == 1) segment.append(text.substr(i, end - i));
      i = end;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') {
      if (depth > 0) segment += c;
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      // This bracket closes the call itself, so it ends the last argument and is not part of it.
      if (depth == 1) {
        closeSegment();
        return arguments;
      }
      segment += c;
      --depth;
    } else if (c == ',' && depth == 1) {
      closeSegment();
    } else if (depth > 0) {
      segment += c;
    }
    ++i;
  }
  return std::nullopt;
}

void ExpressionCallValidator::validate(std::string_view text, const SourceMap& map,
                                       std::vector<Diagnostic>& diagnostics) const {
  // Must run before the table is queried below.
  ensureExpressionFunctionsRegistered();
  // A table without `map` is no basis for judging names: calls would be reported as unknown just
  // because it is not filled. Nothing is checked then.
  if (!language::TovikExpressionContext::hasFunction("map")) return;
  const std::set<std::string> declared = declaredNames(text);
  std::unordered_map<std::string, std::optional<std::string>> suggestions;
  const Context context{text, map, diagnostics, suggestions};
  for (const ExpressionCall& call : expressionCallsIn(text, map.offsets())) {
    if (call.isMember) {
      // A member call with no receiver name to look up is passed over.
      if (call.receiver) checkMemberCall(context, call);
    } else if (!declared.contains(call.name)) {
      checkCall(context, call);
    }
  }
}

void ExpressionCallValidator::checkMemberCall(const Context& context, const ExpressionCall& call) {
  const language::TovikNamespace* ns = language::tovikNamespace(*call.receiver);
  // The receiver is not a namespace, so nothing is known here about its methods and no finding is
  // made.
  if (ns == nullptr) return;
  if (const language::TovikNamespaceMethod* method = (*ns)[call.name]) {
    checkArity(context, *call.receiver + "." + call.name, method->signature, call);
    return;
  }
  const std::vector<std::string> methods = ns->methodNames();
  // The key includes the receiver, because the same misspelt method can have different nearest
  // names in two namespaces.
  const std::optional<std::string>& suggestion = rememberedSuggestion(
      context.suggestions, *call.receiver + "." + call.name, call.name, [&] { return methods; });
  context.diagnostics.push_back(diagnosticWithMessages(
      DiagnosticSeverity::warning, context.map.rangeForOffsets(call.start, call.nameEnd),
      "unknown_namespace_method",
      unknownNamespaceMethodMessages(ns->name, call.name, suggestion,
                                     suggestion ? std::string() : joined(methods, ", "))));
}

void ExpressionCallValidator::checkCall(const Context& context, const ExpressionCall& call) {
  if (const auto function = language::TovikExpressionContext::getFunction(call.name)) {
    // A function that gives no signature is known but unchecked, so any arguments pass.
    if (const std::optional<TovikFnSignature> signature = function->signature()) {
      checkArity(context, call.name, *signature, call);
    }
    return;
  }
  const std::optional<std::string>& suggestion = rememberedSuggestion(
      context.suggestions, call.name, call.name, [] { return language::TovikExpressionContext::functionNames(); });
  context.diagnostics.push_back(diagnosticWithMessages(
      DiagnosticSeverity::warning, context.map.rangeForOffsets(call.start, call.nameEnd), "unknown_function",
      unknownFunctionMessages(call.name, suggestion, kForeignLanguage)));
}

void ExpressionCallValidator::checkArity(const Context& context, const std::string& name,
                                         const TovikFnSignature& signature, const ExpressionCall& call) {
  // Call positions are UTF-16 offsets, while the argument scan indexes bytes. Without the
  // conversion, non-ASCII text before the call would shift the start.
  const std::size_t open = context.map.offsets().byteFromUtf16(call.openParen);
  const std::optional<std::vector<std::string>> arguments = positionalArgs(context.text, open);
  // An unclosed call has no reliable count, so it gets no finding here.
  if (!arguments) return;
  const int count = static_cast<int>(arguments->size());
  // Stays empty for a variadic function or one with no stated maximum; only the minimum applies
  // then.
  const std::optional<int> maximum = signature.variadic ? std::nullopt : signature.maxArgs;
  if (count >= signature.minArgs && (!maximum || count <= *maximum)) {
    checkArgTypes(context, name, signature, *arguments, call);
    return;
  }
  // A minimum of 1 reads "1+" without a maximum, "1–3" with a maximum of 3, and "1" when both are
  // equal.
  std::string expected = std::to_string(signature.minArgs);
  if (!maximum) {
    expected += "+";
  } else if (*maximum != signature.minArgs) {
    expected += "–" + std::to_string(*maximum);
  }
  std::optional<std::string> callbacks;
  if (!signature.callbackPositions.empty()) {
    std::vector<std::string> positions;
    // The signature counts positions from 0 and the message from 1, so positions 1 and 2 are shown
    // as "2/3".
    for (const int position : signature.callbackPositions) positions.push_back(std::to_string(position + 1));
    callbacks = joined(positions, "/");
  }
  const std::string given = std::to_string(count);
  context.diagnostics.push_back(diagnosticWithMessages(
      DiagnosticSeverity::warning, context.map.rangeForOffsets(call.start, call.nameEnd), "wrong_arity",
      wrongArityMessages(name, expected, given, callbacks)));
}

void ExpressionCallValidator::checkArgTypes(const Context& context, const std::string& name,
                                            const TovikFnSignature& signature,
                                            const std::vector<std::string>& arguments,
                                            const ExpressionCall& call) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const int position = static_cast<int>(i);
    const TovikArgType expected = signature.argTypeAt(position);
    if (expected == TovikArgType::any) continue;
    const std::optional<TovikArgType> given = literalShape(arguments[i]);
    // Only a recognised literal of another kind can be reported; variables and compound
    // expressions pass.
    if (!given || *given == expected) continue;
    if (expected == TovikArgType::collection && (*given == TovikArgType::list || *given == TovikArgType::map))
      continue;
    // There may be more arguments than names, so the index is tested first. Without a name, the
    // message uses the position counted from 1.
    const bool named = i < signature.argNames.size() && !signature.argNames[i].empty();
    context.diagnostics.push_back(diagnosticWithMessages(
        DiagnosticSeverity::warning, context.map.rangeForOffsets(call.start, call.nameEnd),
        "arg_type_mismatch",
        argTypeMismatchMessages(name, expected, *given,
                                named ? std::optional<std::string>(signature.argNames[i]) : std::nullopt,
                                i + 1)));
  }
}

}  // namespace tovik::analysis
