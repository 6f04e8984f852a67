#pragma once

#include "quillon/rendering/render_stack.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// The pages of a tab bar: it shows the page of the nearest default tab controller's tab and
// moves to another when the tab changes; a swipe to another page selects its tab.
class TabBarView : public StatefulView {
 public:
  explicit TabBarView(ViewList children, KeyRef key = nullptr)
      : StatefulView(std::move(key)), children(std::move(children)) {}
  ViewList children;
  Clip clipBehavior = Clip::hardEdge;
  std::unique_ptr<State> createState() const override;

  static constexpr int kTabScrollMilliseconds = 300;
};

}  // namespace quillon
