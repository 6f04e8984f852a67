/*
 * Turns an expression's degrade warning or evaluation error into a key for spotting repeats and a
 * sentence for the reader. Both record types go through the same two helpers, so their keys and
 * openings have one format. Keys take the raw error text, while the evaluation report shortens it
 * first; degrade messages are quoted whole. The functions keep no record of what was reported, so
 * the caller must remember the keys.
 */
#include "language/expression/tovik_expression_report.h"

#include <optional>
#include <string_view>

#include "base/regex/js_regex.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"
#include "language/values/tovik_text_reading.h"

namespace tovik::language {

namespace {

std::string keyOf(const std::optional<std::string>& file, const std::optional<std::int64_t>& offset,
                  const std::string& expression, const std::string& message) {
  // A missing part becomes the word "null", so with neither file nor offset the key reads
  // "null:null:a + b:message".
  return file.value_or("null") + ":" + (offset ? std::to_string(*offset) : std::string("null")) + ":" + expression +
         ":" + message;
}

std::string head(const std::string& expression, const std::optional<std::string>& location) {
  std::string out = "Expression {" + expression + "}";
  if (location) out += " at " + *location;
  return out;
}

}  // namespace

std::string tovikExpressionReportKey(const TovikExpressionDegradeWarning& warning) {
  return keyOf(warning.sourceFile, warning.sourceOffset, warning.expression, warning.message);
}

std::string tovikExpressionReportKey(const TovikExpressionEvalError& error) {
  return keyOf(error.sourceFile, error.sourceOffset, error.expression, error.error);
}

std::string tovikDegradeReportText(const TovikExpressionDegradeWarning& warning,
                                   const std::optional<std::string>& location) {
  return head(warning.expression, location) + ": " + warning.message +
         ". The screen renders, but the number in it is not the one you wrote — check what feeds this expression, "
         "or state the intent with `?? 0` where a value is legitimately absent.";
}

std::string tovikEvalErrorReportText(const TovikExpressionEvalError& error, const std::optional<std::string>& location) {
  return head(error.expression, location) + " failed: " + tovikCompactErrorText(error.error) +
         ". A value of an unexpected shape reached this expression — check what feeds its variables (a declaration "
         "is visible only to its children; tovik_validate names out-of-scope reads).";
}

std::string tovikCompactErrorText(const std::string& text) {
  static const base::JsRegex assertion =
      base::JsRegex::compile("Failed assertion: line \\d+ pos \\d+: '[^']*'(?::\\s*)?");
  static const base::JsRegex blanks = base::JsRegex::compile("\\s+", "g");
  std::string compacted = text;
  if (const std::optional<base::JsMatch> prefix = assertion.exec(text)) {
    // What the assertion said, wherever its prefix stands; an assertion that said nothing keeps the text.
    const std::string rest(base::trim(std::string_view(text).substr(prefix->end())));
    if (!rest.empty()) compacted = rest;
  }
  compacted = std::string(base::trim(blanks.replace(compacted, " ")));
  // Length is counted in UTF-16 units after blanks are folded, and the ellipsis comes on top, so a
  // cut text has up to 221.
  if (base::utf16Length(compacted) > kCompactedErrorLength)
    compacted = base::utf16Substring(compacted, 0, kCompactedErrorLength) + "…";
  return compacted;
}

}  // namespace tovik::language
