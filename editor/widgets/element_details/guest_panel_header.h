#pragma once

#include <string>

#include "quillon/views/view.h"

namespace tovik::project {
struct TovikColors;
}

namespace tovik::editor {

class GuestInspectorBus;

// The header of a panel over the guest bus: its title and, while an element is selected, the
// clear link (`clearLabel`) that clears the preview's highlight and the selection.
quillon::ViewRef guestPanelHeader(const std::string& title, const std::string& clearLabel, GuestInspectorBus& bus,
                                  const project::TovikColors& colors);

// A small bold section title.
quillon::ViewRef guestPanelSectionTitle(const std::string& title, const project::TovikColors& colors);

// A muted one-line message in a panel's section.
quillon::ViewRef guestPanelHint(const std::string& text, const project::TovikColors& colors);

// What the clear link does: the highlight clearer when the preview installed one, then no selection.
void clearGuestSelection(GuestInspectorBus& bus);

}  // namespace tovik::editor
