/*
 * Compares macro calls, elements named "$Name", with the signatures gathered from the document's
 * "@Name" declarations. The declarations are collected first into a table keyed by the bare name,
 * so a call may stand above its declaration. Child counts are then checked across all elements,
 * followed by the positional and named arguments of each call. Signatures point at default values
 * owned by the parsed elements, so the table must not outlive the analysis result. A call with no
 * matching declaration is passed over.
 */
#include "analysis/validators/macros/macro_call_validator.h"

#include <algorithm>
#include <set>

#include "analysis/actions/closest_names.h"
#include "analysis/parser/analysis_result.h"
#include "analysis/source/letter_case.h"
#include "analysis/source/param_locator.h"
#include "analysis/source/script_text.h"
#include "analysis/source/text_lines.h"
#include "analysis/validators/element_fields.h"
#include "analysis/validators/macros/macro_call_messages.h"
#include "language/elements/tovik_element.h"
#include "base/text/ascii.h"

namespace tovik::analysis {

namespace {

using language::TovikElement;
using language::TovikValue;

// Returns the index just past the word, which is the text size when the word runs to the end.
std::size_t wordEnd(std::string_view text, std::size_t from) {
  while (from < text.size() && base::isNameChar(text[from])) ++from;
  return from;
}

// Keeps the order of first appearance, which later becomes the order of names shown in the
// contract.
void addOnce(std::vector<std::string>& names, std::string name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}

// Names written as "name: @…" on the header line.
void addHeaderAliases(std::string_view line, std::vector<std::string>& names) {
  for (std::size_t p = 0; p < line.size();) {
    if (!base::isNameStart(line[p])) {
      ++p;
      continue;
    }
    const std::size_t q = wordEnd(line, p);
    std::size_t k = skipScriptWhitespace(line, q);
    if (k < line.size() && line[k] == ':') {
      k = skipScriptWhitespace(line, k + 1);
      // In "title: @heading" the word before the colon is added, while "size: 12" adds nothing
      // because no '@' follows.
      if (k < line.size() && line[k] == '@') addOnce(names, std::string(line.substr(p, q - p)));
    }
    // Resumes right after the word rather than after its value, so several aliases on one line are
    // found.
    p = q;
  }
}

// Takes in the words without parsing the expression: "a + b" adds both a and b.
void addIdentifiers(std::string_view text, std::vector<std::string>& names) {
  for (std::size_t p = 0; p < text.size();) {
    if (!base::isNameStart(text[p])) {
      ++p;
      continue;
    }
    const std::size_t q = wordEnd(text, p);
    addOnce(names, std::string(text.substr(p, q - p)));
    p = q;
  }
}

// Every "$name" and every identifier inside "{…}" of the indented body below the header.
void addBodyRefs(const TextLines& lines, std::size_t header, std::vector<std::string>& names) {
  for (std::size_t j = header + 1; j < lines.size(); ++j) {
    const std::string_view line = lines.line(j);
    // Blank lines do not end the body. Skipping them first also guarantees that line[0] exists for
    // the indentation test below.
    if (trimScript(line).empty()) continue;
    if (line[0] != ' ' && line[0] != '\t') break;
    for (std::size_t d = line.find('$'); d != std::string_view::npos; d = line.find('$', d + 1)) {
      if (d + 1 < line.size() && base::isNameStart(line[d + 1])) {
        addOnce(names, std::string(line.substr(d + 1, wordEnd(line, d + 1) - d - 1)));
      }
    }
    // Each '{' is paired with the next '}' on the same line, and an unclosed brace ends the search
    // for that line.
    for (std::size_t open = line.find('{'); open != std::string_view::npos;) {
      const std::size_t close = line.find('}', open + 1);
      if (close == std::string_view::npos) break;
      addIdentifiers(line.substr(open + 1, close - open - 1), names);
      open = line.find('{', close + 1);
    }
  }
}

// The result is both compared and printed in the message. No value means that the kind cannot be
// judged, and the caller then makes no comparison.
std::optional<std::string> kindOf(const TovikValue* value) {
  if (value == nullptr) return std::nullopt;
  if (value->isNumber()) return "a number";
  if (value->isBool()) return "a boolean";
  if (value->isList()) return "a list";
  if (value->isMap()) return "an object";
  if (value->isText()) {
    const std::string& text = value->asText();
    // Text that starts as a reference or an expression, or that spells null, may stand for a value
    // of another kind, so it is not treated as a string.
    if (text.starts_with('$') || text.starts_with('@') || text.starts_with('{') || text == "null")
      return std::nullopt;
    return "a string";
  }
  return std::nullopt;
}

// The quotes keep the text "12" apart from the number 12 in messages.
std::string defaultText(const TovikValue& value) {
  return value.isText() ? "\"" + value.asText() + "\"" : language::tovikTextForm(value);
}

struct CallContext {
  const AnalysisResult& result;
  std::string_view text;
  std::vector<Diagnostic>& diagnostics;
};

void checkChildCount(const AnalysisResult& result, const OrderedTable<MacroCallValidator::Signature>& table,
                     std::vector<Diagnostic>& diagnostics) {
  const auto& elements = result.elements();
  const auto isCall = [&](const TovikElement& parent) {
    const std::optional<std::string>& name = parent.name;
    return name && name->starts_with('$') && table.find(name->substr(1)) != nullptr;
  };
  for (const ChildGroup& group : groupByParent(elements, isCall)) {
    const std::optional<std::string>& name = group.parent->name;
    if (group.children.size() < 2) continue;
    const std::string count = std::to_string(group.children.size());
    // The finding is placed on the second child, the first one beyond the single child a call
    // takes.
    diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::warning,
                                                 elements[group.children[1]].second, "macro_call_children",
                                                 macroCallChildrenMessages(*name, count)));
  }
}

