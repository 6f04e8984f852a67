/*
 * Looks up value types by name or keyword in the catalogue it refers to and renders them as
 * Markdown. `compactLine` and `fullMd` both go through `resolve`, so an alias or odd casing shows
 * up under the registered name. `search` takes another path, a substring match over names,
 * documentation, nested fields and aliases. The catalogue is held by reference and must outlive
 * the object.
 */
#include "agent_tools/tools/schema/value_type_schema.h"

#include <algorithm>
#include <utility>

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/tools/schema/schema_markdown.h"
#include "analysis/metadata/builder_registry.h"
#include "base/text/case_mapping.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {

namespace {

const std::vector<std::pair<std::string, std::string>>& valueTypeAliases() {
  static const std::vector<std::pair<std::string, std::string>> aliases{
      {"BoxDecoration", "Decoration"},         {"Border", "BoxBorder"},
      {"Alignment", "AlignmentGeometry"},      {"EdgeInsetsGeometry", "EdgeInsets"},
      {"EdgeInsetsDirectional", "EdgeInsets"}, {"MaterialStateColor", "WidgetStateColor"},
      {"LinearGradient", "Gradient"},          {"RadialGradient", "Gradient"},
      {"SweepGradient", "Gradient"},           {"Shadow", "BoxShadow"},
  };
  return aliases;
}

bool containsLowered(const std::string& text, const std::string& loweredTerm) {
  return base::toLowerCase(text).find(loweredTerm) != std::string::npos;
}

// `term` must already be lowercase, because only the text side is lowered here. An empty term
// matches every type, since `find` reports it at position 0.
bool valueTypeMatches(const analysis::ValueTypeMetadata& type, const std::string& term) {
  if (containsLowered(type.name, term)) return true;
  for (const analysis::ContentBlock& block : type.param.content)
    if (const auto* doc = std::get_if<analysis::DocBlock>(&block); doc && containsLowered(doc->text, term)) return true;
  for (const std::string& field : SchemaMarkdown::nestedFieldNames(type.param))
    if (containsLowered(field, term)) return true;
  // Lets a foreign name lead to its target: "sweep" matches the alias SweepGradient and so finds
  // Gradient, even if its documentation never uses the word.
  for (const auto& [alias, target] : valueTypeAliases())
    if (target == type.name && containsLowered(alias, term)) return true;
  return false;
}

}  // namespace

const analysis::ValueTypeMetadata* ValueTypeSchema::resolve(const std::string& name) const {
  // The exact name goes first so that a registered type wins over an alias spelled the same way.
  if (const analysis::ValueTypeMetadata* exact = catalogue_.getValueType(name)) return exact;
  for (const auto& [alias, target] : valueTypeAliases())
    if (alias == name) {
      // An alias whose target is not registered does not end the search; the passes that ignore
      // case still run.
      if (const analysis::ValueTypeMetadata* aliased = catalogue_.getValueType(target)) return aliased;
    }
  // For "boxdecoration" the exact passes fail, the lowered type names are compared, and then the
  // alias BoxDecoration leads to Decoration. If type names differ only in case, the first one
  // listed wins.
  const std::string lowered = base::toLowerCase(name);
  for (const analysis::ValueTypeMetadata* type : catalogue_.allValueTypes())
    if (base::toLowerCase(type->name) == lowered) return type;
  for (const auto& [alias, target] : valueTypeAliases())
    if (base::toLowerCase(alias) == lowered)
      if (const analysis::ValueTypeMetadata* aliased = catalogue_.getValueType(target)) return aliased;
  return nullptr;
}

std::vector<std::string> ValueTypeSchema::allNames() const {
  std::vector<std::string> names = catalogue_.valueTypeNames();
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> ValueTypeSchema::search(const std::string& term) const {
  const std::string lowered = base::toLowerCase(term);
  std::vector<std::string> found;
  for (const analysis::ValueTypeMetadata* type : catalogue_.allValueTypes())
    if (valueTypeMatches(*type, lowered)) found.push_back(type->name);
  std::sort(found.begin(), found.end());
  return found;
}

std::string ValueTypeSchema::compactLine(const std::string& name) const {
  const analysis::ValueTypeMetadata* type = resolve(name);
  if (!type) return mdCodeSpan(name);
  std::string line = mdCodeSpan(type->name) + " (value)";
  // Only the first line of the summary is used, so the entry stays on one line.
  if (const std::optional<std::string> summary = type->summary())
    line += " — " + std::string(base::trim(firstLineOf(*summary)));
  return line;
}

std::string ValueTypeSchema::fullMd(const std::string& name) const {
  const analysis::ValueTypeMetadata* type = resolve(name);
  if (!type) return mdCodeSpan(name) + " — unknown value type.";
  std::vector<std::string> sections{mdH(mdCodeSpan(type->name) + " — value type")};
  // Two passes over the same blocks put all the prose before the examples, however the two are
  // interleaved.
  for (const analysis::ContentBlock& block : type->param.content)
    if (const auto* doc = std::get_if<analysis::DocBlock>(&block)) sections.push_back(doc->text);
  for (const analysis::ContentBlock& block : type->param.content)
    if (const auto* example = std::get_if<analysis::ExampleBlock>(&block))
      sections.push_back(SchemaMarkdown::exampleMd(*example));
  const std::vector<std::string> fields = SchemaMarkdown().fieldsMd(type->param);
  // A type without fields gets no "Fields" heading.
  if (!fields.empty()) {
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) joined += (i ? "\n" : "") + fields[i];
    sections.push_back("**Fields**\n" + joined);
  }
  return mdSections(sections);
}

}  // namespace tovik::agent_tools
