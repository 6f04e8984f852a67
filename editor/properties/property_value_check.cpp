/*
 * Chooses the input kind for a parameter and converts between typed text and document text.
 * fieldTypeFor derives the kind from the descriptor, its allowed values and its variants;
 * checkParamValue uses that kind to refuse a value or return the text to write, and
 * displayParamValue prepares written text for showing. Values that start with '{' or '$' are
 * expressions and skip the type rules in both directions.
 */
#include "editor/properties/property_value_check.h"

#include <algorithm>
#include <charconv>

#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/param_descriptor.h"
#include "base/text/ascii.h"
#include "base/text/whitespace.h"
#include "editor_ui/l10n/editor_check_texts.h"

namespace tovik::editor {

namespace {

// Drops the nullable mark, so "double?" compares equal to "double".
std::string withoutQuestionMarks(std::string type) {
  std::erase(type, '?');
  return type;
}

bool isNumberTypeName(const std::string& orvoType) {
  std::string type = withoutQuestionMarks(orvoType);
  return type == "double" || type == "int" || type == "num";
}

// Needs two characters, because a lone quote would otherwise count as both the opening and the
// closing one.
bool isQuotedValue(std::string_view value) {
  return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

std::string unquoteValue(std::string_view value) {
  return std::string(isQuotedValue(value) ? value.substr(1, value.size() - 2) : value);
}

// The whole text must be used up: "12px" stops at 'p' and fails. std::from_chars ignores the
// locale and takes neither leading spaces nor a plus sign, and a value out of range such as 1e999
// comes back as an error.
bool parsesAsNumber(std::string_view text) {
  if (text.empty()) return false;
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end;
}

// After '#' exactly 6 or 8 hex digits are needed, so "#fff" is refused; after 0x any number of
// digits from one up will do.
bool isColourLiteral(std::string_view value) {
  if (value.starts_with('#')) {
    std::string_view digits = value.substr(1);
    return (digits.size() == 6 || digits.size() == 8) && std::all_of(digits.begin(), digits.end(), base::isAsciiHexDigit);
  }
  if (value.starts_with("0x") || value.starts_with("0X")) {
    std::string_view digits = value.substr(2);
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), base::isAsciiHexDigit);
  }
  return false;
}

// Names at most eight options and marks a longer list with an ellipsis.
std::string enumerationError(const std::vector<std::string>& options) {
  std::string out = editor_ui::editorCheckTexts().expectedOneOf;
  for (std::size_t i = 0; i < options.size() && i < 8; ++i) out += (i ? ", " : "") + options[i];
  if (options.size() > 8) out += "…";
  return out;
}

}  // namespace

std::string inspectorFieldTypeName(InspectorFieldType type) {
  switch (type) {
    case InspectorFieldType::text: return "text";
    case InspectorFieldType::number: return "number";
    case InspectorFieldType::boolean: return "boolean";
    case InspectorFieldType::colour: return "colour";
    case InspectorFieldType::enumeration: return "enumeration";
  }
  return "text";
}

std::vector<std::string> optionsFor(const analysis::BuilderRegistry*, const analysis::ParamDescriptor* descriptor) {
  if (descriptor && descriptor->allowedValues && !descriptor->allowedValues->empty()) return *descriptor->allowedValues;
  return {};
}

// The order of the tests decides overlaps: a colour stays a colour even with allowed values, and
// an int with allowed values becomes a choice and not a number field.
InspectorFieldType fieldTypeOf(const analysis::ParamDescriptor& descriptor, const std::vector<std::string>& options) {
  if (descriptor.access == "getColor") return InspectorFieldType::colour;
  if (descriptor.allowedValues && !descriptor.allowedValues->empty()) return InspectorFieldType::enumeration;
  if (!options.empty()) return InspectorFieldType::enumeration;
  if (isNumberTypeName(descriptor.orvoType)) return InspectorFieldType::number;
  if (withoutQuestionMarks(descriptor.orvoType) == "bool") return InspectorFieldType::boolean;
  return InspectorFieldType::text;
}

