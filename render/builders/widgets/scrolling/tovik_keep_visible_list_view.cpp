/*
 * Shows a lazy list and scrolls its kept item into view when the index changes. Each build puts
 * one global key on the kept item; an update with another index then waits for the frame to
 * finish, finds the element carrying that key and scrolls to it.
 */
#include "render/builders/widgets/scrolling/tovik_keep_visible_list_view.h"

#include <chrono>

#include "base/async/lifetime.h"
#include "quillon/interaction/ensure_visible.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/views/binding.h"
#include "quillon/views/global_key.h"
#include "quillon/views/keyed_subtree.h"

namespace tovik::render {
namespace {

constexpr auto kKeepVisibleDuration = std::chrono::milliseconds(120);

class KeepVisibleListState : public quillon::StateOf<TovikKeepVisibleListView> {
 public:
  quillon::ViewRef build(quillon::BuildContext&) override {
    const TovikKeepVisibleListView& v = view();
    quillon::IndexedViewBuilder item = tovikTemplateItems(v.itemTemplate);
    // The index and the key are copied, since the list calls the builder later, when this view may
    // have been replaced.
    const std::int64_t kept = v.keptIndex;
    auto key = key_;
    auto builder = [item, kept, key](quillon::BuildContext& context, int index) -> quillon::ViewRef {
      quillon::ViewRef built = item(context, index);
      // Every item gets the wrapper, with a null key on the others, so the tree keeps its shape
      // when the kept index moves.
      return quillon::makeView<quillon::KeyedSubtree>(built, index == kept ? key : nullptr);
    };
    std::optional<int> count;
    if (v.itemCount) count = int(*v.itemCount);
    auto list = std::make_shared<quillon::ListView>(quillon::SliverChildBuilderDelegate{builder, count});
    tovikApplyScrollAttributes(*list, v.attributes);
    list->itemExtent = v.attributes.itemExtent;
    return list;
  }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const TovikKeepVisibleListView&>(oldView);
    if (old.keptIndex == view().keptIndex) return;
    // The direction is settled now, because the old view may be gone when the callback runs. From
    // 3 to 5 the item is aligned at the end edge (1.0), from 5 to 3 at the start edge (0.0).
    const bool grew = view().keptIndex > old.keptIndex;
    const base::LifetimeToken alive = alive_.token();
    // The key reaches its new item only when the list is rebuilt, so the search has to wait until
    // after the frame.
    quillon::WidgetsQuillonBinding::instance()->scheduler().addPostFrameCallback([this, alive, grew](
                                                                                     quillon::FrameDuration) {
      // The token is asked first, as it is a copy held by the callback; mounted() reads this
      // state, which may already be destroyed.
      if (alive.ended() || !mounted()) return;
      quillon::Element* kept = findKept(context());
      // An item outside the built range is left alone.
      if (!kept) return;
      using Policy = quillon::ScrollPositionAlignmentPolicy;
      quillon::ensureVisible(*kept, kKeepVisibleDuration, quillon::curveFor(quillon::CurveKind::ease),
                             grew ? 1.0 : 0.0, grew ? Policy::keepVisibleAtEnd : Policy::keepVisibleAtStart);
    });
  }

 private:
  // The built item that carries the key, searched below this view.
  quillon::Element* findKept(quillon::Element& from) const {
    quillon::Element* found = nullptr;
    from.visitChildren([&](quillon::Element& child) {
      if (found) return;
      // An inactive element can still carry the key after its item has left the list, so it does
      // not count as a match.
      if (child.view().key() == key_ && child.active()) found = &child;
      else found = findKept(child);
    });
    return found;
  }

  // Made once per state and reused by each build, which is what lets the search recognise the kept
  // item.
  std::shared_ptr<quillon::GlobalKey> key_ = std::make_shared<quillon::GlobalKey>("kept item");
  base::Lifetime alive_;
};

}  // namespace

std::unique_ptr<quillon::State> TovikKeepVisibleListView::createState() const {
  return std::make_unique<KeepVisibleListState>();
}

}  // namespace tovik::render
