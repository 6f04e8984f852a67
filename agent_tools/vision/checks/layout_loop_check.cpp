#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {

std::vector<Finding> checkLayoutLoop(const ScreenModel& model) {
  if (!model.layoutLoop || model.nodes.empty()) return {};
  const ScreenFactNode* node = model.layoutLoopNodeId ? model.nodeById(*model.layoutLoopNodeId) : nullptr;
  if (!node) node = &model.nodes.front();
  const std::string loop = std::to_string(*model.layoutLoop);
  return {{"layout_loop", DiagnosticSeverity::error, *node,
           "A LayoutBuilder (#" + loop +
               ") never settles: something below it sizes itself from the value it publishes, so the box grows and "
               "is measured again. Its size observer was stopped — the page shows the last value, not a live one. "
               "Size the child from the parent, not from the builder's own height (a viewport height is the root "
               "builder's to give).",
           "LayoutBuilder (#" + loop +
               ") не успокаивается: что-то под ним берёт размер из его же значения, коробка растёт и меряется снова. "
               "Наблюдатель размера остановлен — страница показывает последнее значение, а не живое. Размер ребёнку "
               "задаёт родитель, а не собственная высота билдера (высоту окна отдаёт корневой билдер)."}};
}

}  // namespace tovik::agent_tools
