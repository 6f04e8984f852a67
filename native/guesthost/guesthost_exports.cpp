// The library's entry points, called by the studio program by name after dlopen.
#include <cstddef>
#include <cstdint>

#include "native/guesthost/embedded_quillon_plugin.h"

namespace {

// The plug-in of a guest process, which the program's renderer hands its frames to.
tovik::guesthost::EmbeddedQuillonPlugin* guesthostGuestPlugin = nullptr;

void guesthostDestroyPlugin(void* plugin) {
  auto* owned = static_cast<tovik::guesthost::EmbeddedQuillonPlugin*>(plugin);
  if (owned == guesthostGuestPlugin) guesthostGuestPlugin = nullptr;
  std::unique_ptr<tovik::guesthost::EmbeddedQuillonPlugin> release(owned);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void EmbeddedQuillonPluginRegisterWithRegistrar(const TovikPluginHost* host) {
  if (!host || host->version != TOVIK_PLUGIN_HOST_VERSION) return;
  tovik::guesthost::EmbeddedQuillonPlugin::Options options;
  if (host->guestExecutable) options.guestExecutable = host->guestExecutable;
  auto plugin = std::make_unique<tovik::guesthost::EmbeddedQuillonPlugin>(*host, options);
  if (plugin->isGuest()) guesthostGuestPlugin = plugin.get();
  host->adoptPlugin(host->context, plugin.release(), guesthostDestroyPlugin);
}

// Platform thread of a guest process: one rendered frame in the toolkit's own pixels
// (premultiplied native-endian ARGB words), rows `stride` bytes apart. Non-zero when sent.
__attribute__((visibility("default"))) int32_t EmbeddedQuillonPresentFrame(const uint8_t* pixels, uint32_t width,
                                                                          uint32_t height, size_t stride) {
  if (!guesthostGuestPlugin || !pixels) return 0;
  return guesthostGuestPlugin->presentFrame(pixels, width, height, stride) ? 1 : 0;
}

}  // extern "C"
