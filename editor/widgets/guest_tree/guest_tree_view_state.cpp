/*
 * Shows the bus's nodes as rows and keeps a cursor in step with the bus's selection. Clicks and
 * arrow keys end in `select_`, which moves the cursor, asks for the highlight and sets the bus's
 * selection, or in `toggleCollapse_`, which changes the collapsed ids. Changes from the bus come
 * in through `onBusChanged_`, which finds the selected row again and scrolls to it after the next
 * frame. The rows are computed afresh from the bus and the collapsed ids wherever they are needed,
 * so the cursor is an index that has to be looked up again when either changes.
 */
#include "editor/widgets/guest_tree/guest_tree_view_state.h"

#include <algorithm>
#include <optional>

#include "base/async/lifetime.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/widgets/element_details/guest_bus_action.h"
#include "editor/widgets/element_details/guest_panel_header.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/material/divider.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/scrolling/scrollbar.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/binding.h"
#include "quillon/views/binding_instance.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"
#include "quillon/widgets/focus/focus.h"

namespace tovik::editor {
namespace {

// One indentation step: a thin guide line at its left edge.
quillon::ViewRef guestTreeIndentRail(const project::TovikColors& colors) {
  // As tall as a row, so the guide lines of neighbouring rows meet in one unbroken line.
  quillon::BoxDecoration rail;
  rail.border = quillon::Border{};
  rail.border->left = quillon::BorderSide{quillon::Color(colors.borderSoft), 1};
  return quillon::makeView<quillon::SizedBox>(GuestTreeView::kIndentStep, GuestTreeView::kRowHeight,
                                              quillon::makeView<quillon::DecoratedBox>(rail));
}

quillon::TextStyle guestTreeNameStyle(const project::TovikColors& colors) {
  quillon::TextStyle style;
  style.fontFamily = "monospace";
  style.fontSize = 12;
  style.color = quillon::Color(colors.textSecondary);
  return style;
}

}  // namespace

std::unique_ptr<quillon::State> GuestTreeView::createState() const {
  return std::make_unique<GuestTreeViewState>();
}

// The controllers belong to the state and not to a build, so the scroll positions outlast
// rebuilds.
GuestTreeViewState::GuestTreeViewState()
    : horizontal_(std::make_shared<quillon::ScrollController>()),
      vertical_(std::make_shared<quillon::ScrollController>()) {}

GuestTreeViewState::~GuestTreeViewState() = default;

void GuestTreeViewState::initState() { listenTo_(view().bus); }

void GuestTreeViewState::didUpdateView(const quillon::View& oldView) {
  // Compares the bus by address: a rebuilt view over the same bus keeps its listener.
  if (static_cast<const GuestTreeView&>(oldView).bus != view().bus) listenTo_(view().bus);
}

void GuestTreeViewState::dispose() {
  // Ends the lifetime that post-frame callbacks check, so one still waiting does nothing once the
  // state is disposed.
  alive_.end();
  busListener_.reset();
}

void GuestTreeViewState::listenTo_(GuestInspectorBus* bus) {
  // The old handle goes first, so a view given another bus, or none, stops following the former
  // one.
  busListener_.reset();
  if (bus) busListener_ = bus->addListener([this] { onBusChanged_(); });
}

std::vector<GuestTreeRow> GuestTreeViewState::visibleRows_() const {
  if (!view().bus) return {};
  return guestTreeVisibleRows(view().bus->nodes(), collapsed_);
}

void GuestTreeViewState::onBusChanged_() {
  if (!mounted()) return;
  const std::optional<std::string>& selected = view().bus->selectedId();
  // A selected node inside a collapsed subtree has no row, so it gives -1 like no selection at
  // all.
  const int index = selected ? guestTreeRowIndex(visibleRows_(), *selected) : -1;
  // The cursor is already right, for instance after `select_` has set it, but nodes or names may
  // have changed, so the rows are still rebuilt. The scroll position is left alone.
  if (index == cursor_) {
    setState([] {});
    return;
  }
  setState([this, index] { cursor_ = index; });
  if (index < 0) return;
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) return;
  const base::LifetimeToken alive = alive_.token();
  // The scroll waits for the frame because the scroll extent still belongs to the old rows until
  // the new ones are laid out. The callback may run after the state is gone, so it asks the token
  // before it touches `this`.
  binding->scheduler().addPostFrameCallback([this, alive, index](quillon::FrameDuration) {
    if (alive.alive()) ensureVisible_(index);
  });
}

void GuestTreeViewState::toggleCollapse_(const std::string& id) {
  // `erase` returns 0 when the id wasn't in the set, which means the node was open and is now to
  // be collapsed.
  if (!collapsed_.erase(id)) collapsed_.insert(id);
  // Rows above the toggled one don't move, and the cursor lands on the toggled row. The bus's
  // selection stays as it was, so the selected row, if on show, is tinted as well.
  const int index = guestTreeRowIndex(visibleRows_(), id);
  setState([this, index] { cursor_ = index; });
}

