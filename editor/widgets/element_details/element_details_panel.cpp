/*
 * Draws the inspector panel from the guest bus: a header, the variables, and the saved data below
 * them. The state holds no copy of the data; it listens to the bus, and a notification triggers a
 * rebuild that reads the bus afresh. User actions go the other way, as bus operations started
 * through `runGuestBusAction`, whose results come back as later notifications rather than return
 * values. The helper functions at the top give rows and buttons one common size and style.
 */
#include "editor/widgets/element_details/element_details_panel.h"

#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/widgets/element_details/guest_bus_action.h"
#include "editor/widgets/element_details/guest_panel_header.h"
#include "editor/widgets/element_details/variable_value_row.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/material/divider.h"
#include "quillon/material/icon_button.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

quillon::TextStyle detailsMonospace(std::uint32_t color) {
  quillon::TextStyle style;
  style.fontFamily = "monospace";
  style.fontSize = 12;
  style.color = quillon::Color(color);
  return style;
}

// Cuts long text with an ellipsis instead of wrapping it, because the rows built by
// `detailsKeyValueRow` have a fixed height with room for one line.
quillon::ViewRef detailsOneLine(const std::string& text, quillon::TextStyle style) {
  auto line = std::make_shared<quillon::Text>(text, std::move(style));
  line->maxLines = 1;
  line->softWrap = false;
  line->overflow = quillon::TextOverflow::ellipsis;
  return line;
}

quillon::ViewRef detailsDivider(const project::TovikColors& colors) {
  auto divider = std::make_shared<quillon::Divider>();
  divider->height = 1;
  divider->color = quillon::Color(colors.border);
  return divider;
}

// A small icon button; without an action it is disabled.
quillon::ViewRef detailsSmallButton(quillon::ViewRef icon, const std::string& tooltip,
                                    std::function<void()> onPressed, const project::TovikColors& colors) {
  auto button = std::make_shared<quillon::IconButton>(std::move(icon));
  button->tooltip = tooltip;
  button->iconSize = 14;
  button->padding = quillon::EdgeInsets::all(2);
  button->color = quillon::Color(colors.textMuted);
  button->onPressed = std::move(onPressed);
  // The fixed 24 by 24 box matches the row height and keeps the layout still when the refresh
  // glyph is swapped for the spinner.
  return quillon::makeView<quillon::SizedBox>(24.0, 24.0, button);
}

quillon::ViewRef detailsGlyph(const char* glyph, const project::TovikColors& colors) {
  quillon::TextStyle style;
  style.fontSize = 13;
  style.color = quillon::Color(colors.textMuted);
  return quillon::makeView<quillon::Text>(glyph, style);
}

// A key and its value side by side, 2 : 3, the value muted; `trailing` after them when given.
quillon::ViewRef detailsKeyValueRow(const std::string& key, const std::string& value,
                                    quillon::ViewRef trailing, const project::TovikColors& colors) {
  // The gap and `trailing` take their own width first and the rest is split. With 208 units inside
  // the padding and no `trailing`, 200 remain after the gap: 80 for the key and 120 for the value.
  quillon::ViewList parts{
      quillon::makeView<quillon::Expanded>(detailsOneLine(key, detailsMonospace(colors.textSecondary)), 2),
      quillon::makeView<quillon::SizedBox>(8.0, std::nullopt),
      quillon::makeView<quillon::Expanded>(detailsOneLine(value, detailsMonospace(colors.textMuted)), 3)};
  if (trailing) parts.push_back(std::move(trailing));
  return quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::symmetric(12, 3),
      quillon::makeView<quillon::SizedBox>(std::nullopt, 24.0, quillon::makeView<quillon::Row>(parts)));
}

// Keeps the panel subscribed to the bus of its current view. The subscription is the only state
// here, so anything shown must be readable from the bus at build time.
class GuestInspectorPanelState : public quillon::StateOf<GuestInspectorPanel> {
 public:
  void initState() override { listen_(); }

  void didUpdateView(const quillon::View& oldView) override {
    // A rebuilt parent hands over a new view, usually with the same bus. Only a different bus
    // needs a new subscription; without this the panel would keep listening to the old one.
    if (static_cast<const GuestInspectorPanel&>(oldView).bus != view().bus) listen_();
  }

