/*
 * Turns parameter descriptors into nested Markdown bullets and supplies the small text pieces used
 * around them. The full form calls itself for variants and fields, with depth controlling the
 * indentation. The compact form reuses the same first line with nesting switched off and adds a
 * short list of field names. Everything works on the descriptors passed in and keeps no state.
 */
#include "agent_tools/tools/schema/schema_markdown.h"

#include "agent_tools/mcp/markdown.h"
#include "analysis/metadata/child_descriptors.h"
#include "analysis/metadata/param_descriptor.h"
#include "base/text/ascii.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {

namespace {

bool isIdentifier(std::string_view text) {
  if (text.empty() || !base::isNameStart(text.front())) return false;
  for (char c : text)
    if (!base::isNameChar(c)) return false;
  return true;
}

// Accepts text such as `-1.5`, but not a lone minus sign or empty text. It checks characters only
// and does not parse a number.
bool isSignedDigitsAndDots(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text)
    if (!base::isAsciiDigit(c) && c != '.') return false;
  return true;
}

// Builds the bracketed part of a param line in a fixed order: type, positional, default, allowed
// values. A result could read `double, positional, default` followed by the value in backticks.
// Defaults that cleanDefault turns down are left out without a trace.
std::string paramAttributes(const analysis::ParamDescriptor& param) {
  std::vector<std::string> parts;
  if (!param.isList) {
    parts.push_back(param.orvoType);
  } else {
    parts.push_back(param.listItemType ? "list of " + *param.listItemType : "list");
  }
  if (param.isPositional) parts.push_back("positional");
  if (const std::optional<std::string> shown = SchemaMarkdown::cleanDefault(param.defaultValue))
    parts.push_back("default " + mdCodeSpan(*shown));
  if (param.allowedValues && !param.allowedValues->empty())
    parts.push_back("one of " + codeSpansJoined(*param.allowedValues, "|"));
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? ", " : "") + parts[i];
  return out;
}

std::string allowedSuffix(const std::optional<std::vector<std::string>>& values) {
  if (!values || values->empty()) return "";
  return " (one of " + codeSpansJoined(*values, "|") + ")";
}

}  // namespace

// Without a line break, find returns npos and substr yields the whole text.
std::string firstLineOf(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string codeSpansJoined(const std::vector<std::string>& texts, const std::string& separator) {
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? separator : "") + mdCodeSpan(texts[i]);
  return out;
}

// Each depth step is two spaces. With nested off, only the param's own line is returned, which is
// what the compact form builds on.
std::string SchemaMarkdown::paramMd(const analysis::ParamDescriptor& param, int depth, bool nested) const {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  // The list hint and the first doc line share one dash and are separated by a semicolon, so the
  // dash is written only if at least one of them exists.
  std::vector<std::string> tail;
  if (param.isList) tail.push_back(listSyntaxHint(param.name, param.listItemType));
  if (const std::optional<std::string> doc = firstDoc(param)) tail.push_back(*doc);
  std::string out = indent + "- " + mdCodeSpan(param.name) + " (" + paramAttributes(param) + ")";
  if (!tail.empty()) {
    out += " — ";
    for (std::size_t i = 0; i < tail.size(); ++i) out += (i ? "; " : "") + tail[i];
  }
  if (!nested) return out;
  if (param.variants) {
    for (const analysis::VariantDescriptor& variant : *param.variants) {
      out += "\n" + indent + "  - variant";
      if (variant.tag) out += " " + mdCodeSpan(*variant.tag);
      out += allowedSuffix(variant.allowedValues);
      // The variant label already takes one level, so its params go two levels down. At depth 0
      // the label is indented by 2 spaces and its params by 4.
      for (const analysis::ParamDescriptor& inner : variant.params) out += "\n" + paramMd(inner, depth + 2, true);
    }
  }
  if (param.params)
    for (const analysis::ParamDescriptor& field : *param.params) out += "\n" + paramMd(field, depth + 1, true);
  return out;
}

// A param without nesting gets no field list and no hint, as there is nothing to open.
std::string SchemaMarkdown::compactParamMd(const analysis::ParamDescriptor& param, const std::string& hint) const {
  const std::string line = paramMd(param, 0, false);
  if (!hasNesting(param)) return line;
  const std::vector<std::string> names = nestedFieldNames(param);
  std::string shown;
  for (std::size_t i = 0; i < names.size() && i < kCollapsedFieldNames; ++i) shown += (i ? ", " : "") + names[i];
  // The total is added only when names were cut off: 15 fields show the first 12 followed by `, …
  // (15)`, while exactly 12 show no count.
  const std::string count =
      names.size() > kCollapsedFieldNames ? ", … (" + std::to_string(names.size()) + ")" : std::string();
  return line + "\n  fields: " + shown + count + " — " + hint;
}