void GuestTreeViewState::select_(int index) {
  const std::vector<GuestTreeRow> rows = visibleRows_();
  // Also covers a missing bus: `visibleRows_` is empty then, so no index passes and the
  // dereference below is sound.
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return;
  // Set before the bus is told, so a notification about this selection finds the cursor in place
  // and `onBusChanged_` just redraws.
  setState([this, index] { cursor_ = index; });
  GuestInspectorBus& bus = *view().bus;
  const std::string id = rows[static_cast<std::size_t>(index)].id;
  if (bus.onHighlight) runGuestBusAction(bus.onHighlight(id), "highlighting " + id);
  bus.setSelectedId(id);
  ensureVisible_(index);
}

void GuestTreeViewState::ensureVisible_(int index) {
  // Without an attached scroll view, as when the hint stands in for the list, there is no position
  // to read.
  if (!vertical_->hasClients()) return;
  const quillon::ScrollMetrics& metrics = vertical_->position()->metrics();
  const double top = index * GuestTreeView::kRowHeight;
  const double bottom = top + GuestTreeView::kRowHeight;
  const double offset = vertical_->offset();
  const auto clamped = [&](double value) {
    return std::clamp(value, 0.0, std::max(0.0, metrics.maxScrollExtent));
  };
  // Scrolls no further than needed. In a 200-pixel viewport at offset 0, row 10 spans 220 to 242,
  // so the list jumps to 42; row 1 then starts at 22, above the offset, and the list jumps back to
  // 22. A row fully in view causes no jump.
  if (top < offset) {
    vertical_->jumpTo(clamped(top));
  } else if (bottom > offset + metrics.viewportDimension) {
    vertical_->jumpTo(clamped(bottom - metrics.viewportDimension));
  }
}

quillon::KeyEventResult GuestTreeViewState::onKey_(const quillon::KeyEvent& event) {
  if (event.kind == quillon::KeyEventKind::up) return quillon::KeyEventResult::ignored;
  const std::vector<GuestTreeRow> rows = visibleRows_();
  if (rows.empty()) return quillon::KeyEventResult::ignored;
  const int last = static_cast<int>(rows.size()) - 1;
  // No cursor counts as row 0, so Down then selects row 1. The upper bound catches a cursor left
  // beyond the end of a list that has become shorter.
  const int c = std::min(cursor_ < 0 ? 0 : cursor_, last);
  const GuestTreeRow& row = rows[static_cast<std::size_t>(c)];
  const bool isCollapsed = collapsed_.count(row.id) != 0;
  const quillon::LogicalKeyboardKey& key = event.logicalKey;
  if (key == quillon::keys::arrowDown) {
    select_(std::min(c + 1, last));
  } else if (key == quillon::keys::arrowUp) {
    select_(std::max(c - 1, 0));
  } else if (key == quillon::keys::arrowRight) {
    // Right opens a collapsed node first; on an open node or a leaf it moves one row down, which
    // for an open node is its first child.
    if (row.hasChildren && isCollapsed) {
      toggleCollapse_(row.id);
    } else {
      select_(std::min(c + 1, last));
    }
  } else if (key == quillon::keys::arrowLeft) {
    // Left closes an open node first; on a collapsed node or a leaf it goes to the parent. A
    // top-level row has none, and the key still counts as handled.
    if (row.hasChildren && !isCollapsed) {
      toggleCollapse_(row.id);
    } else if (const int parent = guestTreeParentIndex(rows, c); parent >= 0) {
      select_(parent);
    }
  } else {
    return quillon::KeyEventResult::ignored;
  }
  return quillon::KeyEventResult::handled;
}

quillon::ViewRef GuestTreeViewState::build(quillon::BuildContext& context) {
  const auto* theme = project::TovikEditorTheme::maybeOf(context);
  const project::TovikColors& colors = theme ? theme->colors : project::TovikColors::dark;
  // Counts the nodes the bus holds, including those hidden under collapsed ones.
  const std::size_t count = view().bus ? view().bus->nodes().size() : 0;
  auto divider = std::make_shared<quillon::Divider>();
  divider->height = 1;
  divider->color = quillon::Color(colors.border);
  quillon::FlexConfig stretch;
  stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
      editor_ui::editorLocalizationsOrEnglish(context);
  quillon::ViewList parts;
  if (view().bus)
    parts.push_back(guestPanelHeader(texts->guestTreeTitle(), texts->guestPanelClear(), *view().bus, colors));
  parts.push_back(divider);
  parts.push_back(guestPanelSectionTitle(texts->guestTreeCount(static_cast<std::int64_t>(count)), colors));
  // `Expanded` gives the list the height left below the header, so it has a bounded viewport to
  // scroll in.
  parts.push_back(quillon::makeView<quillon::Expanded>(treeSection_(*texts, colors)));
  return quillon::makeView<quillon::ColoredBox>(quillon::Color(colors.backgroundSurface),
                                                quillon::makeView<quillon::Column>(parts, stretch));
}

