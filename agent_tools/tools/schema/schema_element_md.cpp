/*
 * Renders one catalogue element as Markdown, either as a full reference or as a single line. The
 * full form collects docs and examples from the element's content, then the params, child slots,
 * ambient write methods and related names, and joins them as sections. The optional expand
 * argument decides how much is opened: one param by name, or everything with `*`. Params that stay
 * closed carry the exact call that opens them.
 */
#include <algorithm>

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/tools/schema/namespace_schema.h"
#include "agent_tools/tools/schema/schema_markdown.h"
#include "agent_tools/tools/schema/schema_tool.h"
#include "analysis/metadata/builder_registry.h"
#include "base/text/case_mapping.h"
#include "base/text/whitespace.h"
#include "language/namespaces/tovik_namespace.h"

namespace tovik::agent_tools {

namespace {

std::string expandCall(const std::string& element, const std::string& expand) {
  return "`tovik_schema {name:\"" + element + "\", expand:\"" + expand + "\"}`";
}

std::string typeWord(const analysis::BuilderMetadata& element) {
  return std::string(analysis::builderTypeName(element.type));
}

// Positional params come first in index order, then the named ones as declared. The pointers refer
// into the element's own params, so the result must not outlive the element.
std::vector<const analysis::ParamDescriptor*> paramsInShownOrder(const analysis::BuilderMetadata& element) {
  std::vector<const analysis::ParamDescriptor*> positional;
  std::vector<const analysis::ParamDescriptor*> named;
  for (const analysis::ParamDescriptor& param : element.params)
    (param.isPositional ? positional : named).push_back(&param);
  // The sort is stable so that params with equal indexes keep their declared order. A positional
  // param without an index counts as 0 and lands among the first.
  std::stable_sort(positional.begin(), positional.end(), [](const auto* a, const auto* b) {
    return a->index.value_or(0) < b->index.value_or(0);
  });
  positional.insert(positional.end(), named.begin(), named.end());
  return positional;
}

// Tells the agent that its expand argument opened nothing and lists the names that would work. The
// underscores at both ends make the whole note italic, so the closing one has to stay last.
std::string expandNote(const analysis::BuilderMetadata& element, const std::string& expand,
                       const std::vector<std::string>& expandable) {
  std::string rest = expandable.empty() ? " It has no nested params."
                                        : " Expandable: " + codeSpansJoined(expandable, ", ") + ".";
  return "_No expandable param " + mdCodeSpan(expand) + " on " + mdCodeSpan(element.name) + "." + rest + "_";
}

}  // namespace

// An exact match wins; otherwise the first element in catalogue order whose name differs only in
// case is taken. The result belongs to the catalogue and is null when neither step finds one.
const analysis::BuilderMetadata* SchemaTool::findElement(const std::string& name) const {
  if (const analysis::BuilderMetadata* exact = catalogue_->getBuilder(name)) return exact;
  const std::string lowered = base::toLowerCase(name);
  for (const analysis::BuilderMetadata* element : catalogue_->allBuilders())
    if (base::toLowerCase(element->name) == lowered) return element;
  return nullptr;
}

std::string SchemaTool::fullMd(const analysis::BuilderMetadata& element, const std::optional<std::string>& expand) const {
  const bool all = expand && *expand == "*";
  std::vector<std::string> paragraphs;
  std::vector<std::string> examples;
  for (const analysis::ContentBlock& block : element.content) {
    if (const auto* doc = std::get_if<analysis::DocBlock>(&block)) paragraphs.push_back(doc->text);
    if (const auto* example = std::get_if<analysis::ExampleBlock>(&block))
      examples.push_back(SchemaMarkdown::exampleMd(*example));
  }
  if (!all && paragraphs.size() >= 2) {
    // The count has to be taken before the list is cut. With three paragraphs, left is 2, the
    // first one stays and the note reads `2 more paragraphs`.
    const std::size_t left = paragraphs.size() - 1;
    paragraphs.resize(1);
    paragraphs.push_back("_(" + std::to_string(left) + " more " + (left == 1 ? "paragraph" : "paragraphs") +
                         " — `tovik_schema {name:\"" + element.name + "\", expand:\"*\"}`)_");
  }
  std::vector<std::string> expandable;
  for (const analysis::ParamDescriptor& param : element.params)
    if (SchemaMarkdown::hasNesting(param)) expandable.push_back(param.name);
  const SchemaMarkdown md;
  std::vector<std::string> entries;
  for (const analysis::ParamDescriptor* param : paramsInShownOrder(element)) {
    // A param named by expand is written in full even when it has no nesting; the note further
    // down then explains that there was nothing to open.
    if (all || (expand && *expand == param->name)) {
      entries.push_back(md.paramMd(*param));
    } else {
      entries.push_back(md.compactParamMd(*param, "expand with " + expandCall(element.name, param->name)));
    }
  }
  std::vector<std::string> sections{mdH(mdCodeSpan(element.name) + " — " + typeWord(element))};
  sections.insert(sections.end(), paragraphs.begin(), paragraphs.end());
  sections.insert(sections.end(), examples.begin(), examples.end());
  // The comparison is exact, including case. `*` is exempt because it is a request for everything
  // and not a param name.
  if (expand && !all && std::find(expandable.begin(), expandable.end(), *expand) == expandable.end())
    sections.push_back(expandNote(element, *expand, expandable));
  if (!entries.empty()) {
    std::string joined;
    for (std::size_t i = 0; i < entries.size(); ++i) joined += (i ? "\n" : "") + entries[i];
    sections.push_back("**Params**\n" + joined);
  }
  if (!element.childMacros.empty()) {
    std::string labels;
    for (std::size_t i = 0; i < element.childMacros.size(); ++i)
      labels += (i ? ", " : "") + SchemaMarkdown::childMacroLabel(element.childMacros[i]);
    sections.push_back("**Child slots:** " + labels);
  }
  // Present only when the element shares its name with an ambient namespace.
  if (const std::optional<std::string> writes = writesSection(element.name)) sections.push_back(*writes);
  if (!element.seeAlso.empty()) sections.push_back("**See also:** " + codeSpansJoined(element.seeAlso, ", "));
  // The order in which sections were added is the order shown, so a new section belongs at its
  // place above and not at the end by default.
  return mdSections(sections);
}

std::string SchemaTool::compactLine(const analysis::BuilderMetadata& element) const {
  std::string line = catalogueLine(element);
  // The summary is cut to its first line because this text is used as a list entry.
  if (const std::optional<std::string> summary = element.summary())
    line += " — " + std::string(base::trim(firstLineOf(*summary)));
  return line;
}

// Name and kind without a summary, short enough for listing the whole catalogue.
std::string SchemaTool::catalogueLine(const analysis::BuilderMetadata& element) const {
  return mdCodeSpan(element.name) + " (" + typeWord(element) + ")";
}

std::optional<std::string> SchemaTool::writesSection(const std::string& elementName) const {
  // Namespace names are looked up in lower case, so an element `Storage` would be paired with the
  // namespace `storage`.
  const language::TovikNamespace* space = language::tovikNamespace(base::toLowerCase(elementName));
  if (!space) return std::nullopt;
  return "**Writing** — ambient " + mdCodeSpan(space->name + ".*") + ":\n" + NamespaceSchema::methodBullets(space->name);
}

}  // namespace tovik::agent_tools
