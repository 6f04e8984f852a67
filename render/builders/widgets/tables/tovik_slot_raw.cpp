/*
 * Reads attributes straight from an element's stored values and picks children by slot id, for
 * builders that handle their slots themselves.
 */
#include "render/builders/widgets/tables/tovik_slot_raw.h"

#include "render/pipeline/build/tovik_build_pipeline.h"

namespace tovik::render {

language::TovikValue tovikRawAttribute(const language::TovikElement& element, const std::string& name) {
  const language::TovikValue* value = element.params.find(name);
  // The raw params are a fallback for an element that is not mounted; a mounted one without the
  // attribute gives none.
  if (!value && !element.mounted) value = element.rawParams().find(language::TovikParamKey(name));
  return value ? *value : language::TovikValue();
}

bool tovikRawIsTrue(const language::TovikElement& element, const std::string& name) {
  const language::TovikValue value = tovikRawAttribute(element, name);
  return value.isBool() && value.asBool();
}

std::vector<language::TovikElementPtr> tovikSlotChildren(
    const std::vector<language::TovikElementPtr>& children, const std::string& slot) {
  std::vector<language::TovikElementPtr> found;
  // Testing one child at a time finds all matches, duplicates included.
  for (const language::TovikElementPtr& child : children)
    if (tovikGetChildById({child}, slot) == child) found.push_back(child);
  return found;
}

}  // namespace tovik::render
