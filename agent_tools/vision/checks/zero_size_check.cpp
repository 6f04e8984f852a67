#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {

std::vector<Finding> checkZeroSize(const ScreenModel& model) {
  std::vector<Finding> findings;
  for (const ScreenFactNode& node : model.nodes) {
    if (!node.hasBox() || node.hasAnyFlag("ohv")) continue;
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

}  // namespace tovik::agent_tools
