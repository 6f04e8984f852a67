/*
 * Holds the ordered table of checks, runs it over a model, and afterwards removes findings that
 * merely follow from a broken ancestor. runScreenChecks joins the results in table order, and
 * suppressCascade filters that list without reordering it.
 */
#include "agent_tools/vision/screen_checks.h"

#include <set>

#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {
namespace {

// Matched against the code stored in a finding, so a change to either code in its check has to be
// made here too.
bool isCascadeCode(const std::string& code) { return code == "overflow" || code == "not_laid_out"; }

}  // namespace

const std::vector<ScreenCheck>& screenChecks() {
  static const std::vector<ScreenCheck> checks = {
      {"empty_text", checkEmptyText},
      {"raw_expression_text", checkRawExpressionText},
      {"not_laid_out", checkNotLaidOut},
      {"zero_size", checkZeroSize},
      {"overflow", checkOverflow},
      {"layout_loop", checkLayoutLoop},
      {"render_shake", checkRenderShake},
      {"web_script_error", checkWebScriptError},
      {"truncated", checkTruncated},
      {"contrast", checkContrast},
      {"offscreen", checkOffscreen},
      {"tap_target", checkTapTarget},
      {"border_gap", checkBorderGap},
      {"radius_parallel", checkRadiusParallel},
      {"overlap", checkOverlap},
  };
  return checks;
}

std::vector<Finding> runScreenChecks(const ScreenModel& model) {
  std::vector<Finding> findings;
  for (const ScreenCheck& check : screenChecks()) {
    std::vector<Finding> found = check.run(model);
    findings.insert(findings.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }
  return findings;
}

std::vector<Finding> suppressCascade(const ScreenModel& model, std::vector<Finding> findings) {
  std::set<std::int64_t> cascading;
  // All ids are gathered first, because a finding to be dropped can precede its cause: empty_text
  // runs before overflow.
  for (const Finding& finding : findings)
    if (isCascadeCode(finding.code)) cascading.insert(finding.node.id);
  if (cascading.empty()) return findings;
  std::vector<Finding> kept;
  for (Finding& finding : findings) {
    bool inside = false;
    // Cascade findings are kept even when nested in one another.
    if (!isCascadeCode(finding.code)) {
      // The walk starts at the parent. With overflow on e4, a contrast finding on its child e5 is
      // dropped, but one on e4 itself stays.
      const ScreenFactNode* walk = model.parentOf(finding.node);
      for (int looked = 0; walk && looked < kScreenAncestorLimit; ++looked, walk = model.parentOf(*walk)) {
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

}  // namespace tovik::agent_tools
