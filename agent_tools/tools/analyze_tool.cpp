/*
 * Builds a Markdown summary of the structure of one TOVIK document. A call goes through a
 * coroutine that takes the source from the arguments or from a project file and hands it to the
 * analysis function, which parses it once. One statistics object, local to that analysis, is
 * filled first from the parsed tree and then from a scan of the raw text, whose macro counts take
 * precedence. The scan must therefore follow the tree walk, and the sections are rendered last.
 */
#include "agent_tools/tools/analyze_tool.h"

#include <algorithm>

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/project_files.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "analysis/parser/analysis_result.h"
#include "analysis/parser/analyzing_parser.h"
#include "analysis/symbols/document_symbols_provider.h"
#include "base/json/json.h"
#include "base/text/ascii.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"

namespace tovik::agent_tools {

namespace {

// The lists are vectors rather than sets or maps so that the report shows names in the order they
// were found. Imports are appended as met, so a path imported twice is listed twice.
struct AnalyzeStats {
  int elementCount = 0;
  int deepestDepth = 0;
  std::vector<std::string> variables;
  std::vector<std::pair<std::string, int>> macros;
  std::vector<std::string> imports;

  // The linear search drops repeats, since the same variable can be reported by the root and again
  // by several elements.
  void addVariable(const std::string& name) {
    if (std::find(variables.begin(), variables.end(), name) == variables.end()) variables.push_back(name);
  }
  // The pointer leads into the vector, so it is valid only until the next macro is appended;
  // callers use it at once and look it up again for the next name.
  int* macro(const std::string& name) {
    for (auto& [known, count] : macros)
      if (known == name) return &count;
    return nullptr;
  }
};

// Depth counts from the root's children at 0, because the walk starts at the root with -1, which
// also keeps the root out of the element count. An element without a name is not counted either,
// but its children still sit one level deeper.
void walkElements(const language::TovikElement& element, int depth, AnalyzeStats& stats) {
  if (depth >= 0 && element.name) {
    const std::string& name = *element.name;
    ++stats.elementCount;
    stats.deepestDepth = std::max(stats.deepestDepth, depth);
    if (name == "import") {
      for (const language::TovikValue& value : element.positional)
        if (value.isText()) stats.imports.push_back(value.asText());
    } else if (name.starts_with("@")) {
      // A definition enters the list with count 0, so a macro that is defined but not used still
      // appears, without a "×" figure. A use seen earlier keeps its count.
      if (!stats.macro(name.substr(1))) stats.macros.emplace_back(name.substr(1), 0);
    } else if (name.starts_with("$")) {
      // This count stands only for names the later text scan does not find, for example one
      // starting with a lower-case letter.
      if (int* count = stats.macro(name.substr(1))) {
        ++*count;
      } else {
        stats.macros.emplace_back(name.substr(1), 1);
      }
    }
  }
  for (const language::TovikElementPtr& child : element.childElements())
    if (child) walkElements(*child, depth + 1, stats);
}

bool isLineBreak(char32_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029; }

// The outline lines of a symbol and its children, read straight from the symbol: its JSON form
// always has a range with a start, and building it for every element of a long document would
// cost more than the rest of the analysis.
void appendSymbolMd(const analysis::DocumentSymbol& symbol, int depth, std::string& out) {
  // The break goes before each line but the first, so the finished outline has no trailing
  // newline.
  if (!out.empty()) out.push_back('\n');
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += "- " + mdCodeSpan(symbol.name) + " (" + analysis::documentSymbolKindName(symbol.kind) + ")";
  out += " — " + mdLoc(std::nullopt, symbol.range.start.line, symbol.range.start.column);
  for (const analysis::DocumentSymbol& child : symbol.children) appendSymbolMd(child, depth + 1, out);
}

// The parameters are taken by value because a coroutine keeps them in its frame; a reference to
// the caller's arguments could dangle once a co_await suspends.
base::Future<base::Json> analyzeCall(std::string workspace, std::shared_ptr<TovikContentProvider> provider,
                                     base::Json args) {
  std::string source = stringArgumentOr(args, "content");
  // Non-empty content wins over a path given with it; empty content counts as not given.
  if (source.empty()) {
    const std::string path(base::trim(stringArgumentOr(args, "path")));
    if (path.empty())
      co_return mdErrorResult("tovik_analyze: pass `path` (a project .tovik file) or `content`.");
    const std::string root = projectRoot(workspace, provider);
    const std::optional<std::string> file = co_await resolveProjectFile(path, root, provider);
    std::optional<std::string> text;
    if (file) text = co_await readProjectFile(*file, provider);
    // A path that does not resolve and a file that yields no text both end here, since either
    // leaves the text unset.
    if (!text) co_return mdErrorResult("tovik_analyze: file not found: " + path);
    source = std::move(*text);
  }
  co_return mdResult(analyzeSourceMd(source));
}

}  // namespace

// Example: for "  $Card" on one line and "$Card $Row" on the next, the result is Card 2. Row is
// not counted, because by then its line has already shown a character other than white space.
std::vector<std::pair<std::string, int>> countMacroUsesInSource(std::string_view source) {
  std::vector<std::pair<std::string, int>> uses;
  std::size_t offset = 0;
  bool lineStart = true;
  while (offset < source.size()) {
    const char32_t c = base::decodeCodePoint(source, offset);
    // Tested before the line-start check, since a break has to reset the flag even in the middle
    // of a line. CR followed by LF resets it twice, which changes nothing.
    if (isLineBreak(c)) {
      lineStart = true;
      continue;
    }
    if (!lineStart) continue;
    if (base::isJsWhitespace(c)) continue;
    lineStart = false;
    // Decoding has already moved the offset past "$", so it now points at the first byte of the
    // name; the size check covers a "$" that ends the source.
    if (c != '$' || offset >= source.size() || source[offset] < 'A' || source[offset] > 'Z') continue;
    std::size_t end = offset;
    while (end < source.size() && base::isNameChar(source[end])) ++end;
    const std::string name(source.substr(offset, end - offset));
    auto known = std::find_if(uses.begin(), uses.end(), [&](const auto& use) { return use.first == name; });
    if (known == uses.end()) {
      uses.emplace_back(name, 1);
    } else {
      ++known->second;
    }
  }
  return uses;
}

std::string analyzeSourceMd(const std::string& source) {
  const analysis::AnalysisResult result = analysis::AnalyzingParser::parse(source);
  AnalyzeStats stats;
  const language::TovikElement& root = *result.tree();
  for (const std::string& name : root.reactiveVariableNames()) stats.addVariable(name);
  for (const auto& [element, range] : result.elements())
    if (element)
      for (const std::string& name : element->reactiveVariableNames()) stats.addVariable(name);
  // The -1 makes top-level elements depth 0, so a flat document reports a maximum depth of 0.
  walkElements(root, -1, stats);
  for (const auto& [name, count] : countMacroUsesInSource(source)) {
    // The text count replaces the tree's count instead of adding to it: three uses seen by both
    // give ×3, not ×6.
    if (int* known = stats.macro(name)) {
      *known = count;
    } else {
      stats.macros.emplace_back(name, count);
    }
  }
  // This section is present even for an empty document; the ones below are added only when they
  // have something to list.
  std::vector<std::string> sections{mdH("Analysis"),
                                    mdBullets({"Elements: " + std::to_string(stats.elementCount),
                                               "Max depth: " + std::to_string(stats.deepestDepth)})};
  if (!stats.variables.empty()) {
    std::vector<std::string> lines;
    for (const std::string& name : stats.variables) lines.push_back(mdCodeSpan(name) + " (reactive)");
    sections.push_back("**Variables**\n" + mdBullets(lines));
  }
  if (!stats.macros.empty()) {
    std::vector<std::string> lines;
    for (const auto& [name, count] : stats.macros)
      lines.push_back(mdCodeSpan(name) + (count > 0 ? " ×" + std::to_string(count) : std::string()));
    sections.push_back("**Macros**\n" + mdBullets(lines));
  }
  if (!stats.imports.empty()) {
    std::vector<std::string> lines;
    for (const std::string& path : stats.imports) lines.push_back(mdCodeSpan(path));
    sections.push_back("**Imports**\n" + mdBullets(lines));
  }
  const std::vector<analysis::DocumentSymbol> outline =
      analysis::DocumentSymbolsProvider().getSymbols(result);
  if (!outline.empty()) {
    std::string lines;
    for (const analysis::DocumentSymbol& symbol : outline) appendSymbolMd(symbol, 0, lines);
    sections.push_back("**Outline**\n" + lines);
  }
  return mdSections(sections);
}

// The schema marks neither property as required; that one of them must be given is checked when
// the call runs.
base::Json AnalyzeTool::definition() const {
  base::Json properties = base::Json::object();
  properties["path"] = stringProperty("Relative path to the .tovik file to analyse (preferred)");
  properties["content"] = stringProperty("Raw TOVIK source to analyse (alternative to path)");
  return toolDefinition(
      name(),
      "Structural analysis of a .tovik file: element count, nesting depth, variables, macros, imports, and a "
      "hierarchical outline. It answers \"how is this screen built\" — use it to understand a file before "
      "changing "
      "it. It is NOT a check and reports no faults: a broken file, one that renders empty and one that "
      "overflows all "
      "produce the same tidy outline as a healthy one. For what is wrong, call `tovik_diagnostics`. Pass "
      "`path` "
      "(preferred: analyses the named project file) or raw `content`.",
      objectSchema(std::move(properties)));
}

base::Future<base::Json> AnalyzeTool::call(const base::Json& args) {
  return analyzeCall(workspace(), contentProvider(), args);
}

}  // namespace tovik::agent_tools
