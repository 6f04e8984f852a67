/*
 * Keeps a page view and a tab controller in step both ways. A tab change reaches followTab, which
 * animates the pages; a page change reaches followPage, which selects the tab. The two share
 * targetPage_: while it is set, page changes are not sent back to the controller.
 */
#include "quillon/material/tab_bar_view.h"

#include <cmath>
#include <optional>

#include "quillon/material/tab_controller.h"
#include "quillon/scrolling/page_view.h"

namespace quillon {
namespace {

class TabBarViewState : public StateOf<TabBarView> {
 public:
  void didChangeDependencies() override {
    std::shared_ptr<TabController> controller = DefaultTabController::maybeOf(context());
    if (controller == controller_) return;
    controller_ = controller;
    listener_ = {};
    const int start = controller_ ? controller_->index() : 0;
    // Starting at the selected tab shows its page at once, with no animation from page 0.
    pages_ = std::make_shared<PageController>(start);
    if (controller_) listener_ = controller_->addListener([this] { followTab(); });
  }
  void dispose() override { listener_ = {}; }
  ViewRef build(BuildContext&) override {
    auto pages = std::make_shared<PageView>(SliverChildBuilderDelegate::fromList(view().children));
    pages->controller = pages_;
    pages->clipBehavior = view().clipBehavior;
    pages->onPageChanged = [this](int page) { followPage(page); };
    return pages;
  }

 private:
  void followTab() {
    if (!mounted() || !controller_ || !pages_->position()) return;
    // Stops the echo after a swipe, when followPage selects the tab and the controller notifies
    // back.
    if (int(std::lround(pages_->page())) == controller_->index()) return;
    targetPage_ = controller_->index();
    pages_->animateToPage(*targetPage_, std::chrono::milliseconds(TabBarView::kTabScrollMilliseconds));
  }
  // Pages passed on the way to a tab's page do not select their tabs.
  void followPage(int page) {
    if (targetPage_) {
      // From tab 0 to 3, pages 1 and 2 are swallowed and page 3 ends the wait.
      if (page == *targetPage_) targetPage_.reset();
      return;
    }
    if (controller_) controller_->animateTo(page);
  }

  std::shared_ptr<TabController> controller_;
  std::shared_ptr<PageController> pages_;
  ListenerHandle listener_;
  std::optional<int> targetPage_;
};

}  // namespace

std::unique_ptr<State> TabBarView::createState() const { return std::make_unique<TabBarViewState>(); }

}  // namespace quillon
