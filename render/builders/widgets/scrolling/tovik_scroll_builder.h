#pragma once

// The `TovikScroll` element: a lazily built, keyboard-driven list or grid with a selector, from
// its child elements or from an item template.

#include <memory>
#include <string_view>

#include "language/elements/tovik_single_child_element.h"
#include "render/pipeline/builders/tovik_element_builder.h"
#include "scroll/config/scroll_config.h"
#include "scroll/view/tovik_scroll_view.h"

namespace tovik::render {

class TovikScrollBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikScrollBuilder() : TovikMultiWidgetBuilder("TovikScroll") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;

  static scroll::ScrollConfig parseScrollConfig(const TovikParams& config);
  static scroll::AnimationConfig parseAnimationConfig(const TovikParams& animation);
  static scroll::ScrollGridDelegate parseScrollGridDelegate(const TovikParams& delegate);
  static scroll::TovikScrollBehavior parseTovikScrollBehavior(std::string_view text);
};

// The four slot templates of the element; each is null when its slot is absent.
struct TovikScrollTemplates {
  std::shared_ptr<language::TovikMacrosElement> item;
  std::shared_ptr<language::TovikMacrosElement> selector;
  std::shared_ptr<language::TovikMacrosElement> separator;
  std::shared_ptr<language::TovikMacrosElement> underlay;
};

// The element in template mode: every build makes a scroll view with fresh builders that expand
// the templates. It keeps no state of its own.
class TovikScrollWidget : public quillon::StatefulView {
 public:
  explicit TovikScrollWidget(quillon::KeyRef key = nullptr) : StatefulView(std::move(key)) {}
  int itemCount = 0;
  int initialIndex = 0;
  TovikScrollTemplates templates;
  scroll::ScrollConfigRef config;
  bool autofocus = false;
  std::function<void(int, bool)> onIndexChanged;
  std::function<void(int)> onSelect;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "TovikScrollWidget"; }
};

}  // namespace tovik::render
