/*
 * Builds the inspector's rows by walking an element's source text and its registry descriptors
 * side by side. inspectorSheetRows normalises the query and starts SheetWriter at the top level;
 * emitLevel writes the parameter rows, then hands each block to groupRows, which calls emitLevel
 * again for the contents unless the block is collapsed. The rows form one flat list in which a
 * group stands directly before its contents and a depth value carries the nesting. filtered relies
 * on that order to find a group's contents and the groups around a property.
 */
#include "editor/properties/property_sheet.h"

#include <algorithm>
#include <cctype>

#include "analysis/metadata/builder_metadata.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/descriptor_docs.h"
#include "analysis/metadata/param_descriptor.h"
#include "base/regex/js_regex.h"
#include "editor/core/edit/tovik_structural_edit.h"
#include "editor/properties/property_actions.h"
#include "editor/properties/property_value_check.h"

namespace tovik::editor {
namespace inspector_sheet_detail {

using analysis::ParamDescriptor;
using language::TovikList;
using language::TovikMap;
using language::TovikMapPtr;
using language::TovikValue;
using Descriptors = std::vector<ParamDescriptor>;
using Path = std::vector<std::string>;

// Blocks below this depth show only what their source writes.
constexpr std::size_t kDescribedDepth = 2;

// Works byte by byte; the unsigned char parameter matters because std::tolower is undefined for
// negative values other than EOF.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The joined text is the row's path, its key in the set of toggled groups and the path part of its
// actions, so the separator must stay the one inspectorPathOf splits at.
std::string pathText(const Path& path) {
  std::string text;
  for (const std::string& name : path) text += (text.empty() ? "" : " ") + name;
  return text;
}

// The length test keeps a lone quote character, which is both front and back, from being cut.
// Escapes inside the quotes stay as written.
std::string unquoted(const std::string& value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return value.substr(1, value.size() - 2);
  return value;
}

bool isExpression(const std::string& value) { return value.starts_with('{') || value.starts_with('$'); }

// Joins the translated doc blocks with a blank line between them and skips content of other kinds.
// No descriptor gives empty text.
std::string docsOf(const ParamDescriptor* descriptor, const std::string& languageCode) {
  if (!descriptor) return "";
  std::string text;
  for (const analysis::ContentBlock& block : descriptor->content) {
    const auto* doc = std::get_if<analysis::DocBlock>(&block);
    if (!doc) continue;
    if (!text.empty()) text += "\n\n";
    text += analysis::DescriptorDocs::translate(doc->text, languageCode);
  }
  return text;
}

std::shared_ptr<TovikList> textList(const std::vector<std::string>& texts) {
  auto list = std::make_shared<TovikList>();
  for (const std::string& text : texts) list->items.emplace_back(text);
  return list;
}

// Counts the digits after the first point, up to three.
std::int64_t decimalsOf(const std::string& value) {
  const std::size_t point = value.find('.');
  if (point == std::string::npos) return 0;
  // For "0.25" the size is 4 and the point is at 1, so 4 - 1 - 1 = 2.
  return static_cast<std::int64_t>(std::min<std::size_t>(value.size() - point - 1, 3));
}

TovikValue numberOf(const std::string& value) {
  try {
    std::size_t used = 0;
    const double number = std::stod(value, &used);
    // std::stod stops quietly at the first character it cannot use: "12px" parses as 12 with 2 of
    // 4 characters used. Comparing the lengths turns that into a null value, as the catch does for
    // text that is no number or is out of range.
    if (used == value.size()) return TovikValue(number);
  } catch (const std::exception&) {
  }
  return TovikValue();
}

// Collects rows over one recursive walk. It keeps a reference to the input, which must outlive the
// writer.
class SheetWriter {
 public:
  explicit SheetWriter(const InspectorSheetInput& input) : input_(input) {}

