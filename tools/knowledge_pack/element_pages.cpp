/*
 * Renders the declared vocabulary as Markdown, one page per builder and one per value type. Both
 * kinds of page list parameters through the same mutually recursive helpers, which walk nested
 * parameters and variants and append bullets to a string the caller owns. Each level of nesting
 * adds two spaces of indent, which is what makes Markdown show it as a sub-list. The page
 * functions supply the headings and leave out optional sections that would be empty.
 */
#include "tools/knowledge_pack/element_pages.h"

#include "analysis/metadata/declared_vocabulary.h"

namespace tovik::knowledge_pack {
namespace {

using analysis::DeclaredParam;
using analysis::DeclaredVariant;

std::string code(const std::string& text) { return "`" + text + "`"; }

std::string joinedCode(const std::vector<std::string>& texts) {
  std::string joined;
  // The joined text is empty only before the first item, since even an empty item adds two
  // backticks. So "a" and "b" give `a`, `b` with no stray comma.
  for (const std::string& text : texts) joined += (joined.empty() ? "" : ", ") + code(text);
  return joined;
}

// A parameter without a name is identified by its stored index, printed unchanged: index 1 gives
// "argument 1", and a missing index gives "argument 0".
std::string paramLabel(const DeclaredParam& param) {
  if (!param.name.empty()) return code(param.name);
  return "argument " + std::to_string(param.index.value_or(0));
}

// Declared ahead because appendVariant and appendParam call it while it calls appendParam. The
// recursion ends where a parameter has neither variants nor nested parameters.
void appendParams(const std::vector<DeclaredParam>& params, const std::string& indent, std::string& out);

// A variant of a top-level parameter arrives with two spaces of indent, so its own parameters are
// listed at four.
void appendVariant(const DeclaredVariant& variant, const std::string& indent, std::string& out) {
  out += indent + "- as " + code(variant.tagOrType);
  if (!variant.allowedValues.empty()) out += ", one of " + joinedCode(variant.allowedValues);
  out += "\n";
  appendParams(variant.params, indent + "  ", out);
}

void appendParam(const DeclaredParam& param, const std::string& indent, std::string& out) {
  out += indent + "- " + paramLabel(param) + ": " + code(param.type.empty() ? "any" : param.type);
  if (!param.summary.empty()) out += " — " + param.summary;
  // No default and an empty default are different cases: the first prints nothing, the second
  // prints a pair of quotes so that the reader does not see an empty code span.
  if (param.defaultValue)
    out += " Default: " + code(param.defaultValue->empty() ? "\"\"" : *param.defaultValue) + ".";
  if (!param.allowedValues.empty()) out += " Values: " + joinedCode(param.allowedValues) + ".";
  if (param.output) out += " Takes the variable the element writes into.";
  if (param.since) out += " Since runtime version " + std::to_string(*param.since) + ".";
  // The line has to end before the children are appended, as each child starts its own bullet.
  // Variants come first, then nested parameters, both one level deeper.
  out += "\n";
  for (const DeclaredVariant& variant : param.variants) appendVariant(variant, indent + "  ", out);
  appendParams(param.params, indent + "  ", out);
}

void appendParams(const std::vector<DeclaredParam>& params, const std::string& indent, std::string& out) {
  for (const DeclaredParam& param : params) appendParam(param, indent, out);
}

// Writes the heading even for an empty list, so the caller checks that there are slots.
std::string childSlotsSection(const analysis::DeclaredBuilder& builder) {
  std::string out = "## Child slots\n\n";
  for (const analysis::DeclaredChildSlot& slot : builder.childSlots) {
    out += "- " + (slot.name ? code(*slot.name) : std::string("the unnamed child"));
    out += slot.required ? " (required)\n" : "\n";
  }
  return out;
}

std::string elementPage(const analysis::DeclaredBuilder& builder) {
  std::string out = "# " + builder.name + "\n\n";
  if (!builder.summary.empty()) out += builder.summary + "\n\n";
  out += "Kind: " + std::string(analysis::builderTypeName(builder.type)) + ".";
  if (builder.dynamicParams) out += " It also accepts parameters it does not declare.";
  if (builder.since) out += " Since runtime version " + std::to_string(*builder.since) + ".";
  out += "\n\n## Parameters\n\n";
  if (builder.params.empty()) out += "It declares no parameter.\n";
  // An empty indent starts the list at the left margin; an empty list appends nothing, leaving
  // just the sentence above.
  appendParams(builder.params, "", out);
  if (!builder.childSlots.empty()) out += "\n" + childSlotsSection(builder);
  return out;
}

std::string valueTypePage(const analysis::DeclaredValueType& type) {
  std::string out = "# " + type.name + "\n\n";
  if (!type.summary.empty()) out += type.summary + "\n\n";
  out += "A value type: the shape a parameter of type " + code(type.name) + " takes.\n";
  if (!type.allowedValues.empty()) out += "\n## Values\n\n" + joinedCode(type.allowedValues) + "\n";
  if (!type.params.empty()) {
    out += "\n## Fields\n\n";
    appendParams(type.params, "", out);
  }
  return out;
}

}  // namespace

// Pages are keyed by name, so a repeated name within one group keeps the last page. The two folder
// prefixes keep an element and a value type of the same name apart.
void addElementPages(const analysis::DeclaredVocabulary& vocabulary, KnowledgePages& pages) {
  for (const analysis::DeclaredBuilder& builder : vocabulary.builders)
    pages["elements/" + builder.name + ".md"] = elementPage(builder);
  for (const analysis::DeclaredValueType& type : vocabulary.valueTypes)
    pages["value-types/" + type.name + ".md"] = valueTypePage(type);
}

}  // namespace tovik::knowledge_pack
