/*
 * Reports three kinds of doubtful variable read in a document: a `$` read with a subscript, a read
 * outside the declaring element, and a name nothing declares. One VariableScanner over the text
 * supplies the spans, and Reporter turns their byte offsets into source ranges as findings are
 * appended to the caller's vector. The names read by each expression are collected once and shared
 * by the scope rule and the unknown-name rule. The unknown-name rule runs last, because an import
 * line or a macro library ends validation before it.
 */
#include "analysis/validators/expressions/expression_variable_validator.h"

#include <array>
#include <set>
#include <string>

#include "analysis/validators/expressions/expression_variable_messages.h"
#include "fmt/format.h"

#include "analysis/validators/expressions/builtin_functions_once.h"
#include "analysis/validators/expressions/variable_scanner.h"
#include "language/expression/tovik_expression_context.h"
#include "language/namespaces/tovik_namespace.h"
#include "base/text/ascii.h"

namespace tovik::analysis {

namespace {

using Span = VariableScanner::Span;

// Built on the first call and kept for the life of the process, so the namespace list is walked
// once.
const std::set<std::string>& ambientNames() {
  static const std::set<std::string> names = [] {
    std::set<std::string> all{"data"};
    for (const language::TovikNamespace& ns : language::tovikNamespaces()) all.insert(ns.name);
    return all;
  }();
  return names;
}

// The scanner knows no keywords, so literals such as `true` and words such as `if` come back from
// identifiersIn as ordinary reads and have to be let through here.
bool isAlwaysAccepted(const std::string& name) {
  static const std::set<std::string> kWords{"true", "false", "null", "if",   "else", "zero",
                                            "one",  "two",   "few",  "many", "other"};
  return kWords.contains(name) || ambientNames().contains(name);
}

struct Reporter {
  std::string_view text;
  const SourceMap& map;
  std::vector<Diagnostic>& diagnostics;

  // Scanner offsets count bytes while the source map counts UTF-16 units, so both ends are
  // converted first. Passing bytes straight through would shift each range that follows a
  // non-ASCII character.
  [[nodiscard]] SourceRange range(std::size_t start, std::size_t end) const {
    const TextOffsets& offsets = map.offsets();
    return map.rangeForOffsets(offsets.utf16FromByte(start), offsets.utf16FromByte(end));
  }
};

void reportDollarSubscripts(const VariableScanner& scanner, const std::vector<Span>& dollarRefs,
                            const Reporter& out) {
  const std::string_view text = out.text;
  for (const Span& span : dollarRefs) {
    if (span.placeholder) continue;
    // The span covers just the first name, so this steps over `.member` parts to reach a possible
    // bracket: for `$a.b[0]` it passes `.b` and stops at `[`. A dot with no name after it ends the
    // walk.
    std::size_t q = span.end;
    while (q + 1 < text.size() && text[q] == '.' && base::isNameStart(text[q + 1])) {
      q += 1;
      while (q < text.size() && base::isNameChar(text[q])) ++q;
    }
    if (q >= text.size() || text[q] != '[') continue;
    const std::optional<std::size_t> close = scanner.matchBracket(q);
    if (!close) continue;
    const std::string read(text.substr(span.start, *close + 1 - span.start));
    // A dollar span starts after the `$`, so the range goes one byte back to include it. With
    // `$a[0]` at byte 10, the span starts at 11 and the bracket closes at 14, giving the range 10
    // to 15 and the quoted read `a[0]`.
    out.diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::error,
                                                     out.range(span.start - 1, *close + 1),
                                                     "dollar_subscript", dollarSubscriptMessages(read)));
  }
}

void reportOutOfScope(const VariableScanner& scanner, const std::vector<std::vector<Span>>& expressionReads,
                      const std::vector<Span>& dollarRefs, const Reporter& out) {
  const auto scopes = scanner.declarationScopes();
  if (scopes.empty()) return;
  const SourceMap& map = out.map;
  const auto check = [&](const Span& read) {
    const std::string name(out.text.substr(read.start, read.end - read.start));
    const auto scope = scopes.find(name);
    // Scopes are half-open. A name without an entry is either undeclared, which the unknown-name
    // rule handles, or declared more than once, which leaves no single scope to test against.
    if (scope == scopes.end() || (scope->second.start <= read.start && read.start < scope->second.end))
      return;
    const std::int64_t line =
        map.locationForOffset(map.offsets().utf16FromByte(scope->second.start)).line + 1;
    out.diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::warning,
                                                     out.range(read.start, read.end), "variable_out_of_scope",
                                                     variableOutOfScopeMessages(name, line)));
  };
  for (const std::vector<Span>& reads : expressionReads) {
    for (const Span& read : reads) check(read);
  }
  // A placeholder's inside was read above already.
  for (const Span& span : dollarRefs) {
    if (!span.placeholder) check(span);
  }
}

// Each message is formatted into one buffer: a document can hold hundreds of these findings.
Diagnostic unknownVariable(const std::string& name, SourceRange range) {
  // A name that is really a function gets its own wording but keeps the same `unknown_variable`
  // code.
  if (language::TovikExpressionContext::hasFunction(name)) {
    return diagnosticWithMessages(DiagnosticSeverity::warning, range, "unknown_variable",
                                  functionReadAsVariableMessages(name));
  }
  return diagnosticWithMessages(DiagnosticSeverity::warning, range, "unknown_variable",
                                unknownVariableMessages(name));
}

}  // namespace

void ExpressionVariableValidator::validate(std::string_view text, const SourceMap& map,
                                           std::vector<Diagnostic>& diagnostics) const {
  // Must come before unknownVariable is reached, since that asks TovikExpressionContext whether a
  // name is a function.
  ensureExpressionFunctionsRegistered();
  const VariableScanner scanner(text);
  const Reporter out{text, map, diagnostics};
  const std::vector<Span> dollarRefs = scanner.dollarRefs();
  reportDollarSubscripts(scanner, dollarRefs, out);
  // The names each expression reads, found once for both rules below.
  std::vector<std::vector<Span>> expressionReads;
  for (const Span& span : scanner.expressionSpans()) expressionReads.push_back(scanner.identifiersIn(span));
  reportOutOfScope(scanner, expressionReads, dollarRefs, out);
  // The remaining rule needs the full set of declarations. An import can bring in names this text
  // does not show, and a macro library's names may come from where its macros are used, so both
  // stop here with the first two rules already applied.
  if (scanner.hasImportLine() || scanner.isMacroLibrary()) return;
  const std::set<std::string> declared = scanner.declaredNames();
  // A plain text search, not tied to position: one `*Repeat` or `.builder` anywhere makes `index`
  // and `count` acceptable in the whole document.
  const bool repeats =
      text.find("*Repeat") != std::string_view::npos || text.find(".builder") != std::string_view::npos;
  for (const std::vector<Span>& reads : expressionReads) {
    for (const Span& read : reads) {
      const std::string name(text.substr(read.start, read.end - read.start));
      if (declared.contains(name) || isAlwaysAccepted(name)) continue;
      if (repeats && (name == "index" || name == "count")) continue;
      diagnostics.push_back(unknownVariable(name, out.range(read.start, read.end)));
    }
  }
}

}  // namespace tovik::analysis
