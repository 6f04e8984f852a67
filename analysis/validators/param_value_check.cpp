/*
 * Compares one written parameter value with what its descriptor accepts and adds a warning when
 * they disagree. validateParamValue applies the first rule that fits, in the order size parameter,
 * allowed values, variants, declared type; later rules are then not consulted. The helpers either
 * test the form of a text or build a diagnostic, and no finding is kept between calls.
 */
#include "analysis/validators/param_value_check.h"

#include <algorithm>
#include <cstdlib>

#include "analysis/metadata/param_descriptor.h"
#include "analysis/validators/css_size_length.h"
#include "analysis/validators/param_value_messages.h"

namespace tovik::analysis {

namespace {

// Digits, then "ms" or "s".
bool isDurationText(std::string_view text) {
  // Signs, fractions and spaces are not taken: "300ms" passes, while "1.5s" stops at the dot and
  // leaves ".5s" as the unit, which fails.
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits == 0) return false;
  const std::string_view unit = text.substr(digits);
  return unit == "ms" || unit == "s";
}

std::string joined(const std::vector<std::string>& values) {
  std::string out;
  for (const std::string& value : values) {
    if (!out.empty()) out += ", ";
    out += value;
  }
  return out;
}

// The Russian text is optional because the colour finding has only an English one. The overload
// below forwards a full pair here.
void mismatch(AnalysisResult& result, const SourceRange& range, std::string message,
              std::optional<std::string> messageRu) {
  result.diagnostics.push_back(
      Diagnostic{DiagnosticSeverity::warning, range, std::move(message), "type_mismatch", std::move(messageRu)});
}

void mismatch(AnalysisResult& result, const SourceRange& range, FindingMessages messages) {
  mismatch(result, range, std::move(messages.english), std::move(messages.russian));
}

void numberMismatch(AnalysisResult& result, const SourceRange& range, const std::string& key, const std::string& value) {
  mismatch(result, range, numberExpectedMessages(key, value));
}

// The finding also carries the allowed values as a list, so they can be read without parsing the
// message. The code is a parameter because plain lists and variants report under different ones.
void notAllowed(AnalysisResult& result, const SourceRange& range, const std::string& code,
                const std::string& key, const std::string& value, const std::vector<std::string>& allowed) {
  Diagnostic finding = diagnosticWithMessages(DiagnosticSeverity::warning, range, code,
                                              valueNotAllowedMessages(key, value, joined(allowed)));
  finding.allowedValues = allowed;
  result.diagnostics.push_back(std::move(finding));
}

// The conversion functions stop at the first character they cannot use, so a text is a whole
// number only if they stop at its terminator. "12px" stops at "p" and fails; "1.5" passes as a
// double but not as an integer.
bool parsesWhole(const std::string& text, bool integer) {
  // An empty text would stop at its terminator at once and look complete, and a leading space
  // would be skipped by the conversion, so both are refused first.
  if (text.empty() || text.front() == ' ') return false;
  char* end = nullptr;
  if (integer) {
    (void)std::strtoll(text.c_str(), &end, 10);
  } else {
    (void)std::strtod(text.c_str(), &end);
  }
  return end != nullptr && *end == '\0';
}

bool valueListContains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool isValidColor(const std::string& text) {
  std::string_view rest = text;
  if (rest.starts_with("0x") || rest.starts_with("0X")) {
    rest.remove_prefix(2);
  } else if (rest.starts_with('#')) {
    rest.remove_prefix(1);
  } else {
    return false;
  }
  // The prefix is already removed: "#FF0000" and "0xFFFF0000" pass, the short form "#F00" does
  // not.
  if (rest.size() != 6 && rest.size() != 8) return false;
  return std::all_of(rest.begin(), rest.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
}

bool isSizeParameter(const std::string& element, const std::string& key) {
  struct Row {
    std::string_view element;
    std::vector<std::string_view> keys;
  };
  // Built once, on first use. The views point at string literals, which live as long as the
  // program.
  static const std::vector<Row> kTable = {
      {"SizedBox", {"width", "height"}},
      {"SizedBox.square", {"dimension"}},
      {"Container", {"width", "height"}},
      {"Positioned", {"top", "bottom", "left", "right", "width", "height"}},
      {"Flex", {"spacing"}},
      {"Row", {"spacing"}},
      {"Column", {"spacing"}},
      {"Wrap", {"spacing", "runSpacing"}},
  };
  for (const Row& row : kTable) {
    if (row.element != element) continue;
    // The search ends at the element's row even when the key is not in it, so an element's keys
    // must all stand in one row. Names match exactly: "SizedBox.square" does not inherit "width"
    // from "SizedBox".
    return std::find(row.keys.begin(), row.keys.end(), key) != row.keys.end();
  }
  return false;
}

void validateParamValue(const ParamDescriptor& descriptor, const std::string& key, const language::TovikValue& value,
                        const SourceRange& range, AnalysisResult& result, const std::string& elementName) {
  // Values that are not text are turned into text so that numbers and flags can be compared with
  // the allowed lists too.
  const std::string text = value.isText() ? value.asText() : language::tovikTextForm(value);
  if (text.starts_with('$') || text.starts_with('{')) return;
  // This rule comes before the descriptor and returns on success as well. Otherwise a CSS length
  // that is not a plain number would be rejected by the "double" check below.
  if (isSizeParameter(elementName, key)) {
    if (value.isText() && !isCssSizeLength(text)) numberMismatch(result, range, key, text);
    return;
  }
  if (descriptor.allowedValues) {
    if (!valueListContains(*descriptor.allowedValues, text)) {
      notAllowed(result, range, "invalid_param_value", key, text, *descriptor.allowedValues);
    }
    return;
  }
  // A text may name a variant or be a value that a variant allows, so both go into one list. A
  // variant tagged "circle" and another allowing "none" and "auto" give circle, none, auto.
  if (descriptor.variants && value.isText()) {
    std::vector<std::string> collected;
    for (const VariantDescriptor& variant : *descriptor.variants) {
      if (variant.tag) collected.push_back(*variant.tag);
      if (variant.allowedValues) collected.insert(collected.end(), variant.allowedValues->begin(), variant.allowedValues->end());
    }
    // Variants with neither tags nor values leave nothing to compare with, so the text is accepted
    // without a look at the declared type.
    if (!collected.empty() && !valueListContains(collected, text)) {
      notAllowed(result, range, "invalid_variant_value", key, text, collected);
    }
    return;
  }
  // The remaining checks concern only how a text is written; a value of another kind is not
  // compared with the declared type.
  if (!value.isText()) return;
  std::string type = descriptor.orvoType;
  // "double?" is checked like "double". A type not named below gets no check.
  std::erase(type, '?');
  if (type == "double") {
    if (!parsesWhole(text, false)) numberMismatch(result, range, key, text);
  } else if (type == "int") {
    if (!parsesWhole(text, true)) {
      mismatch(result, range, integerExpectedMessages(key, text));
    }
  } else if (type == "bool") {
    if (text != "true" && text != "false") {
      mismatch(result, range, boolExpectedMessages(key, text));
    }
  } else if (type == "Duration") {
    if (!isDurationText(text)) {
      mismatch(result, range, durationExpectedMessages(key, text));
    }
  } else if (type == "Color") {
    if (!isValidColor(text)) {
      mismatch(result, range,
               "Expected color format (e.g. '0xFFRRGGBB' or '#RRGGBB') for '" + key + "', got '" + text + "'",
               std::nullopt);
    }
  }
}

}  // namespace tovik::analysis
