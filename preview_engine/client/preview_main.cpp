#include "preview_engine/client/preview_main.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "app/logging/app_logger.h"
#include "app/plugins/plugin_manager.h"
#include "base/async/exception_text.h"
#include "base/async/future.h"
#include "base/loop/event_loop.h"
#include "preview_engine/client/guest_heap_return.h"
#include "preview_engine/client/preview_guest.h"
#include "preview_engine/client/preview_guest_session.h"
#include "preview_engine/client/preview_project_ambient.h"
#include "preview_engine/native_host/native_plugin_host.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/services/binary_messenger.h"
#include "quillon/services/texture_registrar.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/scaling/scaled_widgets_quillon_binding.h"

namespace tovik::preview_engine {
namespace {

using PresentFrame = int32_t (*)(const uint8_t* pixels, uint32_t width, uint32_t height, size_t stride);

// Waits for the program's plug-ins to initialise, then lets them add their builders.
void initializePreviewPlugins() {
  base::Future<void> plugins = app::PluginManager::instance().initializeAll();
  try {
    base::waitFor(plugins);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "tovik_studio --preview: plug-ins: %s\n", failure.what());
  }
  app::PluginManager::instance().registerTovikBuilders();
}

}  // namespace

int previewMain(const std::vector<std::string>& arguments) {
  app::initializeAppLogger();
  base::EventLoop loop;
  render::ScaledWidgetsQuillonBinding::ensureInitialized(&loop);
  quillon::HeadlessHost host({800, 600}, 1.0);
  auto [toolkitEnd, pluginEnd] = quillon::BinaryMessenger::createPair();
  quillon::TextureRegistrar textures;
  PresentFrame present = nullptr;
  GuestHeapReturn heapReturn;
  // The plug-in takes the toolkit's own pixels, so a frame is copied once and never converted.
  PreviewGuestSession session(PreviewGuestSession::Setup{
      &host, toolkitEnd, &loop, {}, [&](const quillon::Image& frame) {
        if (!present) return;
        present(reinterpret_cast<const uint8_t*>(frame.pixels()), uint32_t(frame.width()), uint32_t(frame.height()),
                size_t(frame.stride()));
        heapReturn.afterWork();
      }});
  session.installHostHooks();
  loop.setUncaughtErrorHandler([&session](std::exception_ptr error) {
    const std::string text = base::exceptionText(error);
    session.guest().diagnostics().onToolkitError(text);
    std::fprintf(stderr, "tovik_studio --preview: %s\n", text.c_str());
  });
  // Agent back ends, builder registry, updates and window titles stay off in a guest.
  render::tovikRenderHost().previewMode = true;
  initializePreviewPlugins();
  const PreviewProjectAmbient projectAmbient =
      makePreviewProjectAmbient(render::tovikRenderHost().services.defaultDataLoader);

  NativePluginHost plugins(NativePluginHost::Setup{pluginEnd, &textures, &loop, arguments, true, {}});
  std::string error;
  if (!plugins.load(nativePluginPath("libguesthost.so"), "EmbeddedQuillonPluginRegisterWithRegistrar", error)) {
    std::fprintf(stderr, "tovik_studio --preview: %s\n", error.c_str());
    return 1;
  }
  present = reinterpret_cast<PresentFrame>(plugins.symbol("EmbeddedQuillonPresentFrame"));
  session.start(previewDocumentArgument(arguments));
  loop.run();
  return 0;
}

}  // namespace tovik::preview_engine
