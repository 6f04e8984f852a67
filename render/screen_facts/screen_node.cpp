/*
 * Looks the name up through the tag at each call, holding the element while its name is copied
 * out.
 */
#include "render/screen_facts/screen_node.h"

#include "language/elements/tovik_element.h"
#include "render/screen_facts/render_element_tag.h"

namespace tovik::render {

std::optional<std::string> ScreenNode::name() const {
  if (!tag) return std::nullopt;
  std::shared_ptr<language::TovikElement> element = tag->element();
  return element ? element->name : std::nullopt;
}

}  // namespace tovik::render