// Describes the contents of a shape without a line for the shape itself. Variants come first, then
// plain fields, one entry per variant or field, and an entry may span several lines.
std::vector<std::string> SchemaMarkdown::fieldsMd(const analysis::ParamDescriptor& shape) const {
  std::vector<std::string> lines;
  const bool hasVariants = shape.variants && !shape.variants->empty();
  const bool hasFields = shape.params && !shape.params->empty();
  if (shape.variants) {
    for (const analysis::VariantDescriptor& variant : *shape.variants) {
      std::string line = "- variant";
      if (variant.tag) {
        line += " " + mdCodeSpan(*variant.tag);
      } else if (variant.typeKind) {
        line += " " + mdCodeSpan(*variant.typeKind);
      }
      line += allowedSuffix(variant.allowedValues);
      for (const analysis::ParamDescriptor& inner : variant.params) line += "\n" + paramMd(inner, 1, true);
      lines.push_back(line);
    }
  }
  if (shape.params)
    for (const analysis::ParamDescriptor& field : *shape.params) lines.push_back(paramMd(field, 0, true));
  // A shape with neither variants nor fields may still be a plain choice of values; without this
  // step the result for it would be empty.
  if (!hasVariants && !hasFields && shape.allowedValues && !shape.allowedValues->empty())
    lines.push_back("- one of " + codeSpansJoined(*shape.allowedValues, "|"));
  return lines;
}

std::optional<std::string> SchemaMarkdown::firstDoc(const analysis::ParamDescriptor& param) const {
  for (const analysis::ContentBlock& block : param.content) {
    const auto* doc = std::get_if<analysis::DocBlock>(&block);
    // Blocks that are not docs and docs made of white space alone are passed over, so a later doc
    // can still supply the line.
    if (!doc || base::trim(doc->text).empty()) continue;
    return std::string(base::trim(firstLineOf(doc->text)));
  }
  return std::nullopt;
}

// Returns nothing for a default that would read as code. `Axis.vertical` becomes `vertical`, a
// word without a dot is kept whole, and `a.b.c` is dropped because of its second dot.
std::optional<std::string> SchemaMarkdown::cleanDefault(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::string value(base::trim(*text));
  if (value.empty() || value == "null") return std::nullopt;
  // This check has to come before the qualified name is shortened; otherwise `params.size` would
  // be shown as the plain word `size`.
  for (const char* refused : {"(", "<", "=>", "{", "params."})
    if (value.find(refused) != std::string::npos) return std::nullopt;
  const std::size_t dot = value.find('.');
  if (dot != std::string::npos && value.find('.', dot + 1) == std::string::npos &&
      isIdentifier(std::string_view(value).substr(0, dot)) && isIdentifier(std::string_view(value).substr(dot + 1)))
    return value.substr(dot + 1);
  if (dot == std::string::npos) return value;
  // Decimal numbers contain a dot too, and this is where they are let through after failing as a
  // qualified name.
  if (isSignedDigitsAndDots(value)) return value;
  return std::nullopt;
}

// Lists of simple values are written inline, other lists as child objects. For the name `stops`
// and the item type `double` the hint shows `#stops <double> …`. An unknown item type gets the
// object form.
std::string SchemaMarkdown::listSyntaxHint(const std::string& name, const std::optional<std::string>& itemType) {
  for (const char* scalar : {"Color", "double", "int", "num", "String", "bool"})
    if (itemType && *itemType == scalar) return "positional values: `#" + name + " <" + *itemType + "> …`";
  return "each item a `:#` object under `#" + name + "`";
}

// Direct fields come before those of the variants. A name that occurs in several variants is
// listed once for each of them, and the total in the compact form counts them all.
std::vector<std::string> SchemaMarkdown::nestedFieldNames(const analysis::ParamDescriptor& param) {
  std::vector<std::string> names;
  if (param.params)
    for (const analysis::ParamDescriptor& field : *param.params) names.push_back(field.name);
  if (param.variants)
    for (const analysis::VariantDescriptor& variant : *param.variants)
      for (const analysis::ParamDescriptor& inner : variant.params) names.push_back(inner.name);
  return names;
}

// Descriptor lists that are present but empty do not count as nesting. The compact form and the
// list of expandable params both rely on this test, so they agree on what can be opened.
bool SchemaMarkdown::hasNesting(const analysis::ParamDescriptor& param) {
  return (param.variants && !param.variants->empty()) || (param.params && !param.params->empty());
}

// A slot without a name is shown as the plain word `child`, without backticks.
std::string SchemaMarkdown::childMacroLabel(const analysis::ChildMacroDescriptor& slot) {
  return (slot.name ? mdCodeSpan(*slot.name) : std::string("child")) + (slot.required ? " (required)" : "");
}

std::string SchemaMarkdown::exampleMd(const analysis::ExampleBlock& example) {
  std::string out;
  if (example.title && !example.title->empty()) out += "_" + *example.title + "_\n";
  return out + "```tovik\n" + example.code + "\n```";
}

}  // namespace tovik::agent_tools
