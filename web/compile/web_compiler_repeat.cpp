// Build-time `Repeat`: its item template expanded once per index, bounded as every expansion
// of a page is.

#include <algorithm>
#include <cmath>

#include "language/elements/tovik_element.h"
#include "render/runtime/repeat/tovik_repeat.h"
#include "web/compile/web_compiler.h"
#include "web/element_read.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikValue;

namespace web_compiler_repeat {

std::int64_t repeatCount(const TovikValue& count, const TovikValue& values) {
  if (count.isNumber()) {
    const double number = count.asDouble();
    if (!std::isfinite(number) || number <= 0) return 0;
    return static_cast<std::int64_t>(std::min(std::trunc(number), 1073741824.0));
  }
  if (values.isList()) return static_cast<std::int64_t>(values.asList()->items.size());
  return 0;
}

// Gives the enclosing repeats' product back when an expansion ends, also by an exception.
struct ItemsAroundScope {
  std::int64_t& itemsAround;
  std::int64_t saved;
  ~ItemsAroundScope() { itemsAround = saved; }
};

}  // namespace web_compiler_repeat

std::vector<WebNodePtr> WebCompiler::expandRepeat(TovikElement& element) {
  std::shared_ptr<TovikElement> itemTemplate;
  for (const auto& child : rawChildren(element)) {
    if (child->kind() != language::TovikElementKind::macros) continue;
    std::optional<std::string> id = ElementRead::strAt(*child, std::string("id"));
    if (!id || *id == "itemBuilder") {
      itemTemplate = child;
      break;
    }
  }
  if (!itemTemplate) {
    warn("web_noop_action", "`Repeat` without an `@Macros id:itemBuilder` template");
    return {};
  }
  std::int64_t count =
      web_compiler_repeat::repeatCount(buildTimeValue(ElementRead::rawAt(element, std::string("count"))),
                                       buildTimeValue(ElementRead::rawAt(element, std::string("values"))));
  // Repeats inside repeats multiply: together they stay within what one repeat may build, as
  // the renderer holds them.
  const std::int64_t allowed = render::kTovikRepeatTotalItemLimit / repeatItemsAround_;
  if (count > allowed) {
    warn("web_unsupported_value", "`Repeat` `count`: " + std::to_string(count) +
                                      " items are more than a page builds; the first " +
                                      std::to_string(allowed) + " are built");
    count = allowed;
  }
  const web_compiler_repeat::ItemsAroundScope scope{repeatItemsAround_, repeatItemsAround_};
  repeatItemsAround_ *= std::max<std::int64_t>(count, 1);
  std::vector<WebNodePtr> nodes;
  for (std::int64_t index = 0; index < count; ++index) {
    if (WebNodePtr node = compileTemplateItem(*itemTemplate, index)) nodes.push_back(std::move(node));
  }
  return nodes;
}

}  // namespace tovik::web
