#pragma once

#include <functional>
#include <memory>

#include "quillon/keys/key_event.h"
#include "quillon/views/view.h"

namespace tovik::preview_engine {

class EmbeddedQuillonEngine;

// Pointer presses, moves, hovers, leaves and wheel turns over `child` go to the guest at their
// position in the child's logical pixels, scaled by `pixelRatio()` at the moment of each event.
// `onDown` runs before a press is relayed (the caller takes the keyboard focus there).
quillon::ViewRef relayGuestPointer(std::shared_ptr<EmbeddedQuillonEngine> engine, quillon::ViewRef child,
                                   std::function<double()> pixelRatio,
                                   std::function<void()> onDown = nullptr);

// Sends a key event to the guest; handled when something was sent. With Control, Alt or Meta
// held only the key's label goes, so the guest's own shortcuts see it.
quillon::KeyEventResult relayGuestKey(const EmbeddedQuillonEngine& engine, const quillon::KeyEvent& event);

}  // namespace tovik::preview_engine
