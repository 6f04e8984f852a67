/*
 * Drives the preview plug-in through a fake studio host, in most tests with a real guest process
 * at the other end. Calls go in on the engine channel, and what the guest says comes back as
 * guestEvent calls collected in the host's sent list. Tests wait with runUntil until the event or
 * frame they need is there, because the guest answers in its own time. Creating an engine gives
 * the handle that later calls must carry. One test turns the roles round and makes the plug-in the
 * guest, and the last kills a whole studio process.
 */
#include "native/guesthost/embedded_quillon_plugin.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

#include "native/guesthost/bridge/bridge_message.h"
#include "native/guesthost/bridge/bridge_socket.h"
#include "native/tests/support/fake_plugin_host.h"

namespace tovik::guesthost {
namespace embedded_quillon_plugin_test {

using namespace std::chrono_literals;
using fake_host::FakePluginHost;
using quillon::EncodableMap;
using quillon::EncodableValue;

EmbeddedQuillonPlugin::Options testGuestOptions() {
  return EmbeddedQuillonPlugin::Options{TOVIK_NATIVE_TEST_GUEST};
}

// The arguments of a guest's call as the studio reads them: passed on still encoded ("call").
std::shared_ptr<const EncodableValue> guestEventData(const FakePluginHost& host, const std::string& method,
                                                     size_t skip = 0) {
  // Goes through the sent calls in order of arrival. Null means that no such event has come yet,
  // which lets the tests use this function as a runUntil condition.
  for (const auto& sent : host.sent) {
    if (sent.channel != kEngineChannel || sent.call.method != "guestEvent") continue;
    const auto* name = sent.call.arguments.find("method");
    if (!name || *name != EncodableValue(method)) continue;
    // The old value is tested before it is lowered: with skip 1 the first match is passed over and
    // the second is returned.
    if (skip-- != 0) continue;
    const auto* call = sent.call.arguments.find("call");
    const auto* bytes = call ? call->get<std::vector<uint8_t>>() : nullptr;
    if (!bytes) return nullptr;
    // The decoded value is a new one owned by the returned pointer. Whatever find gives from it is
    // valid only while that pointer is held, so tests that look twice keep it in a variable.
    return std::make_shared<const EncodableValue>(
        quillon::StandardMethodCodec::decodeMethodCall(*bytes).arguments);
  }
  return nullptr;
}

// Gone, or only a zombie waiting for whoever inherited it to reap it: it runs no more.
bool processGone(pid_t pid) {
  FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (!stat) return true;
  int id = 0;
  char name[256] = {};
  char state = '?';
  // Reads the first three fields: the id, the name in brackets and the state letter. A line such
  // as "23 (guest) Z" counts as gone. If fewer than three fields can be read, the process counts
  // as still running.
  const int read = std::fscanf(stat, "%d %255s %c", &id, name, &state);
  std::fclose(stat);
  return read == 3 && (state == 'Z' || state == 'X');
}

TEST(EmbeddedQuillonPlugin, TheTextureSwitchTurnsCaptureOffOnlyWithAShortValueStartingWithZero) {
  // Seven zeros still switch capture off and eight do not, which fixes the limit on the length.
  // Without a separate texture, capture is off whatever the value says.
  const struct {
    const char* value;
    bool separate;
    bool capture;
  } cases[] = {
      {nullptr, true, true},    {"", true, true},         {"0", true, false},
      {"0000000", true, false}, {"00000000", true, true}, {"1", true, true},
      {"off", true, true},      {nullptr, false, false},  {"1", false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(guestCaptureOn(c.value, c.separate), c.capture)
        << (c.value ? c.value : "(unset)") << " " << c.separate;
}

TEST(EmbeddedQuillonPlugin, MalformedCallsAnswerAsTheTableSays) {
  FakePluginHost host;
  EmbeddedQuillonPlugin plugin(host.host(), testGuestOptions());
  EXPECT_FALSE(plugin.isGuest());
  EXPECT_FALSE(host.hasHandler(kGuestBridgeChannel));

  // Shutting everything down succeeds with no engine and no arguments, while resize without a map
  // is an error.
  auto outcome = host.call(kEngineChannel, "shutdownAll");
  EXPECT_TRUE(outcome.handled && outcome.result.success);

  outcome = host.call(kEngineChannel, "resize");
  EXPECT_EQ(outcome.result.errorCode, "INVALID_ARGS");
  EXPECT_EQ(outcome.result.errorMessage, "Expected a map");

  // A handle that no engine has and a handle of the wrong type both give an empty success, even
  // for a method that does not exist. A call that comes late, after its engine has gone, is
  // therefore harmless to the studio.
  for (const EncodableValue& handle : {EncodableValue(int32_t(7)), EncodableValue("1")}) {
    outcome = host.call(kEngineChannel, "whatever", EncodableMap{{"engineHandle", handle}});
    EXPECT_TRUE(outcome.handled && outcome.result.success && outcome.result.value.isNull());
  }
}

TEST(EmbeddedQuillonPlugin, CreationFailuresTakeNoHandle) {
  FakePluginHost host;
  {
    // The inner block ends this plug-in before the next one is made on the same host and channel.
    EmbeddedQuillonPlugin missing(host.host(), EmbeddedQuillonPlugin::Options{"/nonexistent/tovik_studio"});
    const auto outcome = host.call(kEngineChannel, "createEngine", EncodableMap{});
    EXPECT_EQ(outcome.result.errorCode, "NO_EXE");
    EXPECT_EQ(outcome.result.errorMessage, "Cannot find our own executable");
  }
  // Changes a copy of the host table, so the fake host itself still has its view.
  TovikPluginHost noView = host.host();
  noView.hasHostView = 0;
  {
    EmbeddedQuillonPlugin plugin(noView, testGuestOptions());
    const auto outcome = host.call(kEngineChannel, "createEngine", EncodableMap{});
    EXPECT_EQ(outcome.result.errorCode, "NO_HOST_VIEW");
    EXPECT_EQ(outcome.result.errorMessage, "This engine has no window to hang a preview on");
  }
}

class GuestEngineTest : public ::testing::Test {
 protected:
  // The host is declared before the plug-in and so is destroyed after it. The plug-in's destructor
  // may still use the host.
  FakePluginHost host;
  EmbeddedQuillonPlugin plugin{host.host(), testGuestOptions()};
  int32_t handle = 0;
  int64_t textureId = -1;
  pid_t guestPid = 0;

  void createAndWaitForReady() {
    const auto created = host.call(kEngineChannel, "createEngine", EncodableMap{});
    ASSERT_TRUE(created.result.success) << created.result.errorCode;
    handle = *created.result.value.find("engineHandle")->get<int32_t>();
    textureId = *created.result.value.find("textureId")->get<int64_t>();
    // The ready event is the first proof that the guest runs and is connected. It also carries the
    // process id that the teardown test watches.
    ASSERT_TRUE(host.runUntil([&] { return guestEventData(host, "ready") != nullptr; }));
    // The temporary event lives until the end of this statement, long enough to copy the number
    // out of it.
    guestPid = pid_t(*guestEventData(host, "ready")->find("pid")->get<int64_t>());
  }

  void sendToGuest(const std::string& method, EncodableValue args = {}) {
    EncodableMap arguments{{"engineHandle", handle}, {"method", method}};
    // Null arguments are left out of the map altogether, so a command sent without any tests what
    // the guest receives in that case.
    if (!args.isNull()) arguments.emplace_back("args", args);
    const auto outcome = host.call(kEngineChannel, "sendToGuest", arguments);
    ASSERT_TRUE(outcome.result.success);
  }
};

TEST_F(GuestEngineTest, CommandsQueuedBeforeTheGuestConnectsArriveInOrder) {
  const auto created = host.call(kEngineChannel, "createEngine", EncodableMap{});
  ASSERT_TRUE(created.result.success);
  handle = *created.result.value.find("engineHandle")->get<int32_t>();
  EXPECT_EQ(handle, 1);
  // Nothing waits for ready here, so both commands can be given before the guest is connected and
  // must be kept in order until then.
  sendToGuest("renderPreview", EncodableMap{{"entryPath", "/p/main.tovik"}});
  sendToGuest("reloadDocument");
  // Waits for the second echo, so both events are present when they are read below.
  ASSERT_TRUE(host.runUntil([&] { return guestEventData(host, "echo", 1) != nullptr; }));
  const std::shared_ptr<const EncodableValue> first = guestEventData(host, "echo", 0);
  const std::shared_ptr<const EncodableValue> second = guestEventData(host, "echo", 1);
  EXPECT_EQ(*first->find("method"), EncodableValue("renderPreview"));
  EXPECT_EQ(*first->find("args")->find("entryPath"), EncodableValue("/p/main.tovik"));
  EXPECT_EQ(*second->find("method"), EncodableValue("reloadDocument"));
  // A command sent without arguments reaches the guest with an empty map, not with null.
  EXPECT_EQ(*second->find("args"), EncodableValue(EncodableMap{}));

  const auto badName =
      host.call(kEngineChannel, "sendToGuest", EncodableMap{{"engineHandle", handle}, {"method", 5}});
  EXPECT_EQ(badName.result.errorMessage, "sendToGuest needs a method name");
}

TEST_F(GuestEngineTest, FramesReachTheTextureWhole) {
  createAndWaitForReady();
  EXPECT_EQ(textureId, 0);
  ASSERT_TRUE(host.runUntil([&] { return host.framesMarked > 0; }));
  size_t width = 0, height = 0;
  std::vector<uint8_t> pixels = host.texturePixels(textureId, width, height);
  EXPECT_EQ(width, 800u);
  EXPECT_EQ(height, 600u);
  // The toolkit's own pixels, B, G, R, A bytes.
  ASSERT_FALSE(pixels.empty());
  EXPECT_EQ(pixels[2], 200);
  EXPECT_EQ(pixels[3], 255);

  // More frames than slots: every one shown is whole, and the last one wins.
  for (int red = 1; red <= 5; ++red) sendToGuest("paint", EncodableMap{{"red", red}});
  // Asks for the pixels again on each turn, since paints in between may never be shown. Only the
  // last one, red 5, ends the wait.
  ASSERT_TRUE(host.runUntil([&] {
    pixels = host.texturePixels(textureId, width, height);
    return !pixels.empty() && pixels[2] == 5;
  }));
  // Checks the red byte of all 480,000 pixels. A picture mixed from two paints would still hold an
  // older red somewhere.
  for (size_t i = 0; i < pixels.size(); i += 4) ASSERT_EQ(pixels[i + 2], 5) << i;

  // A larger preview grows the memory, and the guest's next frame has the new size.
  host.call(
      kEngineChannel, "resize",
      EncodableMap{{"engineHandle", handle}, {"widthPx", 1280}, {"heightPx", 800}, {"xPx", 12}, {"yPx", 6}});
  // The new size needs 1280 × 800 × 4 = 4,096,000 bytes against 1,920,000 before. The wait goes on
  // until a frame of the new size is shown, as older ones may still come first.
  ASSERT_TRUE(host.runUntil([&] {
    host.texturePixels(textureId, width, height);
    return width == 1280u && height == 800u;
  }));
}

TEST_F(GuestEngineTest, InputReachesTheGuestOnlyAfterItsFirstFrame) {
  createAndWaitForReady();
  // Input is sent only once a frame has been marked, so its delivery does not depend on how fast
  // the guest starts.
  ASSERT_TRUE(host.runUntil([&] { return host.framesMarked > 0; }));
  host.call(
      kEngineChannel, "sendPointer",
      EncodableMap{{"engineHandle", handle}, {"kind", "wheel"}, {"x", 10.7}, {"y", 20.0}, {"scroll", 100.0}});
  host.call(kEngineChannel, "sendKey",
            EncodableMap{{"engineHandle", handle}, {"type", "down"}, {"virtualKey", 67}, {"character", ""}});
  // The wheel and the key come as two input events, each with its own list, so waiting for the
  // second covers both.
  ASSERT_TRUE(host.runUntil([&] { return guestEventData(host, "input", 1) != nullptr; }));
  const std::shared_ptr<const EncodableValue> wheelEvent = guestEventData(host, "input", 0);
  const std::shared_ptr<const EncodableValue> keyEvent = guestEventData(host, "input", 1);
  const auto& wheel = (*wheelEvent->find("events")->get<quillon::EncodableList>())[0];
  // A scroll of 100 arrives as a wheel delta of -120, with the sign turned round. The position is
  // cut to whole pixels: 10.7 becomes 10.
  EXPECT_EQ(*wheel.find("wheelDelta"), EncodableValue(int32_t(-120)));
  EXPECT_EQ(*wheel.find("x"), EncodableValue(int32_t(10)));
  const auto& key = (*keyEvent->find("events")->get<quillon::EncodableList>())[0];
  EXPECT_EQ(*key.find("virtualKey"), EncodableValue(int32_t(67)));
}

TEST_F(GuestEngineTest, HandlesCompareOnTheirLow32BitsAndTeardownEndsTheGuest) {
  createAndWaitForReady();
  // For handle 1 this is 4294967297, whose low 32 bits are 1 again, so it must find the same
  // engine.
  const int64_t wide = (int64_t(1) << 32) + handle;
  // An unknown method is left unhandled only when the engine exists; with an unknown handle it
  // would be handled with an empty success. This result therefore proves that the wide handle was
  // matched.
  const auto unknown = host.call(kEngineChannel, "noSuchMethod", EncodableMap{{"engineHandle", wide}});
  EXPECT_TRUE(unknown.result.success == true && !unknown.handled);
  // The library's own message names cannot be sent by the studio.
  sendToGuest("guesthost.frame", EncodableMap{{"released", 0}});
  sendToGuest("after");
  // Commands arrive in order, so if the reserved name had gone through, its echo would come before
  // this one.
  ASSERT_TRUE(host.runUntil([&] { return guestEventData(host, "echo") != nullptr; }));
  EXPECT_EQ(*guestEventData(host, "echo")->find("method"), EncodableValue("after"));

  host.call(kEngineChannel, "shutdownEngine", EncodableMap{{"engineHandle", wide}});
  // Checked without waiting: the guest must already be gone when the shutdown call returns.
  // Afterwards the old handle answers with a quiet success.
  EXPECT_TRUE(processGone(guestPid));
  const auto later =
      host.call(kEngineChannel, "sendToGuest", EncodableMap{{"engineHandle", handle}, {"method", "x"}});
  EXPECT_TRUE(later.handled && later.result.success);
}

// A command past the bridge's bound is not answered as sent: the studio's call fails with the
// bridge's own words at once, and the guest still takes what follows.
TEST(EmbeddedQuillonBridgeBound, AStudioCommandPastTheBoundFailsWithTheReasonAndTheNextOneArrives) {
  FakePluginHost host;
  // The second option lowers the bridge's bound to 4096 bytes, so a short text is enough to pass
  // it.
  EmbeddedQuillonPlugin plugin(host.host(), EmbeddedQuillonPlugin::Options{TOVIK_NATIVE_TEST_GUEST, 4096});
  const auto created = host.call(kEngineChannel, "createEngine", EncodableMap{});
  ASSERT_TRUE(created.result.success) << created.result.errorCode;
  const int32_t handle = *created.result.value.find("engineHandle")->get<int32_t>();
  ASSERT_TRUE(host.runUntil([&] { return guestEventData(host, "ready") != nullptr; }));
  const auto send = [&](const std::string& method, const std::string& text) {
    return host.call(kEngineChannel, "sendToGuest",
                     EncodableMap{{"engineHandle", handle}, {"method", method}, {"args", EncodableMap{{"text", text}}}});
  };
  // The text alone has 5000 bytes, more than the bound before the method name and the map are
  // added.
  const auto refused = send("renderPreview", std::string(5000, 'x'));
  EXPECT_FALSE(refused.result.success);
  EXPECT_EQ(refused.result.errorCode, "NOT_SENT");
  EXPECT_NE(refused.result.errorMessage.value_or("").find("is larger than the 4096 bytes the bridge carries"),
            std::string::npos)
      << refused.result.errorMessage.value_or("");
  EXPECT_TRUE(send("after", "small").result.success);
  ASSERT_TRUE(host.runUntil([&] { return guestEventData(host, "echo") != nullptr; }));
  // The first echo belongs to the second command and there is no other, so nothing of the refused
  // one reached the guest.
  EXPECT_EQ(*guestEventData(host, "echo")->find("method"), EncodableValue("after"));
  EXPECT_EQ(guestEventData(host, "echo", 1), nullptr);
}

// The guest end holds the same bound: an answer past it is refused to the guest program with
// the same words, so the program can tell the studio, and the connection goes on.
TEST(EmbeddedQuillonBridgeBound, AGuestAnswerPastTheBoundIsRefusedToTheGuestProgramWithTheReason) {
  // These three are declared before the listening socket, so they outlive it and the callback that
  // refers to them. The callback and the waiting test both take the mutex before they touch the
  // list.
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<BridgePayload> received;
  BridgeSocketOptions studio;
  // The hello is made from the same token that the environment variable gives the guest below; the
  // two must agree.
  studio.hello = bridgeHello("guest-token");
  studio.onFrame = [&](BridgePayload payload) {
    std::lock_guard lock(mutex);
    received.push_back(std::move(payload));
    arrived.notify_all();
  };
  auto listening = BridgeSocket::listen(studio);
  ASSERT_TRUE(listening);
  ::setenv(kBridgeTokenVariable, "guest-token", 1);
  // The port is known only after listening has begun, so the command line is put together here.
  // Digits have the same values in UTF-16, so each char can be widened as it is.
  std::u16string commandLine = u"tovik_studio --preview --bridge-port=";
  for (char c : std::to_string(listening->port)) commandLine.push_back(char16_t(c));
  FakePluginHost host(commandLine);
  EmbeddedQuillonPlugin guest(host.host(), EmbeddedQuillonPlugin::Options{"/proc/self/exe", 4096});
  // The same class takes the guest's part here because of the command line, and then answers on
  // the guest channel instead of the engine channel.
  ASSERT_TRUE(guest.isGuest());
  for (const char* method : {"state", "bounds"}) {
    SCOPED_TRACE(method);
    const auto refused =
        host.call(kGuestBridgeChannel, method, EncodableMap{{"requestId", 7}, {"tree", std::string(5000, 'y')}});
    EXPECT_FALSE(refused.result.success);
    EXPECT_EQ(refused.result.errorCode, "NOT_SENT");
    EXPECT_NE(refused.result.errorMessage.value_or("").find("is larger than the 4096 bytes the bridge carries"),
              std::string::npos);
  }
  // A short answer with the same request id still goes through, so the guest program can report
  // the failure over the same connection.
  EXPECT_TRUE(host.call(kGuestBridgeChannel, "state", EncodableMap{{"requestId", 7}, {"error", "too large"}})
                  .result.success);
  std::unique_lock lock(mutex);
  // The condition is tested before the first sleep, so a frame that came earlier is not missed.
  // The wait gives up after ten seconds.
  ASSERT_TRUE(arrived.wait_for(lock, 10s, [&] { return !received.empty(); }));
  const std::optional<quillon::MethodCall> answer = decodeBridgeCall(received.front());
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->method, "state");
  EXPECT_EQ(*answer->arguments.find("error"), EncodableValue("too large"));
  // The only frame is the short answer: neither refused call left anything on the bridge.
  EXPECT_EQ(received.size(), 1u);
}

TEST(EmbeddedQuillonPluginLifetime, TheGuestDiesWithItsStudio) {
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t studio = ::fork();
  // The child puts the pipe in place of its standard output and becomes the test program in its
  // studio role, which prints its guest's process id. If it cannot be started, the child leaves at
  // once and never returns into the test run.
  if (studio == 0) {
    ::dup2(out[1], 1);
    ::execl(TOVIK_NATIVE_TEST_GUEST, TOVIK_NATIVE_TEST_GUEST, "--studio", TOVIK_NATIVE_TEST_GUEST, nullptr);
    ::_exit(127);
  }
  ::close(out[1]);
  // This process has closed its own writing end, so it does not keep the pipe open itself while it
  // waits for the number.
  FILE* lines = ::fdopen(out[0], "r");
  long long guest = 0;
  ASSERT_EQ(std::fscanf(lines, "%lld", &guest), 1);
  // The guest must be alive before the kill, or finding it gone afterwards would prove nothing.
  ASSERT_FALSE(processGone(pid_t(guest)));
  ::kill(studio, SIGKILL);
  // SIGKILL cannot be caught, so the studio has no chance to end its guest on the way out. Waiting
  // here also makes sure that the studio is dead before the second for the guest begins.
  int status;
  ::waitpid(studio, &status, 0);
  const auto deadline = std::chrono::steady_clock::now() + 1s;
  // The guest is not a child of this process, so waitpid cannot be used for it and its state is
  // polled instead.
  while (!processGone(pid_t(guest)) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(processGone(pid_t(guest)));
  std::fclose(lines);
}

}  // namespace embedded_quillon_plugin_test
}  // namespace tovik::guesthost
