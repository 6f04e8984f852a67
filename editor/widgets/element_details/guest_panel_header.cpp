/*
 * Builds the header, section titles and hints shared by panels over the guest bus, and carries out
 * the header's clear action. The header reads the selection once, while it is being built, so its
 * owner has to rebuild it when the bus changes for the link to appear or vanish.
 */
#include "editor/widgets/element_details/guest_panel_header.h"

#include <optional>

#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/widgets/element_details/guest_bus_action.h"
#include "project/design/tovik_colors.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

quillon::TextStyle guestPanelTextStyle(double size, std::uint32_t color, int weight = 400) {
  quillon::TextStyle style;
  style.fontSize = size;
  style.color = quillon::Color(color);
  style.fontWeight = quillon::FontWeight{weight};
  return style;
}

}  // namespace

quillon::ViewRef guestPanelHeader(const std::string& title, const std::string& clearLabel, GuestInspectorBus& bus,
                                  const project::TovikColors& colors) {
  // The spacer pushes the link to the far end; the fixed height of 32 keeps the header the same
  // size with or without it.
  quillon::ViewList parts{
      quillon::makeView<quillon::Text>(title, guestPanelTextStyle(13, colors.textPrimary, 600)),
      quillon::spacer()};
  if (bus.selectedId()) {
    auto link = std::make_shared<quillon::GestureDetector>(
        quillon::makeView<quillon::Text>(clearLabel, guestPanelTextStyle(12, colors.primary)));
    // Taps count anywhere in the link's box, not just on the drawn letters.
    link->behavior = quillon::HitTestBehavior::opaque;
    // The tap comes after this function has returned, so the bus must outlive the header.
    GuestInspectorBus* target = &bus;
    link->onTap = [target] { clearGuestSelection(*target); };
    parts.push_back(link);
  }
  return quillon::makeView<quillon::SizedBox>(
      std::nullopt, 32.0,
      quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(12, 0),
                                          quillon::makeView<quillon::Row>(parts)));
}

quillon::ViewRef guestPanelSectionTitle(const std::string& title, const project::TovikColors& colors) {
  return quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::fromLTRB(12, 8, 12, 4),
      quillon::makeView<quillon::Text>(title, guestPanelTextStyle(11, colors.textSecondary, 700)));
}

quillon::ViewRef guestPanelHint(const std::string& text, const project::TovikColors& colors) {
  auto hint = std::make_shared<quillon::Text>(text, guestPanelTextStyle(12, colors.textMuted));
  hint->maxLines = 1;
  hint->overflow = quillon::TextOverflow::ellipsis;
  return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(12, 6), hint);
}

void clearGuestSelection(GuestInspectorBus& bus) {
  // The highlight is cleared in the background. The selection below is dropped without waiting for
  // it, and a failure there ends up as a debug line.
  if (bus.onClearHighlight) runGuestBusAction(bus.onClearHighlight(), "clearing the highlight");
  bus.setSelectedId(std::nullopt);
}

}  // namespace tovik::editor