// Gives at most one finding per call. With 2 declared and 3 passed it reports the counts; with
// none declared it shows the contract, so the author can switch to names.
void checkPositional(const TovikElement& call, const SourceRange& range,
                     const MacroCallValidator::Signature& signature, std::vector<Diagnostic>& diagnostics) {
  if (call.positional.size() <= signature.positionalCount) return;
  const std::string& name = *call.name;
  const std::string passed = std::to_string(call.positional.size());
  if (signature.positionalCount > 0) {
    const std::string declared = std::to_string(signature.positionalCount);
    diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::warning, range, "macro_positional_arg",
                                                 macroPositionalCountMessages(name, declared, passed)));
    return;
  }
  diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::warning, range, "macro_positional_arg",
                                               macroPositionalArgMessages(name, signature.contract())));
}

void checkNamed(const CallContext& context, const TovikElement& call, const SourceRange& range,
                const MacroCallValidator::Signature& signature) {
  const std::string& name = *call.name;
  for (const auto& [key, value] : call.params) {
    // These two keys are accepted on any call without being declared.
    if (key == "id" || key == "if") continue;
    const std::optional<ParamValueSpan> located =
        locateParamValue(context.result.sourceMap(), context.text, range, key);
    if (signature.accepts(key)) {
      // Null for an implicit name, which has no default. kindOf then returns no value and the
      // comparison is skipped, so the dereference below happens just for declared names.
      const TovikValue* declared = signature.defaultOf(key);
      const std::optional<std::string> declaredKind = kindOf(declared);
      const std::optional<std::string> passedKind = kindOf(&value);
      if (!declaredKind || !passedKind || *declaredKind == *passedKind) continue;
      const std::string written = defaultText(*declared);
      context.diagnostics.push_back(diagnosticWithMessages(
          DiagnosticSeverity::warning, located ? located->valueRange : range, "macro_arg_type",
          macroArgTypeMessages(name, key, written, *declaredKind, *passedKind)));
      continue;
    }
    // One name within distance 3 at most; it serves both the message and the suggestion field of
    // the finding.
    const std::vector<std::string> closest =
        closestNames(key, signature.candidates(), {.limit = 1, .maxDistance = 3});
    Diagnostic finding = diagnosticWithMessages(
        DiagnosticSeverity::warning, located ? located->keyRange : range, "macro_unknown_arg",
        macroUnknownArgMessages(name, key,
                                closest.empty() ? std::nullopt : std::optional<std::string>(closest.front()),
                                signature.contract()));
    if (!closest.empty()) finding.suggestion = closest.front();
    context.diagnostics.push_back(std::move(finding));
  }
}

}  // namespace

