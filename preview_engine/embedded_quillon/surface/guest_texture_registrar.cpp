/*
 * Holds one process-wide pointer to the toolkit's texture registrar, null at first; the setter
 * replaces it and the slot never owns or deletes what it points to.
 */
#include "preview_engine/embedded_quillon/surface/guest_texture_registrar.h"

namespace tovik::preview_engine {
namespace {

quillon::TextureRegistrar*& guestTextureRegistrarSlot() {
  static quillon::TextureRegistrar* registrar = nullptr;
  return registrar;
}

}  // namespace

quillon::TextureRegistrar* guestTextureRegistrar() { return guestTextureRegistrarSlot(); }

void setGuestTextureRegistrar(quillon::TextureRegistrar* registrar) { guestTextureRegistrarSlot() = registrar; }

}  // namespace tovik::preview_engine
