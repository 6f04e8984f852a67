// A guest process for the plug-in's tests: it joins the bridge like the studio program's
// preview mode does, echoes every command back as an "echo" event, echoes input as "input",
// and renders a frame of one colour whenever it is resized or asked to "paint".
// With "--studio <guest program>" it plays the studio instead: it starts one guest, prints
// the guest's process id and waits to be killed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "native/guesthost/embedded_quillon_plugin.h"
#include "native/tests/support/fake_plugin_host.h"

namespace tovik::guesthost::test_guest {

using quillon::EncodableMap;
using quillon::EncodableValue;

std::u16string testGuestCommandLine(int argc, char** argv) {
  std::u16string out;
  for (int i = 0; i < argc; ++i) {
    if (i) out.push_back(u' ');
    for (const char* c = argv[i]; *c; ++c) out.push_back(char16_t(uint8_t(*c)));
  }
  return out;
}

int runStudio(const char* guestProgram) {
  fake_host::FakePluginHost host;
  EmbeddedQuillonPlugin plugin(host.host(), EmbeddedQuillonPlugin::Options{guestProgram});
  const fake_host::CallOutcome created = host.call(kEngineChannel, "createEngine", EncodableMap{});
  if (!created.result.success) return 3;
  host.runUntil([&] {
    for (const auto& sent : host.sent) {
      if (sent.call.method != "guestEvent") continue;
      // The guest's call comes on still encoded.
      const auto* call = sent.call.arguments.find("call");
      const auto* bytes = call ? call->get<std::vector<uint8_t>>() : nullptr;
      if (!bytes) continue;
      const EncodableValue data = quillon::StandardMethodCodec::decodeMethodCall(*bytes).arguments;
      const auto* pid = data.find("pid");
      if (pid && pid->get<int64_t>()) {
        std::printf("%lld\n", static_cast<long long>(*pid->get<int64_t>()));
        std::fflush(stdout);
        return true;
      }
    }
    return false;
  });
  host.runUntil([] { return false; }, std::chrono::seconds(60));
  return 0;
}

int runGuest(int argc, char** argv) {
  fake_host::FakePluginHost host(testGuestCommandLine(argc, argv));
  EmbeddedQuillonPlugin plugin(host.host(), EmbeddedQuillonPlugin::Options{});
  std::deque<std::pair<std::string, EncodableValue>> events;
  uint32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  // Opaque words in the toolkit's premultiplied ARGB.
  auto paint = [&](uint8_t red) {
    if (width == 0 || height == 0) return;
    pixels.assign(size_t(width) * height, 0xFF000000u | uint32_t(red) << 16);
    plugin.presentFrame(reinterpret_cast<const uint8_t*>(pixels.data()), width, height, size_t(width) * 4);
  };
  host.onSend = [&](const fake_host::SentCall& sent) {
    const EncodableValue& args = sent.call.arguments;
    if (sent.channel == kGuestBridgeChannel) {
      if (sent.call.method == "paint") {
        const auto* red = args.find("red");
        paint(red && red->get<int32_t>() ? uint8_t(*red->get<int32_t>()) : 0);
      }
      events.emplace_back("echo", EncodableMap{{"method", sent.call.method}, {"args", args}});
    } else if (sent.channel == "guesthost/resize") {
      const auto* w = args.find("widthPx");
      const auto* h = args.find("heightPx");
      if (w && h && w->get<int64_t>() && h->get<int64_t>()) {
        width = uint32_t(*w->get<int64_t>());
        height = uint32_t(*h->get<int64_t>());
        paint(200);
      }
    } else if (sent.channel == "guesthost/input") {
      events.emplace_back("input", args);
    }
  };
  if (!host.hasHandler(kGuestBridgeChannel)) return 4;
  host.call(kGuestBridgeChannel, "ready", EncodableMap{{"pid", int64_t(::getpid())}});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    host.runUntil([&] { return !events.empty(); }, std::chrono::milliseconds(100));
    while (!events.empty()) {
      auto [method, data] = std::move(events.front());
      events.pop_front();
      host.call(kGuestBridgeChannel, method, data);
    }
  }
  return 0;
}

}  // namespace tovik::guesthost::test_guest

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--studio") == 0)
    return tovik::guesthost::test_guest::runStudio(argv[2]);
  return tovik::guesthost::test_guest::runGuest(argc, argv);
}
