#pragma once

#include <functional>
#include <memory>

#include "preview_engine/embedded_quillon/view/guest_window_rect.h"
#include "quillon/foundation/geometry.h"
#include "quillon/views/stateful_view.h"

namespace tovik::preview_engine {

class EmbeddedQuillonEngine;

// How a guest engine is shown: a native window kept over the view, a texture the view draws,
// or nothing.
enum class EmbeddedSurface { nativeChild, texture, unsupported };

EmbeddedSurface embeddedSurfaceOf(const EmbeddedQuillonEngine& engine);

// The native child is shown only when it is not hidden and covers at least one device pixel.
bool guestShouldBeVisible(bool hidden, const GuestWindowRect& rect);

// Puts one guest engine on screen: draws its texture and relays pointer and key input to it, or
// keeps its native window over the view's area. Tells the guest host the area after every layout
// that moved or resized it. It never creates or disposes the engine.
class EmbeddedQuillonView : public quillon::StatefulView {
 public:
  EmbeddedQuillonView(std::shared_ptr<EmbeddedQuillonEngine> engine, std::function<void()> onShown,
                      quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), engine(std::move(engine)), onShown(std::move(onShown)) {}

  std::shared_ptr<EmbeddedQuillonEngine> engine;
  // A tap's position in logical pixels of the view; given only while click-to-select is on.
  std::function<void(quillon::Offset)> onTapAt;
  // The native child must not be seen.
  bool hidden = false;
  // After the native child became visible.
  std::function<void()> onShown;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "EmbeddedQuillonView"; }
};

}  // namespace tovik::preview_engine
