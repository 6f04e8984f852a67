#include "render/builders/widgets/data/tovik_lifecycle_slots.h"

#include "language/elements/tovik_single_child_element.h"
#include "render/pipeline/build/tovik_build_pipeline.h"

namespace tovik::render {

std::string tovikAsyncStateText(TovikAsyncState state) {
  switch (state) {
    case TovikAsyncState::loading: return "TovikAsyncState.loading";
    case TovikAsyncState::error: return "TovikAsyncState.error";
    case TovikAsyncState::ready: return "TovikAsyncState.ready";
  }
  return "TovikAsyncState.loading";
}

TovikLifecycleSlots TovikLifecycleSlots::fromChildren(const std::vector<language::TovikElementPtr>& children) {
  TovikLifecycleSlots slots;
  slots.loading = tovikGetChildById(children, "loading");
  slots.error = tovikGetChildById(children, "error");
  slots.ready = tovikGetChildById(children, "ready");
  slots.hasSlots = slots.loading || slots.error || slots.ready;
  if (slots.hasSlots) {
    if (!slots.ready) {
      for (const language::TovikElementPtr& child : children) {
        const language::TovikValue* id = child->params.find("id");
        if (!id || id->isNone()) {
          slots.ready = child;
          break;
        }
      }
    }
  } else {
    slots.ready = children.empty() ? nullptr : children.front();
  }
  return slots;
}

quillon::ViewRef buildLifecycleSlot(const TovikLifecycleSlots& slots, TovikAsyncState state) {
  language::TovikElementPtr element = slots.ready;
  if (slots.hasSlots && state == TovikAsyncState::error) element = slots.error;
  if (slots.hasSlots && state == TovikAsyncState::loading) element = slots.loading;
  if (!element) return tovikEmptyBox();
  if (element->kind() == language::TovikElementKind::macros) {
    auto* macros = static_cast<language::TovikSingleChildElement*>(element.get());
    if (macros->child) element = macros->child;
  }
  quillon::ViewRef view = buildWidgetFromTovikElement(element);
  return view ? view : tovikEmptyBox();
}

}  // namespace tovik::render
