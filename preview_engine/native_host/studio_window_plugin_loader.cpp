#include "preview_engine/native_host/studio_window_plugin_loader.h"

#include <cstdio>
#include <string>

#include "app/window/studio_platform.h"
#include "base/loop/event_loop.h"
#include "preview_engine/client/popup_guest_engines.h"
#include "preview_engine/embedded_quillon/platform_channel/embedded_quillon_channel.h"
#include "preview_engine/embedded_quillon/surface/guest_texture_registrar.h"
#include "preview_engine/native_host/native_plugin_host.h"
#include "quillon/services/texture_registrar.h"

namespace tovik::preview_engine {
namespace {

// Everything the libraries hold on to, dropped with the window.
struct StudioWindowPlugins {
  quillon::TextureRegistrar textures;
  std::unique_ptr<NativePluginHost> guests;
  std::unique_ptr<NativePluginHost> window;
  ~StudioWindowPlugins() {
    guests.reset();
    window.reset();
    if (guestTextureRegistrar() == &textures) setGuestTextureRegistrar(nullptr);
  }
};

std::u16string studioUtf16(const std::string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = uint8_t(text[i]);
    uint32_t point = lead;
    size_t length = 1;
    if (lead >= 0xF0 && i + 3 < text.size()) {
      point = (lead & 0x07u) << 18 | (uint8_t(text[i + 1]) & 0x3Fu) << 12 | (uint8_t(text[i + 2]) & 0x3Fu) << 6 |
              (uint8_t(text[i + 3]) & 0x3Fu);
      length = 4;
    } else if (lead >= 0xE0 && i + 2 < text.size()) {
      point = (lead & 0x0Fu) << 12 | (uint8_t(text[i + 1]) & 0x3Fu) << 6 | (uint8_t(text[i + 2]) & 0x3Fu);
      length = 3;
    } else if (lead >= 0xC0 && i + 1 < text.size()) {
      point = (lead & 0x1Fu) << 6 | (uint8_t(text[i + 1]) & 0x3Fu);
      length = 2;
    }
    i += length;
    if (point >= 0x10000) {
      point -= 0x10000;
      out.push_back(char16_t(0xD800 + (point >> 10)));
      out.push_back(char16_t(0xDC00 + (point & 0x3FF)));
    } else {
      out.push_back(char16_t(point));
    }
  }
  return out;
}

}  // namespace

std::shared_ptr<void> loadStudioWindowPlugins(const app::StudioWindowAccess& window) {
  auto plugins = std::make_shared<StudioWindowPlugins>();
  base::EventLoop* loop = &base::EventLoop::current();
  NativePluginHost::Setup windowSetup{app::StudioPlatform::nativeMessenger(), &plugins->textures, loop,
                                      window.arguments, true, {}};
  windowSetup.setWindowTitle = window.setTitle;
  windowSetup.maximizeWindow = window.maximize;
  windowSetup.closeWindow = window.close;
  plugins->window = std::make_unique<NativePluginHost>(std::move(windowSetup));
  std::string error;
  if (!plugins->window->load(nativePluginPath("libdeskbridge.so"), "TovikEditorWindowsPluginRegisterWithRegistrar",
                             error)) {
    std::fprintf(stderr, "tovik_studio: %s\n", error.c_str());
    return nullptr;
  }
  using DeliverCommandLine = void (*)(const char16_t*);
  if (const auto deliver =
          reinterpret_cast<DeliverCommandLine>(plugins->window->symbol("TovikEditorWindowsPluginDeliverCommandLine"))) {
    std::vector<std::string> line{"tovik_studio"};
    line.insert(line.end(), window.arguments.begin(), window.arguments.end());
    deliver(studioUtf16(app::joinWindowsCommandLine(line)).c_str());
  }

  NativePluginHost::Setup guestSetup{app::StudioPlatform::nativeMessenger(), &plugins->textures, loop,
                                     window.arguments, true, {}};
  guestSetup.createGuestEngine = popupGuestEngines(window.windowId, loop);
  plugins->guests = std::make_unique<NativePluginHost>(std::move(guestSetup));
  if (plugins->guests->load(nativePluginPath("libguesthost.so"), "EmbeddedQuillonPluginRegisterWithRegistrar", error)) {
    EmbeddedQuillonChannel::install(app::StudioPlatform::toolkitMessenger());
    setGuestTextureRegistrar(&plugins->textures);
  } else {
    // The studio runs without a live preview; its engine calls answer as a missing plug-in.
    std::fprintf(stderr, "tovik_studio: %s\n", error.c_str());
  }
  return plugins;
}

}  // namespace tovik::preview_engine