// Looks into the variants only when the descriptor itself gives plain text. The fields of all
// variants are pooled and must agree: two double fields in one variant and an int in another give
// number, while one further field of another type gives text.
InspectorFieldType fieldTypeFor(const analysis::BuilderRegistry* registry, const analysis::ParamDescriptor& descriptor) {
  InspectorFieldType type = fieldTypeOf(descriptor, optionsFor(registry, &descriptor));
  if (type != InspectorFieldType::text || !descriptor.variants) return type;
  std::vector<const analysis::ParamDescriptor*> fields;
  for (const auto& variant : *descriptor.variants) {
    for (const auto& field : variant.params) fields.push_back(&field);
  }
  // std::all_of is true for an empty range, so without this return variants that have no fields
  // would be taken for a colour.
  if (fields.empty()) return type;
  if (std::all_of(fields.begin(), fields.end(), [](const auto* field) { return field->access == "getColor"; })) {
    return InspectorFieldType::colour;
  }
  if (std::all_of(fields.begin(), fields.end(), [](const auto* field) { return isNumberTypeName(field->orvoType); })) {
    return InspectorFieldType::number;
  }
  return InspectorFieldType::text;
}

ParamValueCheck checkParamValue(std::string_view input, const std::vector<std::string>& options,
                                InspectorFieldType type) {
  std::string value(base::trim(input));
  if (value.empty()) return {editor_ui::editorCheckTexts().emptyValue, std::nullopt};
  // Passed on unchecked, whatever the field type, since the result of an expression is not known
  // here.
  if (value.starts_with('{') || value.starts_with('$')) return {std::nullopt, value};
  switch (type) {
    case InspectorFieldType::text:
      // Text typed with its own quotes is written as it stands. Anything else is escaped and
      // wrapped, so say "hi" becomes "say \"hi\"".
      if (isQuotedValue(value)) return {std::nullopt, value};
      return {std::nullopt, "\"" + escapeForSource(value) + "\""};
    case InspectorFieldType::number:
      if (!parsesAsNumber(value)) return {editor_ui::editorCheckTexts().expectedNumber, std::nullopt};
      return {std::nullopt, value};
    case InspectorFieldType::boolean:
      if (value != "true" && value != "false")
        return {editor_ui::editorCheckTexts().expectedBoolean, std::nullopt};
      return {std::nullopt, value};
    case InspectorFieldType::colour: {
      std::string colour = unquoteValue(value);
      if (!isColourLiteral(colour)) return {editor_ui::editorCheckTexts().expectedColour, std::nullopt};
      // Quotes are optional on input but fixed on output: the '#' form is written quoted, the 0x
      // form bare.
      return {std::nullopt, colour.starts_with('#') ? "\"" + colour + "\"" : colour};
    }
    case InspectorFieldType::enumeration: {
      // Options are compared without quotes and written without them, so "center" in quotes ends
      // as bare center if the list has it.
      std::string option = unquoteValue(value);
      if (std::find(options.begin(), options.end(), option) == options.end()) {
        return {enumerationError(options), std::nullopt};
      }
      return {std::nullopt, option};
    }
  }
  // Reached only for a type outside the enumerators. Neither field is set then, which
  // runInspectorEdit reports as a value that could not be parsed.
  return {std::nullopt, std::nullopt};
}

// Removes only the outer quotes of text and colours; escapes stay visible, and escapeForSource
// keeps the ones it knows when the text comes back.
std::string displayParamValue(const std::string& raw, InspectorFieldType type) {
  if (raw.starts_with('$') || raw.starts_with('{')) return raw;
  if (type == InspectorFieldType::text || type == InspectorFieldType::colour) return unquoteValue(raw);
  return raw;
}

std::string escapeForSource(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\\') {
      // A backslash at the very end is doubled, or it would escape the closing quote added around
      // the text.
      if (i + 1 == value.size()) {
        out += "\\\\";
      } else if (char next = value[i + 1]; next == 'n' || next == '"' || next == '\'' || next == '\\') {
        // A known escape is copied as a pair and its second character skipped. Otherwise the quote
        // in a typed \" would be escaped again, giving \\" and ending the string early.
        out += c;
        out += next;
        ++i;
      } else {
        // Before any other character a backslash stays single, so \d is written as \d.
        out += c;
      }
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace tovik::editor
