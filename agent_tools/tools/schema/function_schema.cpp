/*
 * Describes the expression functions by joining what the expression context knows at run time,
 * names and signatures, with the written texts from the documentation table. The public queries
 * that consult the context first make sure the functions are registered, directly or through
 * allNames; without that step the context could answer as if they did not exist.
 */
#include "agent_tools/tools/schema/function_schema.h"

#include <algorithm>
#include <mutex>

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/tools/schema/function_docs.h"
#include "base/text/case_mapping.h"
#include "language/expression/tovik_expression_context.h"
#include "language/functions/builtin_functions.h"

namespace tovik::agent_tools {

namespace {

// The table is keyed by class name, so the function object is needed, not just its expression
// name. No row gives an empty text.
std::string functionDoc(const language::TovikExpressionFunction& function) {
  const std::optional<std::string_view> text = functionDocText(function.className());
  return text ? std::string(*text) : std::string();
}

std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\t' || text.back() == '\r'))
    text.pop_back();
  return text;
}

}  // namespace

void FunctionSchema::ensureRegistered() {
  // call_once runs the registrations a single time even with concurrent callers; if one throws,
  // the flag stays unset and the next call tries again.
  static std::once_flag registered;
  std::call_once(registered, [] {
    language::registerBuiltinExpressionFunctions();
    language::registerAggregateFunctions();
    language::registerHigherOrderFunctions();
  });
}

std::vector<std::string> FunctionSchema::allNames() {
  ensureRegistered();
  std::vector<std::string> names = language::TovikExpressionContext::functionNames();
  // UTF-8 byte order is code point order, which for these ASCII names is code unit order.
  std::sort(names.begin(), names.end());
  return names;
}

bool FunctionSchema::has(const std::string& name) {
  ensureRegistered();
  return language::TovikExpressionContext::hasFunction(name);
}

// Ignores case and returns names in sorted order. An empty term is found in every name, so it
// returns them all.
std::vector<std::string> FunctionSchema::search(const std::string& term) {
  const std::string lowered = base::toLowerCase(term);
  std::vector<std::string> found;
  for (const std::string& name : allNames()) {
    if (base::toLowerCase(name).find(lowered) != std::string::npos) {
      found.push_back(name);
      // A hit in the name skips the text, so a name is added once at most.
      continue;
    }
    const auto function = language::TovikExpressionContext::getFunction(name);
    const std::string doc = function ? functionDoc(*function) : std::string();
    if (!doc.empty() && base::toLowerCase(doc).find(lowered) != std::string::npos) found.push_back(name);
  }
  return found;
}

std::string FunctionSchema::signatureLine(const std::string& name, const language::TovikExpressionFunction& function) {
  const std::optional<language::TovikFnSignature> signature = function.signature();
  if (!signature) return name + "(…)";
  // Optional arguments are shown too. With minArgs 1, maxArgs 3 and two argNames, the third label
  // becomes "arg3"; without maxArgs, the minimum is used.
  const int count = signature->maxArgs.value_or(signature->minArgs);
  std::vector<std::string> labels;
  for (int i = 0; i < count; ++i) {
    std::string label = static_cast<std::size_t>(i) < signature->argNames.size()
                            ? signature->argNames[static_cast<std::size_t>(i)]
                            : "arg" + std::to_string(i + 1);
    const auto& callbacks = signature->callbackPositions;
    // Positions count from 0: with labels `list` and `test` and callback position 1, the result is
    // `name(list, (test){…})`.
    if (std::find(callbacks.begin(), callbacks.end(), i) != callbacks.end()) label = "(" + label + "){…}";
    labels.push_back(std::move(label));
  }
  if (signature->variadic) labels.push_back("…");
  std::string joined;
  for (std::size_t i = 0; i < labels.size(); ++i) joined += (i ? ", " : "") + labels[i];
  return name + "(" + joined + ")";
}

// An unknown name comes back as it is, without parentheses.
std::string FunctionSchema::compactLine(const std::string& name) {
  ensureRegistered();
  const auto function = language::TovikExpressionContext::getFunction(name);
  return mdCodeSpan(function ? signatureLine(name, *function) : name);
}

std::string FunctionSchema::fullMd(const std::string& name) {
  ensureRegistered();
  const auto function = language::TovikExpressionContext::getFunction(name);
  if (!function) return mdCodeSpan(name) + " — unknown function.";
  std::string out = mdH(mdCodeSpan(name) + " — function") + "\n" + mdCodeSpan(signatureLine(name, *function));
  const std::string doc = functionDoc(*function);
  if (!doc.empty()) out += "\n\n" + doc;
  return withoutTrailingBlanks(std::move(out));
}

}  // namespace tovik::agent_tools
