/*
 * Draws the completion proposals as a scrolling list and keeps the list's offset in step with the
 * selected row. The state builds rows on demand from the current view, while `initState` and
 * `didUpdateView` only decide whether a jump is needed. A jump is queued with `afterNextFrame`,
 * carried out by `runJump`, and gets its target from the static `offsetShowingRow`. The scroll
 * controller links the built list to these jumps, and the lifetime object stops queued ones once
 * the state is disposed.
 */
#include "editor/widgets/code_editor/affordances/autocomplete_overlay.h"

#include <algorithm>

#include "base/async/lifetime.h"
#include "editor/widgets/code_editor/affordances/completion_kind_icon.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/scrolling/scroll_position.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/views/binding.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

quillon::ViewRef autocompleteRowText(const std::string& text, double size, quillon::Color color,
                                     std::optional<std::string> family) {
  quillon::TextStyle style;
  style.fontSize = size;
  style.color = color;
  style.fontFamily = std::move(family);
  auto view = std::make_shared<quillon::Text>(text, style);
  view->maxLines = 1;
  view->softWrap = false;
  view->overflow = quillon::TextOverflow::ellipsis;
  return view;
}

class AutocompleteOverlayState : public quillon::StateOf<AutocompleteOverlay> {
 public:
  void initState() override {
    controller_ = std::make_shared<quillon::ScrollController>();
    // Row 0 is in view at the initial offset, so only a later row needs a jump when the list
    // opens.
    if (view().selectedIndex > 0) afterNextFrame(Jump::selectedRow);
  }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const AutocompleteOverlay&>(oldView);
    // This compares shared pointers, not contents: an equal list in a new object counts as new,
    // and a vector changed in place does not. When both list and index change, only the jump to
    // the top is queued.
    if (old.items != view().items) {
      afterNextFrame(Jump::top);
    } else if (old.selectedIndex != view().selectedIndex) {
      afterNextFrame(Jump::selectedRow);
    }
  }

  void dispose() override {
    // A queued frame callback holds a plain `this`, so the lifetime must end here for the callback
    // to skip `runJump` after disposal.
    alive_.end();
    controller_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    const AutocompleteOverlay& overlay = view();
    // `row` dereferences the list without a check and relies on this early return for a null or
    // empty one.
    if (!overlay.items || overlay.items->empty()) return quillon::SizedBox::shrink();
    const project::TovikColors& colors = overlay.colors;
    auto list = quillon::ListView::builder([this](quillon::BuildContext&, int index) { return row(index); },
                                           static_cast<int>(overlay.items->size()));
    // `offsetShowingRow` computes positions as index times `kRowHeight`, so the extent must stay
    // that constant and the padding zero, or jumps would miss their row.
    list->itemExtent = AutocompleteOverlay::kRowHeight;
    list->shrinkWrap = true;
    list->controller = controller_;
    list->padding = quillon::EdgeInsets::zero();
    quillon::BoxDecoration box;
    box.color = quillon::Color(colors.backgroundElevated);
    box.border = quillon::Border::all({quillon::Color(colors.border), 1});
    box.borderRadius = quillon::BorderRadius::circular(4);
    box.boxShadow = {{quillon::Color(0x40000000), {0, 2}, 8}};
    // With `shrinkWrap` three rows take 72 pixels; at the 200 pixel limit eight full rows fit and
    // the ninth is cut. The clip uses the border's radius so that row backgrounds stay inside the
    // rounded corners.
    return quillon::makeView<quillon::ConstrainedBox>(
        quillon::BoxConstraints{0, AutocompleteOverlay::kMaxWidth, 0, AutocompleteOverlay::kMaxHeight},
        quillon::makeView<quillon::DecoratedBox>(
            box, quillon::makeView<quillon::ClipRRect>(quillon::BorderRadius::circular(4), list)));
  }

 private:
  enum class Jump { top, selectedRow };

  quillon::ViewRef row(int index) {
    const AutocompleteOverlay& overlay = view();
    const analysis::CompletionItem& item = (*overlay.items)[static_cast<std::size_t>(index)];
    const project::TovikColors& colors = overlay.colors;
    quillon::ViewList parts{quillon::makeView<KindIcon>(item.kind), quillon::makeView<quillon::SizedBox>(6.0, std::nullopt),
                            quillon::makeView<quillon::Expanded>(autocompleteRowText(
                                item.label, 12, quillon::Color(colors.textSecondary), "monospace"))};
    if (item.detail) {
      parts.push_back(quillon::makeView<quillon::SizedBox>(8.0, std::nullopt));
      parts.push_back(quillon::makeView<quillon::Flexible>(autocompleteRowText(
          *item.detail, 11, quillon::Color(colors.textMuted), "packages/tovik_design_tokens/Inter")));
    }
    auto content = quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(8, 3),
                                                       quillon::makeView<quillon::Row>(parts));
    const quillon::Color background =
        index == overlay.selectedIndex ? quillon::Color(colors.backgroundActive) : quillon::Color(0x00000000);
    auto gesture = std::make_shared<quillon::GestureDetector>(quillon::makeView<quillon::SizedBox>(
        std::nullopt, AutocompleteOverlay::kRowHeight, quillon::makeView<quillon::ColoredBox>(background, content)));
    gesture->behavior = quillon::HitTestBehavior::opaque;
    // The lambda holds its own copy of the item, so a tap still delivers the proposal that was
    // drawn even if the list is replaced. `onAccept` is read from the view at tap time and may be
    // empty.
    gesture->onTap = [this, item] {
      if (view().onAccept) view().onAccept(item);
    };
    return gesture;
  }

  // The jump waits for the end of a frame because a list that was just built or changed has no
  // up-to-date scroll metrics before layout. Without a binding the request is dropped.
  void afterNextFrame(Jump jump) {
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (!binding) return;
    const base::LifetimeToken alive = alive_.token();
    binding->scheduler().addPostFrameCallback([this, alive, jump](quillon::FrameDuration) {
      if (alive.alive()) runJump(jump);
    });
  }

  // The selected index is read when the callback runs, not when it was queued, so the latest
  // selection counts. There is no client to move when the overlay drew its empty box.
  void runJump(Jump jump) {
    if (!controller_ || !controller_->hasClients()) return;
    if (jump == Jump::top) {
      controller_->jumpTo(0);
      return;
    }
    const quillon::ScrollMetrics metrics = controller_->position()->metrics();
    const std::optional<double> target = AutocompleteOverlay::offsetShowingRow(
        view().selectedIndex, metrics.pixels, metrics.viewportDimension, metrics.minScrollExtent, metrics.maxScrollExtent);
    if (target) controller_->jumpTo(*target);
  }

  std::shared_ptr<quillon::ScrollController> controller_;
  base::Lifetime alive_;
};

}  // namespace

// Moves by the smallest distance that shows the whole row. With a viewport of 200 at offset 0, row
// 9 spans 216 to 240, so the target is 240 - 200 = 40; at offset 100, row 2 starts at 48 and the
// target is 48.
std::optional<double> AutocompleteOverlay::offsetShowingRow(int index, double offset, double viewport,
                                                            double minExtent, double maxExtent) {
  const double top = index * kRowHeight;
  const double bottom = top + kRowHeight;
  double target = 0;
  if (top < offset) {
    target = top;
  } else if (bottom > offset + viewport) {
    target = bottom - viewport;
  } else {
    return std::nullopt;
  }
  // `std::clamp` needs its lower bound not to exceed the upper one, so the upper bound is raised
  // to `minExtent` if the reported maximum is smaller.
  return std::clamp(target, minExtent, std::max(minExtent, maxExtent));
}

std::unique_ptr<quillon::State> AutocompleteOverlay::createState() const {
  return std::make_unique<AutocompleteOverlayState>();
}

}  // namespace tovik::editor
