#pragma once

#include <functional>
#include <memory>

#include "quillon/foundation/geometry.h"
#include "quillon/views/stateful_view.h"

namespace quillon {
class TextureRegistrar;
}
namespace tovik::preview_engine {
class EmbeddedQuillonEngine;
}

namespace tovik::editor {

// The guest's frames as a texture, sized to the guest's logical size, or the rectangle a guest's
// own window (an in-process guest) is placed over and shown in while the view is not hidden: the
// one place the panel shows a guest engine. Pointer, wheel and key input over it go to the guest,
// unless taps are taken for picking an element.
class PreviewGuestView : public quillon::StatefulView {
 public:
  PreviewGuestView(std::shared_ptr<preview_engine::EmbeddedQuillonEngine> engine,
                   quillon::TextureRegistrar* textures, bool hidden, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), engine(std::move(engine)), textures(textures), hidden(hidden) {}

  std::shared_ptr<preview_engine::EmbeddedQuillonEngine> engine;
  quillon::TextureRegistrar* textures;
  bool hidden;
  // A tap in the view's coordinates, given while elements are picked; the guest then gets no
  // input.
  std::function<void(quillon::Offset)> onTap;
  // Told before a press or a key goes to the guest.
  std::function<void()> onInput;
  // Told once a guest's own window has been shown again.
  std::function<void()> onShown;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "PreviewGuestView"; }
};

}  // namespace tovik::editor
