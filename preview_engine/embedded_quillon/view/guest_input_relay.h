#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "quillon/keys/key_event.h"
#include "quillon/keys/text_input_event.h"
#include "quillon/views/view.h"

namespace tovik::preview_engine {

class EmbeddedQuillonEngine;

// Pointer presses, moves, hovers, leaves and wheel turns over `child` go to the guest at their
// position in the child's logical pixels, scaled by `pixelRatio()` at the moment of each event.
// `onDown` runs before a press is relayed (the caller takes the keyboard focus there).
quillon::ViewRef relayGuestPointer(std::shared_ptr<EmbeddedQuillonEngine> engine, quillon::ViewRef child,
                                   std::function<double()> pixelRatio,
                                   std::function<void()> onDown = nullptr);

// Keys and typed text of one view showing a guest. The window gives a key press and, apart from
// it, the text the press typed; digits and punctuation arrive only as that text. A character the
// press already carried to the guest is not sent again, and text typed while Control, Alt or Meta
// is held is dropped, because the chord went to the guest as a code. Every code the guest was
// told is down gets its release: on the key's own release whatever modifiers are held by then,
// or all at once when the view loses the keys (focus, window, the view itself).
class GuestKeyRelay {
 public:
  // Sends a key event to the guest; handled when something was sent. With Control, Alt or Meta
  // held only the key's label goes, so the guest's own shortcuts see it.
  quillon::KeyEventResult key(const EmbeddedQuillonEngine& engine, const quillon::KeyEvent& event);
  // True when the text was taken (sent, or dropped as part of a chord).
  bool text(const EmbeddedQuillonEngine& engine, const quillon::TextInputEvent& event);
  // Releases, last pressed first, every code the guest holds down.
  void releaseAll(const EmbeddedQuillonEngine& engine);

 private:
  void press(const EmbeddedQuillonEngine& engine, std::uint64_t key, std::int32_t virtualKey);

  std::optional<std::string> sentByKey_;
  // The logical key and the code its press sent, in the order of the presses.
  std::vector<std::pair<std::uint64_t, std::int32_t>> held_;
};

}  // namespace tovik::preview_engine