  // Writes one block's contents: described parameters in registry order, then written ones without
  // a description, then the groups. With null descriptors only what the source holds appears.
  void emitLevel(const Path& path, std::size_t depth, const Descriptors* descriptors) {
    const std::map<std::string, std::string> written =
        TovikStructuralEdit::readParams(input_.source, path, input_.sourceOffset);
    const std::vector<std::string> arguments =
        TovikStructuralEdit::readArguments(input_.source, input_.sourceOffset, path);
    const std::vector<std::string> blocks =
        TovikStructuralEdit::readBlocks(input_.source, path, input_.sourceOffset);
    std::vector<std::string> groups;
    std::set<std::string> described;
    if (descriptors) {
      for (const ParamDescriptor& descriptor : *descriptors) {
        if (descriptor.isPositional) continue;
        // Noted before the block test, so block names too are kept out of the loop over
        // undescribed parameters.
        described.insert(descriptor.name);
        if (descriptor.params) {
          // The '#' matches the form of the names in the list of written blocks, which are
          // compared with these further down. A described block gets its group even when the
          // source does not have it.
          groups.push_back("#" + descriptor.name);
          continue;
        }
        std::optional<std::string> value;
        // A value written by name wins over a positional one. Otherwise the alias is an index into
        // the arguments: alias 0 takes the first, while alias 1 with a single argument leaves the
        // parameter unset.
        if (auto found = written.find(descriptor.name); found != written.end()) {
          value = found->second;
        } else if (descriptor.positionalAlias && *descriptor.positionalAlias >= 0 &&
                   static_cast<std::size_t>(*descriptor.positionalAlias) < arguments.size()) {
          value = arguments[static_cast<std::size_t>(*descriptor.positionalAlias)];
        }
        propertyRow(path, depth, descriptor.name, value, &descriptor);
      }
    }
    for (const auto& [name, value] : written)
      if (!described.contains(name)) propertyRow(path, depth, name, value, nullptr);
    // Adds written blocks that are not listed yet, so a block name that occurs twice still makes
    // one group.
    for (const std::string& block : blocks)
      if (std::find(groups.begin(), groups.end(), block) == groups.end()) groups.push_back(block);
    for (const std::string& group : groups) groupRows(path, depth, group, descriptors, blocks);
  }

  std::vector<TovikMapPtr> rows;

 private:
  void propertyRow(const Path& path, std::size_t depth, const std::string& name,
                   const std::optional<std::string>& value, const ParamDescriptor* descriptor) {
    Path own = path;
    own.push_back(name);
    const std::string key = pathText(own);
    const std::vector<std::string> options =
        descriptor ? optionsFor(input_.registry, descriptor) : std::vector<std::string>{};
    const InspectorFieldType type =
        descriptor ? fieldTypeFor(input_.registry, *descriptor) : InspectorFieldType::text;
    // An absent value and an empty one both become empty text here; "isSet" is what tells them
    // apart.
    const std::string raw = value.value_or("");
    const std::string fallback = descriptor ? descriptor->defaultValue.value_or("") : "";
    auto row = std::make_shared<TovikMap>();
    row->set("name", name);
    row->set("path", key);
    row->set("depth", static_cast<std::int64_t>(depth));
    row->set("isGroup", false);
    row->set("collapsed", false);
    row->set("toggleAction", "");
    row->set("value", raw);
    row->set("display", value ? displayParamValue(raw, type) : "");
    row->set("type", inspectorFieldTypeName(type));
    // An unset number keeps a null "number" and does not take on the default, which is only
    // offered as "defaultValue".
    const bool number = type == InspectorFieldType::number && value;
    row->set("number", number ? numberOf(raw) : TovikValue());
    row->set("decimals", number ? decimalsOf(raw) : std::int64_t(0));
    // Unlike numbers, an unset boolean follows its default: no value with the default "true" gives
    // true, while a written false gives false.
    row->set("boolean", type == InspectorFieldType::boolean && (value ? raw : fallback) == "true");
    row->set("isSet", value.has_value());
    row->set("isExpression", isExpression(raw));
    row->set("defaultValue", fallback);
    row->set("doc", docsOf(descriptor, input_.languageCode));
    row->set("options", TovikValue(textList(options)));
    row->set("swatch",
             type == InspectorFieldType::colour && value ? inspectorSwatch(raw, input_.themeColors) : "");
    // Ends in a colon so that the new value can be appended directly; handleInspectorAction then
    // splits path from value at that colon.
    row->set("setAction", "inspector:set:" + key + ":");
    row->set("previewAction", "inspector:preview:" + key + ":");
    row->set("unsetAction", value ? "inspector:unset:" + key : "");
    rows.push_back(std::move(row));
  }

  void groupRows(const Path& path, std::size_t depth, const std::string& group,
                 const Descriptors* descriptors, const std::vector<std::string>& blocks) {
    Path own = path;
    own.push_back(group);
    const std::string key = pathText(own);
    const bool toggled = input_.toggled && input_.toggled->contains(key);
    // The toggled set records departures from the default, and the default depends on depth:
    // top-level groups start open, deeper ones closed. A path in the set therefore closes a group
    // at depth 0 and opens one at depth 1. A query opens everything, since the filter can only
    // search rows that were written.
    const bool collapsed = input_.query.empty() && (depth == 0 ? toggled : !toggled);
    const bool written = std::find(blocks.begin(), blocks.end(), group) != blocks.end();
    const ParamDescriptor* descriptor = nullptr;
    if (descriptors)
      for (const ParamDescriptor& candidate : *descriptors)
        if (!candidate.isPositional && "#" + candidate.name == group) descriptor = &candidate;
    // Sets the same keys as propertyRow, so a reader of the rows finds each key on both kinds;
    // keep the two in step.
    auto row = std::make_shared<TovikMap>();
    row->set("name", group);
    row->set("path", key);
    row->set("depth", static_cast<std::int64_t>(depth));
    row->set("isGroup", true);
    row->set("collapsed", collapsed);
    row->set("isSet", written);
    row->set("isExpression", false);
    row->set("type", "group");
    for (const char* empty : {"value", "display", "defaultValue", "swatch", "setAction", "previewAction"})
      row->set(empty, "");
    row->set("number", TovikValue());
    row->set("decimals", std::int64_t(0));
    row->set("boolean", false);
    row->set("doc", docsOf(descriptor, input_.languageCode));
    row->set("options", TovikValue(std::make_shared<TovikList>()));
    row->set("unsetAction", written ? "inspector:unset:" + key : "");
    row->set("toggleAction", "inspector:toggle:" + key);
    rows.push_back(std::move(row));
    if (collapsed) return;
    // Groups at depth 0 and 1 get described fields; at depth 2 the test is 3 > 2 and the fields
    // become null. As a query opens all groups and described blocks are listed even when
    // unwritten, this bound stops the walk from following descriptors further down.
    const Descriptors* fields =
        depth + 1 > kDescribedDepth ? nullptr : paramFieldsFor(input_.registry, input_.elementName, own);
    emitLevel(own, depth + 1, fields);
  }

