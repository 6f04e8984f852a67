#include "analysis/validators/expressions/expression_variable_validator.h"

#include <array>
#include <set>
#include <string>

#include "fmt/format.h"

#include "analysis/validators/expressions/builtin_functions_once.h"
#include "analysis/validators/expressions/variable_scanner.h"
#include "language/expression/tovik_expression_context.h"
#include "language/namespaces/tovik_namespace.h"
#include "base/text/ascii.h"

namespace tovik::analysis {

namespace {

using Span = VariableScanner::Span;

const std::set<std::string>& ambientNames() {
  static const std::set<std::string> names = [] {
    std::set<std::string> all{"data"};
    for (const language::TovikNamespace& ns : language::tovikNamespaces()) all.insert(ns.name);
    return all;
  }();
  return names;
}

bool isAlwaysAccepted(const std::string& name) {
  static const std::set<std::string> kWords{"true", "false", "null", "if",   "else", "zero",
                                            "one",  "two",   "few",  "many", "other"};
  return kWords.contains(name) || ambientNames().contains(name);
}

struct Reporter {
  std::string_view text;
  const SourceMap& map;
  std::vector<Diagnostic>& diagnostics;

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
    std::size_t q = span.end;
    while (q + 1 < text.size() && text[q] == '.' && base::isNameStart(text[q + 1])) {
      q += 1;
      while (q < text.size() && base::isNameChar(text[q])) ++q;
    }
    if (q >= text.size() || text[q] != '[') continue;
    const std::optional<std::size_t> close = scanner.matchBracket(q);
    if (!close) continue;
    const std::string read(text.substr(span.start, *close + 1 - span.start));
    out.diagnostics.push_back(Diagnostic{
        DiagnosticSeverity::error, out.range(span.start - 1, *close + 1),
        "`$" + read +
            "` does not read an element: the `$` form takes the whole token as a variable NAME (it follows "
            "dots, not "
            "brackets), so nothing matches \"" +
            read +
            "\" and the value is null — the widget renders EMPTY, with no error. Subscripts belong in an "
            "expression: `{" +
            read + "}`.",
        "dollar_subscript",
        "“$" + read +
            "” не читает элемент: форма “$” берёт весь токен как ИМЯ переменной (следует за точками, но не "
            "за "
            "скобками), поэтому “" +
            read +
            "” ничему не соответствует и значение равно null — виджет рисует ПУСТОТУ, без ошибки. Индекс "
            "пишется в выражении: “{" +
            read + "}”."});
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
    if (scope == scopes.end() || (scope->second.start <= read.start && read.start < scope->second.end))
      return;
    const std::int64_t line =
        map.locationForOffset(map.offsets().utf16FromByte(scope->second.start)).line + 1;
    out.diagnostics.push_back(Diagnostic{
        DiagnosticSeverity::warning, out.range(read.start, read.end),
        "'" + name + "' is declared on line " + std::to_string(line) +
            ", but a declaration is visible only to its CHILDREN — this read is on a sibling branch, so it "
            "renders "
            "the text \"" +
            name +
            "\" instead of the value. Nest this element under the declaration (or move the declaration up so "
            "it wraps both).",
        "variable_out_of_scope",
        "Переменная “" + name +
            "” объявлена в этом файле, но НЕ в той ветке: объявление видно только поддереву под собой, "
            "поэтому здесь "
            "отрисуется текст “" +
            name + "”, без ошибки."});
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
  if (language::TovikExpressionContext::hasFunction(name)) {
    return Diagnostic{
        DiagnosticSeverity::warning, range,
        fmt::format("'{0}' is a built-in function and `{{{0}}}` does not call it; no variable '{0}' is declared "
                    "here either, so this renders the text \"{0}\". Call it (`{0}(…)`) or name the variable "
                    "something else.",
                    name),
        "unknown_variable",
        fmt::format("“{0}” — встроенная функция, и “{{{0}}}” её не вызывает; переменной “{0}” здесь тоже не "
                    "объявлено, поэтому на экран попадёт текст “{0}”. Вызовите её — “{0}(…)” — или назовите "
                    "переменную иначе.",
                    name)};
  }
  return Diagnostic{
      DiagnosticSeverity::warning, range,
      fmt::format("Unknown variable '{0}' — nothing in this file declares it, so the expression will render the "
                  "text \"{0}\" instead of a value. Declare it (`@{0}:…`) or read it from a scope this file can "
                  "see; a route screen does not inherit the router's variables.",
                  name),
      "unknown_variable",
      fmt::format("Неизвестная переменная “{0}”: в этом файле её ничто не объявляет, поэтому вместо значения "
                  "отрисуется текст “{0}”. Объявите её (“@{0}:…”) или читайте из области, которую этот файл "
                  "видит: экран маршрута не наследует переменные роутера.",
                  name)};
}

}  // namespace

void ExpressionVariableValidator::validate(std::string_view text, const SourceMap& map,
                                           std::vector<Diagnostic>& diagnostics) const {
  ensureExpressionFunctionsRegistered();
  const VariableScanner scanner(text);
  const Reporter out{text, map, diagnostics};
  const std::vector<Span> dollarRefs = scanner.dollarRefs();
  reportDollarSubscripts(scanner, dollarRefs, out);
  // The names each expression reads, found once for both rules below.
  std::vector<std::vector<Span>> expressionReads;
  for (const Span& span : scanner.expressionSpans()) expressionReads.push_back(scanner.identifiersIn(span));
  reportOutOfScope(scanner, expressionReads, dollarRefs, out);
  if (scanner.hasImportLine() || scanner.isMacroLibrary()) return;
  const std::set<std::string> declared = scanner.declaredNames();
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
