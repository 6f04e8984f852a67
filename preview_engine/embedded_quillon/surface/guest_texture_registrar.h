#pragma once

namespace quillon {
class TextureRegistrar;
}

namespace tovik::preview_engine {

// The toolkit's texture registrar of the studio process, where the guest host registers the
// guests' textures; the program sets it once, next to the engine channel. Null until then.
quillon::TextureRegistrar* guestTextureRegistrar();
void setGuestTextureRegistrar(quillon::TextureRegistrar* registrar);

}  // namespace tovik::preview_engine