  const InspectorSheetInput& input_;
};

std::int64_t depthOf(const TovikMapPtr& row) { return row->get("depth").asInt(); }

// Expects a query already in lower case. A group's value is empty, so a group matches by name
// alone.
bool matches(const TovikMapPtr& row, const std::string& query) {
  return lowered(row->get("name").asText()).find(query) != std::string::npos ||
         lowered(row->get("value").asText()).find(query) != std::string::npos;
}

// A matching group keeps all its contents; a matching property keeps the groups that enclose it.
// Flags are set first and rows copied afterwards, so the sheet order holds and no row appears
// twice.
std::vector<TovikMapPtr> filtered(const std::vector<TovikMapPtr>& rows, const std::string& query) {
  std::vector<bool> chosen(rows.size(), false);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!matches(rows[i], query)) continue;
    chosen[i] = true;
    if (rows[i]->get("isGroup").asBool()) {
      // The contents are the unbroken run of deeper rows after the group; the first row at the
      // same or a lesser depth ends it.
      for (std::size_t j = i + 1; j < rows.size() && depthOf(rows[j]) > depthOf(rows[i]); ++j)
        chosen[j] = true;
      continue;
    }
    std::int64_t level = depthOf(rows[i]);
    // Climbs from the row just above. Each group found lowers the level, so neighbouring groups of
    // the same depth are passed over: from a property at depth 2 it takes the nearest group at
    // depth 1, then the nearest at depth 0, and stops.
    for (std::size_t j = i; j-- > 0 && level > 0;) {
      if (rows[j]->get("isGroup").asBool() && depthOf(rows[j]) < level) {
        chosen[j] = true;
        level = depthOf(rows[j]);
      }
    }
  }
  std::vector<TovikMapPtr> result;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (chosen[i]) result.push_back(rows[i]);
  return result;
}

}  // namespace inspector_sheet_detail

std::string inspectorSwatch(const std::string& value, const InspectorThemeColors* themeColors) {
  if (!inspector_sheet_detail::isExpression(value)) return inspector_sheet_detail::unquoted(value);
  // Compiled once and reused. It takes $theme.colors.primary as well as {theme.primary}, with
  // "primary" as the token in both; a longer expression does not match and gives no swatch.
  static const base::JsRegex reference =
      base::JsRegex::compile(R"(^[\$\{]\s*theme\.(?:colors\.)?([A-Za-z_][A-Za-z0-9_]*)\s*\}?$)");
  const std::optional<base::JsMatch> match = reference.exec(value);
  if (!match || !themeColors) return "";
  const std::string token = match->group(1).value_or("");
  for (const auto& [name, colour] : *themeColors)
    if (name == token) return colour;
  return "";
}

std::vector<language::TovikMapPtr> inspectorSheetRows(const InspectorSheetInput& input) {
  // Copied so the query can be changed; the writer refers to this copy until the function returns.
  InspectorSheetInput trimmed = input;
  const std::size_t first = trimmed.query.find_first_not_of(" \t\n\r");
  const std::size_t last = trimmed.query.find_last_not_of(" \t\n\r");
  // A query of nothing but whitespace becomes empty, which also keeps the collapsed state in
  // force. "  Color " becomes "color".
  trimmed.query = first == std::string::npos
                      ? ""
                      : inspector_sheet_detail::lowered(trimmed.query.substr(first, last - first + 1));
  // For an element kind without a builder the descriptors are null and the sheet lists only what
  // is written.
  const analysis::BuilderMetadata* builder =
      input.registry ? input.registry->getBuilder(input.elementName) : nullptr;
  inspector_sheet_detail::SheetWriter writer(trimmed);
  writer.emitLevel({}, 0, builder ? &builder->params : nullptr);
  return trimmed.query.empty() ? writer.rows : inspector_sheet_detail::filtered(writer.rows, trimmed.query);
}

}  // namespace tovik::editor