bool MacroCallValidator::Signature::accepts(const std::string& key) const {
  // Stored default pointers are addresses of real values, so a null from defaultOf means "not
  // declared" and cannot mean "declared without a value".
  return defaultOf(key) != nullptr || std::find(implicit.begin(), implicit.end(), key) != implicit.end();
}

const TovikValue* MacroCallValidator::Signature::defaultOf(const std::string& key) const {
  for (const auto& [name, value] : declared) {
    if (name == key) return value;
  }
  return nullptr;
}

std::vector<std::string> MacroCallValidator::Signature::candidates() const {
  std::vector<std::string> names;
  for (const auto& [name, value] : declared) names.push_back(name);
  names.insert(names.end(), implicit.begin(), implicit.end());
  return names;
}

// Lists what a call may pass, separated by spaces, with defaults where they exist: title:"Hi"
// size:12 onTap.
std::string MacroCallValidator::Signature::contract() const {
  std::string out;
  const auto add = [&](const std::string& item) { out += (out.empty() ? "" : " ") + item; };
  for (const auto& [name, value] : declared) add(name + ":" + defaultText(*value));
  for (const std::string& name : implicit) add(name);
  return out;
}

// Reads declared parameters from the parsed elements and implicit ones from the source text, so
// the text must be the one the result was parsed from; otherwise the line numbers would not match.
OrderedTable<MacroCallValidator::Signature> MacroCallValidator::declarations(const AnalysisResult& result,
                                                                             std::string_view text) {
  const TextLines lines(text);
  OrderedTable<Signature> table;
  for (const auto& [element, range] : result.elements()) {
    if (!element->name || element->name->size() < 2 || !element->name->starts_with('@')) continue;
    // Requires the name to start at column 0 with a capital letter after the '@'; other '@'
    // elements are not taken as macro declarations.
    if (range.start.column != 0 || !startsWithCapitalLetter(std::string_view(*element->name).substr(1)))
      continue;
    Signature signature;
    // Stores the address of the parsed value, not a copy.
    for (const auto& [key, value] : element->params) signature.declared.emplace_back(key, &value);
    const auto line = static_cast<std::size_t>(range.start.line);
    std::vector<std::string> implicit;
    if (line < lines.size()) {
      addBodyRefs(lines, line, implicit);
      addHeaderAliases(lines.line(line), implicit);
    }
    for (std::string& name : implicit) {
      // A name that already has a default stays out of the implicit list, so candidates() and
      // contract() do not show it twice.
      if (signature.defaultOf(name) == nullptr) signature.implicit.push_back(std::move(name));
    }
    signature.positionalCount = element->positional.size();
    // Dropping the '@' here matches dropping the '$' at lookup, so "@Card" and "$Card" meet under
    // "Card".
    table.set(element->name->substr(1), std::move(signature));
  }
  return table;
}

void MacroCallValidator::validate(const AnalysisResult& result, std::string_view text,
                                  std::vector<Diagnostic>& diagnostics) const {
  const OrderedTable<Signature> table = declarations(result, text);
  if (table.empty()) return;
  checkChildCount(result, table, diagnostics);
  const CallContext context{result, text, diagnostics};
  for (const auto& [element, range] : result.elements()) {
    if (!element->name || !element->name->starts_with('$')) continue;
    const Signature* signature = table.find(element->name->substr(1));
    if (signature == nullptr) continue;
    checkPositional(*element, range, *signature, diagnostics);
    checkNamed(context, *element, range, *signature);
  }
}

}  // namespace tovik::analysis
