#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "preview_engine/embedded_quillon/view/guest_window_rect.h"
#include "quillon/foundation/geometry.h"
#include "quillon/services/encodable_value.h"

namespace tovik::preview_engine {

struct EngineConfig {
  // Only a guest inside the studio process receives them.
  std::vector<std::string> guestArgs;
};

// The studio's handle of one guest engine. Whoever creates one disposes it exactly once.
class EmbeddedQuillonEngine {
 public:
  // Always asks for 800 × 600 at ratio 1; the view corrects it after its first layout.
  static base::Future<std::shared_ptr<EmbeddedQuillonEngine>> create(EngineConfig config);
  // Ends every guest engine of the process; done also when the guest host is not loaded.
  static base::Future<void> shutdownAll();

  EmbeddedQuillonEngine(int32_t engineHandle, std::optional<int64_t> textureId, bool nativeChild)
      : engineHandle(engineHandle), textureId(textureId), nativeChild(nativeChild) {}

  base::Future<void> activateRendering() const;
  base::Future<void> sendMessage(const std::string& method, std::optional<quillon::EncodableMap> args = {}) const;
  base::Future<void> resize(quillon::Size logicalSize, double devicePixelRatio,
                            const std::optional<GuestWindowRect>& rect = std::nullopt) const;
  base::Future<void> sendPointer(quillon::Offset position, int32_t buttons, const std::string& kind,
                                 double devicePixelRatio, double scroll = 0) const;
  base::Future<void> sendKey(const std::optional<std::string>& character, const std::string& type,
                             int32_t virtualKey) const;
  // Sent only for a native child; a texture engine completes at once.
  base::Future<void> setVisible(bool visible) const;
  // Done also when the guest host is not loaded.
  base::Future<void> dispose() const;

  const int32_t engineHandle;
  const std::optional<int64_t> textureId;
  const bool nativeChild;
};

// The engine from a "createEngine" answer; throws std::invalid_argument for a malformed one.
std::shared_ptr<EmbeddedQuillonEngine> engineFromCreateAnswer(const quillon::EncodableValue& answer);

}  // namespace tovik::preview_engine
