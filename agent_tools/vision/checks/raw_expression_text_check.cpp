/*
 * Reports nodes whose visible text looks like source code that was never evaluated. Each node's
 * text is trimmed and tried against three shapes in a fixed order: an opened interpolation hole, a
 * namespace method call, and a dotted catalog path. The first shape that matches decides the
 * messages, so a node yields at most one finding, under the same code and severity whichever shape
 * it was.
 */
#include <algorithm>
#include <array>

#include "agent_tools/vision/checks/check_messages.h"
#include "agent_tools/vision/checks/check_wording.h"
#include "agent_tools/vision/checks/screen_check_functions.h"
#include "base/regex/js_regex.h"
#include "base/text/ascii.h"
#include "language/namespaces/tovik_namespace.h"

namespace tovik::agent_tools {
namespace {

bool namesCatalogPath(const std::string& text) {
  static const base::JsRegex path = base::JsRegex::compile(R"(^(strings|theme)(\.[A-Za-z0-9_]+)+$)");
  if (!path.test(text)) return false;
  std::string last = text.substr(text.rfind('.') + 1);
  std::transform(last.begin(), last.end(), last.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static const std::array<std::string_view, 8> fileEndings{"json", "arb", "yaml", "yml", "md", "tovik", "png", "svg"};
  return std::find(fileEndings.begin(), fileEndings.end(), last) == fileEndings.end();
}

std::optional<Finding> rawExpressionFinding(const ScreenFactNode& node, const std::string& text) {
  // No closing brace is required: "${user" and "{ name" both match, but "{0}" does not, because a
  // letter or underscore must follow the brace.
  static const base::JsRegex hole = base::JsRegex::compile(R"(\$?\{\s*\$?[A-Za-z_][A-Za-z0-9_]*)");
  if (hole.test(text))
    return findingWithMessages("raw_expression_text", DiagnosticSeverity::error, node,
                               rawTemplateTextMessages(node.name));
  const std::size_t dot = text.find('.');
  // The dot must have text on both sides, so a sentence such as "Done." never reaches the
  // namespace lookup.
  if (dot != std::string::npos && dot != 0 && text.back() != '.' && language::tovikNamespaceMethod(text))
    return findingWithMessages("raw_expression_text", DiagnosticSeverity::error, node,
                               rawCallTextMessages(node.name, text));
  if (namesCatalogPath(text))
    return findingWithMessages("raw_expression_text", DiagnosticSeverity::error, node,
                               rawKeyPathTextMessages(node.name, text));
  return std::nullopt;
}

}  // namespace

std::vector<Finding> checkRawExpressionText(const ScreenModel& model) {
  std::vector<Finding> findings;
  for (const ScreenFactNode& node : model.nodes) {
    // The letter h may be the node's own or inherited, so text below an h ancestor is skipped too.
    if (!node.text || node.isIcon || node.hasFlag('h')) continue;
    const std::string text = trimScreenText(*node.text);
    if (text.empty()) continue;
    if (std::optional<Finding> finding = rawExpressionFinding(node, text)) findings.push_back(std::move(*finding));
  }
  return findings;
}

}  // namespace tovik::agent_tools
