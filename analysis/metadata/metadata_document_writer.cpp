/*
 * Turns metadata structures into the indented text of a metadata document, and a file list into a
 * JSON manifest. writeMetadataDocument makes one Writer, and each of its methods appends lines to
 * the same text, so the call order is the document order. A method first builds the line of its
 * own element, then writes the nested elements one level deeper. Optional values that are absent
 * and flags that are false are left out, which keeps the output short.
 */
#include "analysis/metadata/metadata_document_writer.h"

#include "base/json/json.h"

namespace tovik::analysis {
namespace {

// A double-quoted text that the reader unescapes back to the same characters.
std::string quoteText(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Backslashes are escaped as well as quotes, so a backslash followed by the letter n stays
    // distinct from a line break: the first becomes two backslashes and n, the second one
    // backslash and n. Escaping line breaks also keeps every element on a single line.
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}

class Writer {
 public:
  std::string text;

  void line(int depth, const std::string& content) {
    // Nesting is shown by indentation alone, two spaces a level, so depth 2 starts with four
    // spaces. Passing a wrong depth would attach the line to another parent.
    text.append(static_cast<std::size_t>(depth) * 2, ' ');
    text += content;
    text.push_back('\n');
  }

  void content(int depth, const std::vector<ContentBlock>& blocks) {
    for (const ContentBlock& block : blocks) {
      if (const auto* doc = std::get_if<DocBlock>(&block)) {
        line(depth, "Doc text: " + quoteText(doc->text));
      } else {
        const auto& example = std::get<ExampleBlock>(block);
        line(depth, "Example" + (example.title ? " " + quoteText(*example.title) : std::string()) +
                        " code: " + quoteText(example.code));
      }
    }
  }

  static void textKey(std::string& out, const char* key, const std::optional<std::string>& value) {
    // An absent value writes nothing, but a present empty text is still written, as a pair of
    // quotes.
    if (value) out += std::string(" ") + key + ": " + quoteText(*value);
  }
  static void numberKey(std::string& out, const char* key, const std::optional<std::int64_t>& value) {
    // Numbers go out without quotes, so a since of 3 becomes since: 3.
    if (value) out += std::string(" ") + key + ": " + std::to_string(*value);
  }

  void allowedValues(int depth, const std::optional<std::vector<std::string>>& values) {
    // Only an absent list is skipped; a present but empty one still writes the bare #allowedValues
    // line.
    if (!values) return;
    std::string out = "#allowedValues";
    for (const std::string& value : *values) out += " " + quoteText(value);
    line(depth, out);
  }

  // The variants pointer is null for ordinary positional arguments. It is set when a parameter's
  // variants belong to its argument, and they are then written beneath the Argument line.
  void argument(int depth, const ParamDescriptor& argument, const std::vector<VariantDescriptor>* variants) {
    std::string out = "Argument";
    if (argument.index) numberKey(out, "index", argument.index);
    if (!argument.orvoType.empty()) textKey(out, "orvoType", argument.orvoType);
    textKey(out, "access", argument.access);
    textKey(out, "default", argument.defaultValue);
    numberKey(out, "since", argument.since);
    line(depth, out);
    content(depth + 1, argument.content);
    if (variants != nullptr) {
      for (const VariantDescriptor& variant : *variants) this->variant(depth + 1, variant);
    }
  }

  void variant(int depth, const VariantDescriptor& variant) {
    // The type kind wins when a variant has both; with neither, the line is just Variant.
    const std::optional<std::string>& first = variant.typeKind ? variant.typeKind : variant.tag;
    line(depth, "Variant" + (first ? " " + quoteText(*first) : std::string()));
    allowedValues(depth + 1, variant.allowedValues);
    // Arguments are numbered by their place; an explicit index keeps a gap.
    for (const ParamDescriptor& param : variant.params) {
      if (param.isPositional) {
        argument(depth + 1, param, nullptr);
      } else {
        // The loop variable hides the method of the same name, so the call needs this->.
        this->param(depth + 1, param);
      }
    }
  }