  // The listener captures `this`, so the subscription must end before the state goes away.
  void dispose() override { listener_.reset(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto* theme = project::TovikEditorTheme::maybeOf(context);
    const project::TovikColors& colors = theme ? theme->colors : project::TovikColors::dark;
    // Unlike `listen_`, which tolerates a null bus, building needs a real one; the view's
    // constructor takes a reference for that reason.
    GuestInspectorBus& bus = *view().bus;
    const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
        editor_ui::editorLocalizationsOrEnglish(context);
    quillon::FlexConfig stretch;
    stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    return quillon::makeView<quillon::ColoredBox>(
        quillon::Color(colors.backgroundSurface),
        quillon::makeView<quillon::Column>(
            quillon::ViewList{guestPanelHeader(texts->inspectorTitle(), texts->guestPanelClear(), bus, colors),
                              detailsDivider(colors), guestPanelSectionTitle(texts->inspectorVariables(), colors),
                              quillon::makeView<quillon::Expanded>(variablesSection_(bus, *texts, colors)),
                              detailsDivider(colors), dataSection_(bus, *texts, colors)},
            stretch));
  }

 private:
  void listen_() {
    // The old subscription is dropped first, so the panel listens to one bus at a time, and to
    // none if the new pointer is null.
    listener_.reset();
    if (view().bus)
      listener_ = view().bus->addListener([this] {
        // The empty update only requests a rebuild, since `build` reads the values from the bus
        // itself. A notification reaching an unmounted state is ignored.
        if (mounted()) setState([] {});
      });
  }

  static quillon::ViewRef variablesSection_(GuestInspectorBus& bus, const editor_ui::EditorLocalizations& texts,
                                            const project::TovikColors& colors) {
    if (bus.variables().empty()) {
      return quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(),
                                               guestPanelHint(texts.inspectorNoVariables(), colors));
    }
    quillon::ViewList rows;
    // Each row is keyed by its variable's id, so text being typed stays with its variable when the
    // list changes order.
    for (const InspectorVarRow& row : bus.variables())
      rows.push_back(std::make_shared<VariableValueRow>(row, bus));
    quillon::FlexConfig stretch;
    stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    return quillon::makeView<quillon::SingleChildScrollView>(
        quillon::makeView<quillon::Column>(rows, stretch));
  }

  static quillon::ViewRef dataSection_(GuestInspectorBus& bus, const editor_ui::EditorLocalizations& texts,
                                       const project::TovikColors& colors) {
    quillon::ViewRef refresh;
    // While a load runs the button gets a null action, which disables it, so a second refresh
    // can't be started from here.
    if (bus.loading()) {
      refresh = detailsSmallButton(
          quillon::makeView<quillon::SizedBox>(
              12.0, 12.0,
              quillon::makeView<quillon::CircularProgressIndicator>(quillon::Color(colors.textMuted), 2.0)),
          texts.refresh(), nullptr, colors);
    } else {
      // The callback runs long after this function has returned, so it holds a plain pointer to
      // the bus, which must outlive the button.
      GuestInspectorBus* target = &bus;
      refresh = detailsSmallButton(
          detailsGlyph("↻", colors), texts.refresh(),
          [target] { runGuestBusAction(target->refreshData(), "reading the saved data"); }, colors);
    }
    quillon::FlexConfig stretch;
    stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    // The section takes only the height of its content, leaving the rest to the variables.
    stretch.mainAxisSize = quillon::MainAxisSize::min;
    // The minimum height is 0, so a short list takes no more room than it needs. A row is 24 high
    // plus 3 of padding above and below, so five rows take 150 and fit under 160, while a sixth
    // makes the list scroll.
    auto rows = quillon::makeView<quillon::ConstrainedBox>(
        quillon::BoxConstraints{0, quillon::kInfinity, 0, GuestInspectorPanel::kDataRowsMaxHeight},
        quillon::makeView<quillon::SingleChildScrollView>(
            quillon::makeView<quillon::Column>(dataRows_(bus, texts, colors), stretch)));
    return quillon::makeView<quillon::Column>(
        quillon::ViewList{
            quillon::makeView<quillon::Row>(quillon::ViewList{
                quillon::makeView<quillon::Expanded>(guestPanelSectionTitle(texts.inspectorSavedData(), colors)), refresh,
                quillon::makeView<quillon::SizedBox>(8.0, std::nullopt)}),
            rows, quillon::makeView<quillon::SizedBox>(std::nullopt, 6.0)},
        stretch);
  }

  static quillon::ViewList dataRows_(GuestInspectorBus& bus, const editor_ui::EditorLocalizations& texts,
                                     const project::TovikColors& colors) {
    // Before the first load an empty list would say nothing about the app, so a hint is shown
    // instead. `loading` only picks the wording here: rows already loaded stay on screen during a
    // later refresh for as long as `loaded` holds.
    if (!bus.loaded()) {
      return {
          guestPanelHint(bus.loading() ? texts.inspectorReading() : texts.inspectorPressRefresh(), colors)};
    }
    if (bus.storage().empty() && bus.collections().empty()) {
      return {guestPanelHint(texts.inspectorNothingSaved(), colors)};
    }
    quillon::ViewList rows;
    // Storage entries get no trailing button; only collections can be cleared from this panel.
    for (const InspectorStorageRow& row : bus.storage())
      rows.push_back(detailsKeyValueRow(row.key, row.value, nullptr, colors));
    GuestInspectorBus* target = &bus;
    for (const InspectorCollectionRow& collection : bus.collections()) {
      // The name is copied into the callback because `collection` refers to a row owned by the
      // bus, and that row may be gone by the time the button is pressed.
      auto clear = detailsSmallButton(
          detailsGlyph("×", colors), texts.inspectorClearCollection(),
          [target, name = collection.name] {
            runGuestBusAction(target->clearCollection(name), "clearing the collection " + name);
          },
          colors);
      rows.push_back(
          detailsKeyValueRow(collection.name, texts.inspectorRecordCount(collection.count), clear, colors));
    }
    return rows;
  }

  quillon::ListenerHandle listener_;
};

}  // namespace

std::unique_ptr<quillon::State> GuestInspectorPanel::createState() const {
  return std::make_unique<GuestInspectorPanelState>();
}

}  // namespace tovik::editor
