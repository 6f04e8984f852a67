#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {

std::vector<Finding> checkRenderShake(const ScreenModel& model) {
  if (!model.shaking || *model.shaking == 0 || model.nodes.empty()) return {};
  const ScreenFactNode* node = model.shakingNodeId ? model.nodeById(*model.shakingNodeId) : nullptr;
  if (!node) node = &model.nodes.front();
  const bool one = *model.shaking == 1;
  const std::string count = std::to_string(*model.shaking);
  const std::string subject = one ? "An element" : count + " elements";
  const std::string subjectRu = one ? "Элемент" : count + " элементов";
  return {{"render_shake", DiagnosticSeverity::error, *node,
           subject +
               " move back and forth four or more times a second with nobody touching the page: the layout is "
               "fighting itself — a value that sizes the thing that measures it, or two animations pulling one box. "
               "Drive one property from one source, and size a child from its parent, not from a value the child "
               "publishes.",
           subjectRu +
               " мечется туда-сюда четыре и больше раз в секунду, хотя страницу никто не трогает: раскладка дерётся "
               "сама с собой — значение задаёт размер тому, что его меряет, или две анимации тянут одну коробку. Одно "
               "свойство — из одного источника; размер ребёнку задаёт родитель, а не значение, которое ребёнок "
               "публикует."}};
}

}  // namespace tovik::agent_tools
