/*
 * Finds nodes of a rendered frame that show nothing useful, and drops findings that follow from a
 * larger layout failure. The checks sit in one table; each walks the model's nodes in order and
 * returns findings that hold a copy of the node. suppressCascade then works on a list of findings,
 * using the model's parent links to see which nodes lie inside a failed one.
 */
#include "analysis/screen_checks/screen_checks.h"

#include <set>

namespace tovik::analysis {
namespace {

std::string screenCheckTrimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

}  // namespace

const std::vector<ScreenCheck>& screenChecks() {
  static const std::vector<ScreenCheck> checks = {
      {"empty_text", checkEmptyText},
      {"zero_size", checkZeroSize},
  };
  return checks;
}

std::vector<Finding> checkEmptyText(const ScreenModel& model) {
  std::vector<Finding> findings;
  for (const ScreenFactNode& node : model.nodes) {
    if (!node.text || node.isIcon || node.hasFlag('l') || node.hasFlag('h')) continue;
    if (node.text->empty()) {
      findings.push_back({"empty_text", DiagnosticSeverity::warning, node,
                          node.name + " renders an empty string — the binding produced nothing",
                          node.name + " рисует пустую строку — привязка не дала значения"});
    } else if (screenCheckTrimmed(*node.text) == "null") {
      findings.push_back({"empty_text", DiagnosticSeverity::error, node,
                          node.name + " shows the text \"null\" — a binding with no fallback",
                          node.name + " показывает слово \"null\" — у привязки нет запасного значения"});
    }
  }
  return findings;
}

std::vector<Finding> checkZeroSize(const ScreenModel& model) {
  std::vector<Finding> findings;
  for (const ScreenFactNode& node : model.nodes) {
    if (!node.hasBox() || node.hasFlag('o') || node.hasFlag('h') || node.hasFlag('v')) continue;
    // One zero side is enough: 0 by 20 is reported as zero width, 120 by 0 as zero height, and 0
    // by 0 keeps the wording for both axes.
    if (*node.w != 0 && *node.h != 0) continue;
    if (!node.showsContent() && !model.introducesFill(node)) continue;
    std::string axis = "both axes", axisRu = "нулевые обе стороны";
    if (*node.w != 0) {
      axis = "zero height";
      axisRu = "нулевая высота";
    } else if (*node.h != 0) {
      axis = "zero width";
      axisRu = "нулевая ширина";
    }
    findings.push_back({"zero_size", DiagnosticSeverity::error, node,
                        node.name + " has " + axis + " but something to show — it paints nothing",
                        "У " + node.name + " " + axisRu + ", хотя есть что показать — на экране ничего не появится"});
  }
  return findings;
}

std::vector<Finding> suppressCascade(const ScreenModel& model, std::vector<Finding> findings) {
  std::set<std::int64_t> cascading;
  const auto isCascade = [](const std::string& code) { return code == "overflow" || code == "not_laid_out"; };
  // The ids are gathered in a pass of their own because an ancestor's finding may come later in
  // the list than its descendant's.
  for (const Finding& finding : findings)
    if (isCascade(finding.code)) cascading.insert(finding.node.id);
  if (cascading.empty()) return findings;
  std::vector<Finding> kept;
  for (Finding& finding : findings) {
    bool inside = false;
    if (!isCascade(finding.code)) {
      // Starting at the parent keeps a node's own overflow from hiding its other findings. Parent
      // ids come from the input and could form a loop, which the step limit ends.
      const ScreenFactNode* walk = model.parentOf(finding.node);
      for (int steps = 0; walk && steps < 1000; ++steps, walk = model.parentOf(*walk)) {
        if (cascading.count(walk->id)) {
          inside = true;
          break;
        }
      }
    }
    if (!inside) kept.push_back(std::move(finding));
  }
  return kept;
}

}  // namespace tovik::analysis
