/*
 * Draws the open files as a horizontal strip and turns pointer input into selecting, closing,
 * reordering and a context menu. Each build copies the controller's tabs, and a controller
 * notification triggers the next build, so changes flow from the controller back to the screen.
 * Selecting and single closes leave through the view's callbacks, while a drop calls the
 * controller directly. During a drag the strip also paints a translucent copy of the tab under the
 * pointer, placed in the strip's own coordinates. The menu answers later, so its result is handled
 * only while this state is still alive.
 */
#include "editor/widgets/tabs/editor_tabs_widget.h"

#include <any>
#include <optional>
#include <vector>

#include "base/async/lifetime.h"
#include "editor/core/fs/screenshot_saver.h"
#include "editor/widgets/tabs/editor_tab_menu.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "quillon/navigation/navigator.h"
#include "quillon/navigation/popup_route.h"
#include "quillon/rendering/render_box.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/services/clipboard.h"
#include "quillon/views/build_owner.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/global_key.h"
#include "quillon/views/ignore_pointer.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/listener.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

// One line without wrapping, cut with an ellipsis, so a long title cannot make a tab taller.
quillon::ViewRef tabStripText(const std::string& text, double size, std::uint32_t color) {
  quillon::TextStyle style;
  style.fontSize = size;
  style.color = quillon::Color(color);
  auto view = std::make_shared<quillon::Text>(text, style);
  view->maxLines = 1;
  view->softWrap = false;
  view->overflow = quillon::TextOverflow::ellipsis;
  return view;
}

class EditorTabsWidgetState : public quillon::StateOf<EditorTabsWidget> {
 public:
  void initState() override { listen(); }

  void didUpdateView(const quillon::View& oldView) override {
    // Only the subscription is tied to a particular controller. Callbacks and colours are read
    // from view() when needed, so a change in those needs no work here.
    if (static_cast<const EditorTabsWidget&>(oldView).controller != view().controller) listen();
  }

  void dispose() override {
    // A menu may still be open and finish after this. Ending the lifetime makes its handler return
    // before it touches the state.
    alive_.end();
    subscription_ = {};
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    // Kept in a field because the menu is opened from a pointer event, outside build.
    texts_ = editor_ui::editorLocalizationsOrEnglish(context);
    EditorTabsController* controller = view().controller;
    if (!controller || controller->isEmpty()) return quillon::SizedBox::shrink();
    // The item builder and the drag code index this copy, so the count given to the list and the
    // tabs it draws come from the same moment.
    tabs_ = controller->tabs();
    while (keys_.size() < tabs_.size()) keys_.push_back(std::make_shared<quillon::GlobalKey>("editor tab"));
    // There is at least one key per tab by now. The key list grows and is not cut back, so a key
    // belongs to a position in the strip rather than to a file.
    auto list = quillon::ListView::builder([this](quillon::BuildContext&, int index) { return tab(index); },
                                           static_cast<int>(tabs_.size()));
    list->scrollDirection = quillon::Axis::horizontal;
    quillon::ViewList layers{quillon::makeView<quillon::SizedBox>(std::nullopt, EditorTabsWidget::kHeight, list)};
    // Tabs can be closed while a drag is under way, so the index is checked against the new list
    // before tabFace uses it.
    if (dragIndex_ && *dragIndex_ < static_cast<int>(tabs_.size())) {
      quillon::StackParentData place;
      // Subtracting the grab offset keeps the tab under the same spot of the pointer. Grabbed 30
      // from its left edge, with the pointer at 320 in the strip, the copy starts at 290.
      place.left = dragPointer_.dx - grab_.dx;
      place.top = dragPointer_.dy - grab_.dy;
      // The copy lies on top of the strip, so it must ignore pointers or it would cover the tabs
      // beneath it.
      layers.push_back(quillon::makeView<quillon::Positioned>(
          place, quillon::makeView<quillon::IgnorePointer>(
                     quillon::makeView<quillon::Opacity>(0.7, tabFace(*dragIndex_, false)))));
    }
    // No clipping, so the dragged copy can be drawn beyond the strip's edges when the pointer
    // leaves it.
    return quillon::makeView<quillon::ColoredBox>(
        quillon::Color(view().colors.backgroundSurface),
        quillon::makeView<quillon::Stack>(layers, quillon::AlignmentDirectional::topStart(),
                                          quillon::StackFit::loose, quillon::Clip::none));
  }

