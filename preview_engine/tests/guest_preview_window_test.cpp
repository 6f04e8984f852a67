// A studio window with a host view: the real guest host starts the real program as a guest,
// the window shows its frames, and a click in the window reaches the guest's document. On an X
// server of its own.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "base/loop/event_loop.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "preview_engine/embedded_quillon/platform_channel/embedded_quillon_channel.h"
#include "preview_engine/embedded_quillon/surface/guest_texture_registrar.h"
#include "preview_engine/embedded_quillon/view/embedded_quillon_host_view.h"
#include "preview_engine/native_host/native_plugin_host.h"
#include "preview_engine/tests/sdl_left_click.h"
#include "quillon/embedding/window_host.h"
#include "quillon/services/binary_messenger.h"
#include "quillon/services/texture_registrar.h"
#include "quillon/tests/xvfb_server.h"

namespace tovik::preview_engine {
namespace guest_preview_window_test {

using namespace std::chrono_literals;

class GuestPreviewWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(xvfb.useAsDisplay()) << "Xvfb could not start";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string error;
    window = quillon::WindowHost::open({"Tovik preview check", {640, 480}, 1, false}, &error);
    ASSERT_TRUE(window) << error;
    // The window's own frame requests are answered with nothing, because pumpFor draws a frame by
    // hand on each pass.
    window->binding().scheduler().onScheduleFrame = [] {};
    // The two ends of one messenger pair stand for the two sides of the plugin boundary. The
    // studio's channel is installed on one end and the native host gets the other, so calls cross
    // as encoded messages. Both the channel and the texture registrar are set before the library
    // is loaded.
    auto [toolkit, plugin] = quillon::BinaryMessenger::createPair();
    EmbeddedQuillonChannel::install(toolkit);
    setGuestTextureRegistrar(&textures);
    plugins = std::make_unique<NativePluginHost>(
        NativePluginHost::Setup{plugin, &textures, &loop, {}, true, TOVIK_STUDIO_PROGRAM});
    ASSERT_TRUE(plugins->load(TOVIK_GUESTHOST_LIBRARY, "EmbeddedQuillonPluginRegisterWithRegistrar", error)) << error;
    folder = std::filesystem::temp_directory_path() / ("tovik-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // SetUp can stop before the window is open, and at that point no plugin host or folder has
    // been made either.
    if (!window) return;
    // The order matters. The view goes first and gets 100 ms to let go of its engine, then the
    // engines left are shut down and their last tasks run. Only then are the plugins released,
    // while the loop, textures and window they worked with still exist.
    window->setRootView(nullptr);
    pumpFor(100ms);
    (void)EmbeddedQuillonEngine::shutdownAll();
    loop.runUntilIdle();
    plugins.reset();
    setGuestTextureRegistrar(nullptr);
    window.reset();
    SDL_Quit();
    std::filesystem::remove_all(folder);
  }

  // Frames between turns of the loop, as the studio's window host draws them.
  bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds returns at once. The
    // limit is only looked at between passes of about 10 ms.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pumpFor(10ms);
    }
    return true;
  }
  void pumpFor(std::chrono::milliseconds time) {
    window->processEvents();
    window->pumpFrame();
    // One frame is drawn first, then the loop runs until the timer stops it. Messages and frames
    // from the guest process are handled in that time.
    base::EventLoop* running = &loop;
    loop.startTimer(time, [running] { running->stop(); });
    loop.run();
  }
  quillon::Color shownAt(int x, int y) const { return window->windowPixels().pixelAt(x, y); }
  void click(int x, int y) {
    sdl_test_input::leftClick(window->windowId(), x, y, [this] { pumpFor(20ms); });
  }

  // Members are destroyed in reverse order, so the X server goes last, after the window that is
  // shown on it. The loop and the textures likewise outlive the plugin host, which holds their
  // addresses.
  quillon::testing::XvfbServer xvfb{"1280x1024x24"};
  base::EventLoop loop;
  quillon::TextureRegistrar textures;
  std::unique_ptr<quillon::WindowHost> window;
  std::unique_ptr<NativePluginHost> plugins;
  std::filesystem::path folder;
};

TEST_F(GuestPreviewWindow, TheWindowShowsTheGuestsFramesAndAClickChangesItsDocument) {
  const std::string entry = (folder / "main.tovik").string();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the host view is given its path.
  std::ofstream(entry) << "Align alignment: topLeft @w: 100\n"
                          "  GestureDetector onTap: (){ w = 400 }\n"
                          "    Container width: $w height: 300 color: \"#FFFF0000\"\n";
  window->setRootView(quillon::makeView<EmbeddedQuillonHostView>(entry));
  ASSERT_TRUE(pumpUntil([&] { return shownAt(50, 50) == quillon::Color(0xFFFF0000); }));
  EXPECT_NE(shownAt(300, 50), quillon::Color(0xFFFF0000));
  click(50, 50);
  EXPECT_TRUE(pumpUntil([&] { return shownAt(300, 50) == quillon::Color(0xFFFF0000); }));
}

}  // namespace guest_preview_window_test
}  // namespace tovik::preview_engine