  void param(int depth, const ParamDescriptor& param) {
    // A parameter named gap with orvoType double and default 8, written at depth 1, becomes two
    // spaces and then: Param "gap" orvoType: "double" default: "8".
    std::string out = "Param " + quoteText(param.name);
    if (!param.orvoType.empty()) textKey(out, "orvoType", param.orvoType);
    textKey(out, "access", param.access);
    textKey(out, "default", param.defaultValue);
    textKey(out, "resolver", param.resolver);
    numberKey(out, "since", param.since);
    numberKey(out, "alias", param.positionalAlias);
    // A list with a known item type names it, as in list: "double"; otherwise the key just says
    // true.
    if (param.isList) out += " list: " + (param.listItemType ? quoteText(*param.listItemType) : std::string("true"));
    if (param.isOutput) out += " output: true";
    line(depth, out);
    content(depth + 1, param.content);
    allowedValues(depth + 1, param.allowedValues);
    // With a variant argument, the variants move one level further in: for a Param at depth 1, the
    // Argument is at depth 2 and each Variant at depth 3. Without one, the variants sit directly
    // under the Param at depth 2.
    if (param.variantArgument && param.variants) {
      argument(depth + 1, *param.variantArgument, &*param.variants);
    } else if (param.variants) {
      for (const VariantDescriptor& variant : *param.variants) this->variant(depth + 1, variant);
    }
    if (param.params) {
      // Object fields are parameters too, so this recursion handles any depth of nesting.
      for (const ParamDescriptor& nested : *param.params) this->param(depth + 1, nested);
    }
  }

  void builder(const BuilderMetadata& builder) {
    std::string out = "Builder " + quoteText(builder.name);
    // Widget is the unwritten default; any other type is named.
    if (builder.type != BuilderType::widget) out += " type: " + std::string(builderTypeName(builder.type));
    for (const auto& [flag, key] : {std::pair{builder.dynamicParams, "dynamicParams"},
                                    std::pair{builder.variantContainer, "variantContainer"},
                                    std::pair{builder.sliver, "sliver"}, std::pair{builder.viewport, "viewport"},
                                    std::pair{builder.navigationSource, "navigationSource"}}) {
      if (flag) out += std::string(" ") + key + ": true";
    }
    numberKey(out, "since", builder.since);
    if (!builder.seeAlso.empty()) {
      out += " seeAlso: [";
      // The separator comes before each name but the first, giving ["A", "B"] for two names.
      for (std::size_t i = 0; i < builder.seeAlso.size(); ++i) out += (i > 0 ? ", " : "") + quoteText(builder.seeAlso[i]);
      out += "]";
    }
    line(0, out);
    content(1, builder.content);
    for (const ParamDescriptor& param : builder.params) {
      if (param.isPositional) {
        argument(1, param, nullptr);
      } else {
        this->param(1, param);
      }
    }
    for (const ChildMacroDescriptor& slot : builder.childMacros) {
      // The unnamed slot is written as a bare ChildMacro, without empty quotes.
      line(1, "ChildMacro" + (slot.name ? " " + quoteText(*slot.name) : std::string()) +
                  (slot.required ? " required: true" : ""));
    }
    for (const ChildParamDescriptor& child : builder.childParams) {
      line(1, "ChildParam " + quoteText(child.name) + (child.id.empty() ? "" : " id: " + quoteText(child.id)));
    }
  }
};

}  // namespace

std::string writeMetadataDocument(const MetadataDocumentContent& content) {
  Writer writer;
  for (const ValueTypeMetadata& type : content.valueTypes) {
    // The type name becomes part of the element name and is not quoted or escaped, so it must be
    // valid there as it stands. Its single param is nested one level below.
    writer.line(0, "@TovikValueParser." + type.name);
    writer.param(1, type.param);
  }
  for (const auto& [resolver, keys] : content.resolverKeys) {
    std::string out = "ResolverKeys " + quoteText(resolver);
    for (const std::string& key : keys) out += " " + quoteText(key);
    writer.line(0, out);
  }
  // Builders come after the value types and resolver keys. Content with none of the three gives an
  // empty string.
  for (const BuilderMetadata& builder : content.builders) writer.builder(builder);
  return writer.text;
}

std::string writeMetadataManifest(const std::vector<std::string>& files) {
  return base::writePrettyJson(base::Json{{"files", files}});
}

}  // namespace tovik::analysis
