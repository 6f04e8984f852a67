/*
 * Compares the contrast recorded on text nodes with the ratio their size and weight call for, once
 * icons, blank texts and nodes outside the viewport have dropped out.
 */
#include "agent_tools/vision/checks/check_messages.h"
#include "agent_tools/vision/checks/check_wording.h"
#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {
namespace {

bool outsideWebViewport(const ScreenModel& model, const ScreenFactNode& node) {
  if (!model.viewportHeight) return false;
  // A node that only touches the top or bottom edge counts as outside; a missing height counts as
  // 0.
  return node.y + node.h.value_or(0) <= 0 || node.y >= *model.viewportHeight;
}

double requiredContrast(const ScreenFactNode& node) {
  if (!node.fontSize) return 4.5;
  const bool bold = node.fontWeight.value_or(400) >= 700;
  // Size 20 at weight 700 is large and needs 3.0, while size 20 at weight 600 needs 4.5.
  const bool large = *node.fontSize >= 24 || (bold && *node.fontSize >= 18.66);
  return large ? 3.0 : 4.5;
}

}  // namespace

std::vector<Finding> checkContrast(const ScreenModel& model) {
  std::vector<Finding> findings;
  for (const ScreenFactNode& node : model.nodes) {
    if (!node.contrast || node.hasAnyFlag("ho?") || node.isIcon) continue;
    if (outsideWebViewport(model, node)) continue;
    if (!node.text || trimScreenText(*node.text).empty()) continue;
    const double required = requiredContrast(node);
    if (*node.contrast >= required) continue;
    const std::string shown = clipScreenText(*node.text, 24);
    const std::string ratio = formatScreenRatio(*node.contrast), need = formatScreenNumber(required);
    const std::string background = node.background.value_or("");
    // Large text needs 3.0, so its findings are errors; small text gives a warning at 3.5 and an
    // error at 2.9.
    findings.push_back(findingWithMessages(
        "contrast", *node.contrast < 3 ? DiagnosticSeverity::error : DiagnosticSeverity::warning, node,
        contrastMessages(node.name, shown, ratio, background, need)));
  }
  return findings;
}

}  // namespace tovik::agent_tools
