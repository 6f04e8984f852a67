/*
 * Describes a scroll area as plain settable fields, from which a RenderTovikScroll box and its
 * element are created and later updated.
 */
#pragma once

#include <functional>

#include "quillon/views/render_object_view.h"
#include "scroll/element/scroll_builder_types.h"
#include "scroll/render/render_tovik_scroll.h"

namespace tovik::scroll {

// The scroll area: its element builds the children its render box asks for, slot by slot.
class LazyTovikScrollWidget : public quillon::RenderObjectView {
 public:
  LazyTovikScrollWidget() = default;
  ScrollConfigRef config;
  ScrollState scrollState;
  bool hasFocus = false;
  int itemCount = 0;
  // Builders may be null, which leaves their slots empty; replacing any of the four makes the
  // element rebuild all active slots.
  ScrollItemBuilderRef itemBuilder;
  ScrollIndexBuilderRef separatorBuilder;
  ScrollSelectorBuilderRef selectorBuilder;
  ScrollIndexBuilderRef underlayBuilder;
  RenderTovikScroll::ItemMeasured onItemMeasured;
  RenderTovikScroll::ViewportChanged onViewportChanged;
  // Called with the box each time an element for this widget mounts, not on updates.
  std::function<void(RenderTovikScroll&)> onRenderObjectCreated;

  std::unique_ptr<quillon::RenderObject> createRenderObject(quillon::BuildContext& context) const override;
  void updateRenderObject(quillon::BuildContext& context, quillon::RenderObject& renderObject) const override;
  std::unique_ptr<quillon::Element> createElement() const override;
  std::string typeName() const override { return "LazyTovikScrollWidget"; }
};

}  // namespace tovik::scroll
