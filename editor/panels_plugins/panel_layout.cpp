/*
 * Shows pane entries in a multi-pane view and raises the shared resize flag while its controller
 * changes. The state builds the controller from the entries, listens to it and passes it to the
 * view. Each change raises the flag and starts a timer that lowers it again.
 */
#include "editor/panels_plugins/panel_layout.h"

#include "base/loop/timer.h"
#include "editor/panels_plugins/panel_busy_flags.h"
#include "quillon/panes/multi_pane_view.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace {

constexpr std::chrono::milliseconds kPanelResizeQuiet{100};

std::shared_ptr<quillon::PaneController> panelLayoutControllerOf(const std::vector<PanelEntry>& entries) {
  std::vector<quillon::PaneEntry> panes;
  for (const PanelEntry& e : entries) panes.push_back(e.toPaneEntry());
  return std::make_shared<quillon::PaneController>(std::move(panes));
}

class PanelLayoutState : public quillon::StateOf<PanelLayout> {
 public:
  void initState() override { replaceController(); }
  void didUpdateView(const quillon::View& oldView) override {
    // Equality ignores content, so new content keeps the controller; a pixel going from 200 to 300
    // replaces it, and sizes start again from the entries.
    if (static_cast<const PanelLayout&>(oldView).entries != view().entries) replaceController();
  }
  void dispose() override {
    timer_.cancel();
    listener_.reset();
    // The cancelled timer can no longer lower the flag, so it is lowered here.
    if (panelResizeDragNotifier().value()) panelResizeDragNotifier().setValue(false);
  }
  quillon::ViewRef build(quillon::BuildContext&) override {
    auto multi = std::make_shared<quillon::MultiPaneView>(
        controller_,
        [this](quillon::BuildContext&, const std::string& id, double) -> quillon::ViewRef {
          // Looked up in the current view on each call, so new content shows under an unchanged
          // controller.
          for (const PanelEntry& e : view().entries) {
            if (e.id != id) continue;
            quillon::ViewRef built = e.content && view().buildContent ? view().buildContent(e) : nullptr;
            return built ? built : quillon::SizedBox::shrink();
          }
          return quillon::SizedBox::shrink();
        },
        view().axis);
    return multi;
  }

 private:
  void replaceController() {
    listener_.reset();
    controller_ = panelLayoutControllerOf(view().entries);
    listener_ = controller_->addListener([this] { onControllerChanged(); });
  }
  void onControllerChanged() {
    if (!panelResizeDragNotifier().value()) panelResizeDragNotifier().setValue(true);
    // Changes at 0, 60 and 120 ms keep the flag up until 220 ms.
    timer_ = base::Timer(kPanelResizeQuiet, [] {
      if (panelResizeDragNotifier().value()) panelResizeDragNotifier().setValue(false);
    });
  }

  std::shared_ptr<quillon::PaneController> controller_;
  quillon::ListenerHandle listener_;
  base::Timer timer_;
};

}  // namespace

std::unique_ptr<quillon::State> PanelLayout::createState() const {
  return std::make_unique<PanelLayoutState>();
}

}  // namespace tovik::editor