 private:
  void listen() {
    // Dropped before the null check, so that a controller replaced by null leaves no old
    // subscription behind.
    subscription_ = {};
    if (!view().controller) return;
    subscription_ = view().controller->addListener([this] {
      if (mounted()) setState();
    });
  }

  bool isActive(int index) const { return view().controller && view().controller->activeIndex() == index; }

  // The tab as drawn, without its input handling.
  quillon::ViewRef tabFace(int index, bool showDropBar) const {
    const project::TovikColors& colors = view().colors;
    const EditorTab& tab = *tabs_[static_cast<std::size_t>(index)];
    const bool active = isActive(index);
    // An unsaved tab shows a dot in place of the file symbol.
    quillon::ViewRef lead = tab.isDirty ? tabStripText("\u25CF", 11, colors.textSecondary)
                                        : quillon::makeView<quillon::SizedBox>(
                                              14.0, 14.0, quillon::makeView<quillon::Center>(
                                                              tabStripText("\u25A4", 12, colors.textMuted)));
    auto closeButton = std::make_shared<quillon::GestureDetector>(quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::all(2),
        quillon::makeView<quillon::SizedBox>(
            14.0, 14.0,
            quillon::makeView<quillon::Center>(
                tabStripText("\u2715", 11, active ? colors.textSecondary : colors.textMuted)))));
    // Opaque, so the padding and the empty space around the small cross count as part of the
    // button.
    closeButton->behavior = quillon::HitTestBehavior::opaque;
    closeButton->onTap = [this, index] {
      // A middle press has already asked for the close in the tab's Listener. Testing the button
      // here keeps a tap reported for that same press from asking a second time.
      if (primaryDown_ && view().onClose) view().onClose(index);
    };
    quillon::FlexConfig tight;
    // The row takes only the width it needs, so a short title gives a narrow tab. The Flexible
    // around the title lets it give way once the tab reaches its maximum width.
    tight.mainAxisSize = quillon::MainAxisSize::min;
    auto row = quillon::makeView<quillon::Row>(
        quillon::ViewList{lead, quillon::makeView<quillon::SizedBox>(6.0, std::nullopt),
                          quillon::makeView<quillon::Flexible>(
                              tabStripText(tab.title, 12, active ? colors.textPrimary : colors.textMuted)),
                          quillon::makeView<quillon::SizedBox>(6.0, std::nullopt), closeButton},
        tight);
    quillon::BoxDecoration face;
    face.color = quillon::Color(active ? colors.backgroundPage : colors.backgroundElevated);
    quillon::Border edges;
    // An inactive tab keeps the 2 pixel top edge but makes it transparent, so becoming active
    // changes the colour and not the layout.
    edges.top = {quillon::Color(active ? colors.primary : 0x00000000), 2};
    edges.right = {quillon::Color(colors.border), 1};
    face.border = edges;
    quillon::ViewList layers{quillon::makeView<quillon::DecoratedBox>(
        face, quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(10, 0), row))};
    // The bar is always there, transparent unless a drag is over this tab: the tree under a
    // pointer that is dragging keeps its shape.
    quillon::StackParentData bar;
    bar.left = 0;
    bar.top = 0;
    bar.bottom = 0;
    bar.width = 2;
    layers.push_back(quillon::makeView<quillon::Positioned>(
        bar, quillon::makeView<quillon::ColoredBox>(quillon::Color(showDropBar ? colors.primary : 0x00000000))));
    // Width may run from 0 to 200, while equal minimum and maximum heights fix the tab at 35.
    return quillon::makeView<quillon::ConstrainedBox>(
        quillon::BoxConstraints{0, EditorTabsWidget::kMaxTabWidth, EditorTabsWidget::kHeight, EditorTabsWidget::kHeight},
        quillon::makeView<quillon::Stack>(layers));
  }

  quillon::ViewRef tab(int index) {
    const bool dragged = dragIndex_ == index;
    // The Opacity stays in the tree at 1.0 when nothing is dragged, so starting a drag changes a
    // value and not the structure under the pointer. The tab being dragged fades to 0.3 in its old
    // place.
    auto face = quillon::makeView<quillon::Opacity>(dragged ? 0.3 : 1.0,
                                                    tabFace(index, dragIndex_ && dropIndex_ == index));
    auto gestures = std::make_shared<quillon::GestureDetector>(face);
    gestures->behavior = quillon::HitTestBehavior::opaque;
    gestures->onTap = [this, index] {
      if (primaryDown_ && view().onSelect) view().onSelect(index);
    };
    gestures->onPanStart = [this, index](const quillon::DragStartDetails& details) { startDrag(index, details); };
    gestures->onPanUpdate = [this](const quillon::DragUpdateDetails& details) { moveDrag(details.globalPosition); };
    gestures->onPanEnd = [this](const quillon::DragEndDetails&) { endDrag(); };
    // The key sits on the outermost view of the tab, so tabRect measures the whole tab with its
    // close button.
    auto buttons = std::make_shared<quillon::Listener>(gestures, keys_[static_cast<std::size_t>(index)]);
    buttons->onPointerDown = [this, index](const quillon::PointerEvent& event) {
      // Taps answer the primary button only; the other buttons have their own meaning here.
      primaryDown_ = (event.buttons & quillon::kPrimaryButton) != 0;
      // Acts on the press itself, without waiting for the release. Middle is tested first, so a
      // press with both middle and secondary down closes and opens no menu.
      if (event.buttons & quillon::kMiddleButton) {
        if (view().onClose) view().onClose(index);
      } else if (event.buttons & quillon::kSecondaryButton) {
        showMenu(index, event.position);
      }
    };
    return buttons;
  }

  // The tab's rectangle in global coordinates, found through its key. It is empty when the tab has
  // no laid-out box, which callers must expect, for instance for an item the list has not built.
  std::optional<quillon::Rect> tabRect(int index) const {
    quillon::BuildOwner* owner = context().owner();
    if (!owner || index < 0 || index >= static_cast<int>(keys_.size())) return std::nullopt;
    quillon::Element* element = owner->elementForGlobalKey(keys_[static_cast<std::size_t>(index)]);
    auto* box = element ? dynamic_cast<quillon::RenderBox*>(element->renderObject()) : nullptr;
    if (!box || !box->hasSize()) return std::nullopt;
    const quillon::Offset origin = box->localToGlobal({0, 0});
    return quillon::Rect::fromLTWH(origin.dx, origin.dy, box->size().width, box->size().height);
  }

  // Pointer events arrive in global coordinates, while the dragged copy and the menu are placed
  // relative to the strip. Subtracting this origin converts between them.
  quillon::Offset stripOrigin() const {
    auto* box = dynamic_cast<quillon::RenderBox*>(context().renderObject());
    return box ? box->localToGlobal({0, 0}) : quillon::Offset{};
  }

  void startDrag(int index, const quillon::DragStartDetails& details) {
    const std::optional<quillon::Rect> rect = tabRect(index);
    setState([&] {
      dragIndex_ = index;
      dropIndex_.reset();
      // Where inside the tab it was grabbed: a press at 270 on a tab starting at 240 gives 30.
      // Without a rectangle the offset is zero, and the copy hangs from the pointer by its top
      // left corner.
      grab_ = rect ? quillon::Offset{details.globalPosition.dx - rect->left, details.globalPosition.dy - rect->top}
                   : quillon::Offset{};
      const quillon::Offset origin = stripOrigin();
      dragPointer_ = {details.globalPosition.dx - origin.dx, details.globalPosition.dy - origin.dy};
    });
  }

  // Finds the tab under the pointer by testing each rectangle in global coordinates. The dragged
  // tab is skipped, so hovering over its own place gives no target, and leaving the tabs clears
  // the target, so a release there moves nothing.
  void moveDrag(quillon::Offset global) {
    if (!dragIndex_) return;
    std::optional<int> over;
    for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) {
      if (i == *dragIndex_) continue;
      const std::optional<quillon::Rect> rect = tabRect(i);
      if (rect && rect->contains(global)) over = i;
    }
    setState([&] {
      const quillon::Offset origin = stripOrigin();
      dragPointer_ = {global.dx - origin.dx, global.dy - origin.dy};
      if (over && over != dropIndex_) {
        dropIndex_ = over;
      } else if (!over && dropIndex_) {
        dropIndex_.reset();
      }
    });
  }

  void endDrag() {
    // Copied first, because the reset below clears both. The drag state is cleared before
    // reorderTab since that notifies listeners, and the rebuild it causes should no longer show a
    // drag. Dropping tab 0 on tab 2 gives it index 2.
    const std::optional<int> from = dragIndex_;
    const std::optional<int> to = dropIndex_;
    setState([this] {
      dragIndex_.reset();
      dropIndex_.reset();
    });
    if (from && to && view().controller) view().controller->reorderTab(*from, *to);
  }

  void showMenu(int index, quillon::Offset pointer) {
    if (!quillon::Navigator::maybeOf(context())) return;
    // The popup's builder gets its own hold on the texts and a copy of the colours, so it can
    // rebuild the panel without reaching into this state.
    const std::shared_ptr<const editor_ui::EditorLocalizations> texts = texts_;
    const project::TovikColors colors = view().colors;
    const quillon::Offset origin = stripOrigin();
    auto chosen = quillon::showAnchoredPopup(context(),
                                             [texts, colors](quillon::BuildContext& menuContext) {
                                               return menuPanel(menuContext, *texts, colors);
                                             },
                                             quillon::PopupPlacement::over,
                                             {pointer.dx - origin.dx, pointer.dy - origin.dy});
    // The popup finishes at some later time. The token is captured by value and tested before
    // view() is used, since this state may have been disposed by then.
    const base::LifetimeToken alive = alive_.token();
    base::detach(chosen.then([this, alive, index](const std::any& result) {
      if (alive.ended() || !view().controller) return;
      // The pointer form of any_cast gives null instead of throwing when the result is not a
      // string, so a menu closed without a choice ends here.
      const auto* id = std::any_cast<std::string>(&result);
      if (!id) return;
      // Callbacks are read when the choice arrives, so they are those of the current view and not
      // of the one that opened the menu.
      EditorTabMenuActions actions;
      actions.close = view().onClose;
      actions.copyPath = [](const std::string& path) { quillon::Clipboard::setData(path); };
      actions.reveal = view().onReveal ? view().onReveal : [](const std::string& path) {
        (void)revealInFileManager(path);
      };
      runEditorTabMenuChoice(*id, index, *view().controller, actions);
    }));
  }

  static quillon::ViewRef menuPanel(quillon::BuildContext& menuContext,
                                    const editor_ui::EditorLocalizations& texts,
                                    const project::TovikColors& colors) {
    quillon::ViewList rows;
    for (const EditorTabMenuItem& item : editorTabMenuItems()) {
      if (item.isDivider()) {
        rows.push_back(quillon::makeView<quillon::Padding>(
            quillon::EdgeInsets::symmetric(0, 4),
            quillon::makeView<quillon::SizedBox>(std::nullopt, 1.0,
                                                 quillon::makeView<quillon::ColoredBox>(quillon::Color(colors.border)))));
        continue;
      }
      auto row = std::make_shared<quillon::GestureDetector>(quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::symmetric(12, 6), tabStripText(item.labelIn(texts), 12, colors.textPrimary)));
      row->behavior = quillon::HitTestBehavior::opaque;
      // The id is popped as a std::string because the any_cast in showMenu matches that exact
      // type; a const char* would be taken for no choice.
      row->onTap = [&menuContext, id = item.id] { quillon::Navigator::pop(menuContext, std::string(id)); };
      rows.push_back(row);
    }
    quillon::BoxDecoration panel;
    panel.color = quillon::Color(colors.backgroundElevated);
    panel.border = quillon::Border::all({quillon::Color(colors.border), 1});
    panel.borderRadius = quillon::BorderRadius::circular(4);
    quillon::FlexConfig column;
    column.mainAxisSize = quillon::MainAxisSize::min;
    // Stretch makes each row as wide as the panel, so the empty part beside a short label can be
    // clicked too.
    column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    return quillon::makeView<quillon::ConstrainedBox>(
        quillon::BoxConstraints{180, 280, 0, quillon::kInfinity},
        quillon::makeView<quillon::DecoratedBox>(
            panel, quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(0, 4),
                                                       quillon::makeView<quillon::Column>(rows, column))));
  }

  // The tabs as of the last build, not read live from the controller.
  std::vector<std::shared_ptr<EditorTab>> tabs_;
  std::vector<std::shared_ptr<quillon::GlobalKey>> keys_;
  // Set from the start of a drag to its end; indexes tabs_.
  std::optional<int> dragIndex_;
  // The tab the pointer is over during a drag, never the dragged one; empty means a release
  // changes nothing.
  std::optional<int> dropIndex_;
  quillon::Offset grab_;
  // The pointer relative to the strip's origin, unlike the global position that hit tests use.
  quillon::Offset dragPointer_;
  std::shared_ptr<const editor_ui::EditorLocalizations> texts_;
  // Whether the latest press on a tab included the primary button. Written on pointer down and
  // read when the tap is reported.
  bool primaryDown_ = true;
  quillon::ListenerHandle subscription_;
  base::Lifetime alive_;
};

}  // namespace

std::unique_ptr<quillon::State> EditorTabsWidget::createState() const {
  return std::make_unique<EditorTabsWidgetState>();
}

}  // namespace tovik::editor