quillon::ViewRef GuestTreeViewState::treeSection_(const editor_ui::EditorLocalizations& texts,
                                                  const project::TovikColors& colors) {
  // Shared with the closures below, which run after this method has returned. Item count, row
  // lookup and width thus come from the same list, even if the bus changes in between.
  auto rows = std::make_shared<const std::vector<GuestTreeRow>>(visibleRows_());
  if (rows->empty()) return guestPanelHint(texts.guestTreeNothingRendered(), colors);
  auto list = quillon::ListView::builder(
      [this, rows, colors](quillon::BuildContext&, int index) {
        return treeRow_((*rows)[static_cast<std::size_t>(index)], index, colors);
      },
      static_cast<int>(rows->size()));
  list->controller = vertical_;
  // `ensureVisible_` takes a row's top as index times this height, which holds only with a fixed
  // extent and no padding above the first row.
  list->itemExtent = GuestTreeView::kRowHeight;
  list->padding = quillon::EdgeInsets{};
  quillon::ViewRef rowList = list;
  // The row list's width is fixed against the pane's, outside the horizontal scroll view that
  // gives its child no width bound.
  auto outer = std::make_shared<quillon::LayoutBuilder>(
      [this, rows, rowList](quillon::BuildContext&,
                            const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
        auto scroll = std::make_shared<quillon::SingleChildScrollView>(quillon::makeView<quillon::SizedBox>(
            guestTreeRowListWidth(constraints.maxWidth, *rows), std::nullopt, rowList));
        scroll->scrollDirection = quillon::Axis::horizontal;
        scroll->controller = horizontal_;
        auto bar = std::make_shared<quillon::Scrollbar>(scroll, horizontal_);
        bar->style.side = quillon::ScrollbarSide::bottom;
        bar->style.thumbAlwaysVisible = true;
        return bar;
      });
  auto focus = std::make_shared<quillon::Focus>(outer);
  focus->focusNode = &focusNode_;
  focus->onKeyEvent = [this](quillon::FocusNode&, const quillon::KeyEvent& event) { return onKey_(event); };
  return focus;
}

quillon::ViewRef GuestTreeViewState::treeRow_(const GuestTreeRow& row, int index,
                                              const project::TovikColors& colors) {
  const bool highlighted = index == cursor_ || (view().bus && view().bus->selectedId() == row.id);
  quillon::ViewList parts;
  // A row at depth 3 gets three rails, 42 pixels, before its toggle.
  for (int level = 0; level < row.depth; ++level) parts.push_back(guestTreeIndentRail(colors));
  quillon::ViewRef toggle;
  if (row.hasChildren) {
    quillon::TextStyle glyph;
    glyph.fontSize = 11;
    glyph.color = quillon::Color(colors.textMuted);
    auto tap = std::make_shared<quillon::GestureDetector>(quillon::makeView<quillon::Center>(
        quillon::makeView<quillon::Text>(collapsed_.count(row.id) ? "▸" : "▾", glyph)));
    tap->behavior = quillon::HitTestBehavior::opaque;
    // Holds a copy of the id, since the tap comes long after `row` was passed in.
    tap->onTap = [this, id = row.id] { toggleCollapse_(id); };
    toggle = tap;
  }
  // Leaves get the same box with nothing in it, so names at one depth line up.
  parts.push_back(
      quillon::makeView<quillon::SizedBox>(GuestTreeView::kToggleWidth, GuestTreeView::kRowHeight, toggle));
  auto name = std::make_shared<quillon::Text>(row.name, guestTreeNameStyle(colors));
  // The row height is fixed, so a long name must not wrap onto a second line.
  name->maxLines = 1;
  name->softWrap = false;
  parts.push_back(quillon::makeView<quillon::Expanded>(name));
  quillon::FlexConfig centred;
  centred.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  quillon::ViewRef content = quillon::makeView<quillon::Row>(parts, centred);
  if (highlighted)
    content = quillon::makeView<quillon::ColoredBox>(quillon::Color(colors.backgroundActive), content);
  auto tap = std::make_shared<quillon::GestureDetector>(
      quillon::makeView<quillon::SizedBox>(std::nullopt, GuestTreeView::kRowHeight, content));
  tap->behavior = quillon::HitTestBehavior::opaque;
  tap->onTap = [this, index] {
    // Takes the focus so that the arrow keys carry on from the clicked row.
    focusNode_.requestFocus();
    select_(index);
  };
  return tap;
}

}  // namespace tovik::editor
