#pragma once

#include <functional>
#include <memory>

#include "quillon/views/stateful_view.h"
#include "scroll/element/scroll_builder_types.h"
#include "scroll/render/render_tovik_scroll.h"

namespace tovik::scroll {

// The lazy, keyboard-driven list and grid view. Its inputs are fixed for one build; a change
// arrives as a new view.
class TovikScrollView : public quillon::StatefulView {
 public:
  explicit TovikScrollView(quillon::KeyRef key = nullptr) : StatefulView(std::move(key)) {}
  int itemCount = 0;
  ScrollItemBuilderRef itemBuilder;
  ScrollIndexBuilderRef separatorBuilder;
  ScrollSelectorBuilderRef selectorBuilder;
  ScrollIndexBuilderRef underlayBuilder;
  ScrollConfigRef config = defaultConfig();
  bool autofocus = false;
  int initialIndex = 0;
  std::function<void(int index, bool isFocused)> onIndexChanged;
  std::function<void(int index)> onSelect;

  // One shared default record, so that views built without settings keep the same one.
  static ScrollConfigRef defaultConfig();

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "TovikScrollView"; }
};

}  // namespace tovik::scroll
