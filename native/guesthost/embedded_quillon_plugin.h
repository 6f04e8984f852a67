#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "native/guesthost/bridge/bridge_frame_reader.h"
#include "native/plugin_host/tovik_plugin_host.h"
#include "quillon/services/standard_message_codec.h"

namespace tovik::guesthost {

class BridgeSocket;
class GuestFrameWriter;
class PluginHostMessenger;
struct GuestEngine;

inline constexpr char kEngineChannel[] = "embedded_quillon";
inline constexpr char kGuestBridgeChannel[] = "embedded_quillon_bridge";
inline constexpr char kPreviewProcessVariable[] = "TOVIK_PREVIEW_PROCESS";
// Names the descriptor of the frame memory a guest inherits.
inline constexpr char kFrameMemoryVariable[] = "TOVIK_PREVIEW_FRAMES_FD";

inline constexpr char kPreviewTextureVariable[] = "TOVIK_PREVIEW_TEXTURE";

// Whether guests run as their own processes: false only when TOVIK_PREVIEW_PROCESS holds 1 to
// 7 characters beginning with "0". Read once per process.
bool useSeparateProcess();
// Whether a guest's frames fill its texture: off when TOVIK_PREVIEW_TEXTURE turns it off, else
// exactly when guests run as their own processes.
bool guestCaptureOn(const char* textureValue, bool separateProcess);
// The same for this process's environment, read the first time a guest shows a frame.
bool captureGuestFrames();
// The same rule on a given value, for the capture and process switches.
bool switchValueTurnsOff(const char* value);

// The guest host plug-in. In the studio it serves "embedded_quillon": guest engines are
// created, sized, fed input and messages, and ended; their events come back as "guestEvent".
// In a guest process it joins the guest program's "embedded_quillon_bridge" to the bridge.
class EmbeddedQuillonPlugin {
 public:
  struct Options {
    // The program a guest runs: this program, started again.
    std::string guestExecutable = "/proc/self/exe";
    // The largest message the bridge carries either way, at either end.
    size_t maxBridgeMessage = kBridgeMaxMessage;
  };

  EmbeddedQuillonPlugin(const TovikPluginHost& host, Options options);
  ~EmbeddedQuillonPlugin();
  EmbeddedQuillonPlugin(const EmbeddedQuillonPlugin&) = delete;
  EmbeddedQuillonPlugin& operator=(const EmbeddedQuillonPlugin&) = delete;

  bool isGuest() const { return guestMode_; }
  // Guest process: a rendered frame for the studio, rows of premultiplied native-endian ARGB
  // words `stride` bytes apart. False when it was not sent.
  bool presentFrame(const uint8_t* pixels, uint32_t width, uint32_t height, size_t stride);

  // Any thread.
  void queueFrame(int32_t engineHandle, BridgePayload frame);

 private:
  using Responder = std::function<void(std::optional<quillon::MethodResult>)>;
  struct Inbox;
  struct InProcessFrameTask;

  void setUpGuestMode(uint16_t port);
  void handleMethodCall(const quillon::MethodCall& call, const Responder& respond);
  quillon::MethodResult createEngine(const quillon::EncodableValue& arguments);
  quillon::MethodResult createSeparateProcessEngine(uint32_t widthPx, uint32_t heightPx, double dpr);
  quillon::MethodResult createInProcessEngine(uint32_t widthPx, uint32_t heightPx,
                                              const std::vector<std::string>& entryArguments);
  void resizeInProcess(GuestEngine& engine, const quillon::EncodableValue& arguments);
  void positionEngine(GuestEngine& engine);
  void sendLifecycleState(GuestEngine& engine, const std::string& state);
  // Platform thread: an in-process engine drew its first frame.
  void onInProcessEngineFrame(int32_t engineHandle);
  void resize(GuestEngine& engine, const quillon::EncodableValue& arguments);
  void sendPointer(GuestEngine& engine, const quillon::EncodableValue& arguments);
  void sendKey(GuestEngine& engine, const quillon::EncodableValue& arguments);
  void sendInput(GuestEngine& engine, const quillon::EncodableList& events);
  // The call's answer: an error saying why when the bridge refused the message for its size.
  quillon::MethodResult sendToEngine(GuestEngine& engine, const std::string& method,
                                     const quillon::EncodableValue& arguments);
  void drainFrames();
  void deliverFromGuest(int32_t engineHandle, quillon::MethodCall call);
  // Platform thread: the guest's connection ended without the studio ending it.
  void announceGuestEnded(int32_t engineHandle);
  // Passes a guest's event on still encoded: the studio decodes it once, not this library too.
  bool passOnFromGuest(int32_t engineHandle, BridgePayload& frame);
  void deliverToGuestProgram(const quillon::MethodCall& call);
  void teardownEngine(GuestEngine& engine);
  void teardownAll();
  void sendPendingGuestFrame();
  void announceGuestFrame(int slot, uint32_t width, uint32_t height);
  // Studio: the guest may write this frame slot again.
  void giveGuestSlotBack(GuestEngine& engine, int slot);

  TovikPluginHost host_;
  Options options_;
  std::shared_ptr<Inbox> inbox_;
  std::unique_ptr<PluginHostMessenger> messenger_;
  bool guestMode_ = false;
  std::unique_ptr<BridgeSocket> guestSocket_;
  std::unique_ptr<GuestFrameWriter> guestFrames_;
  struct PendingGuestFrame {
    std::vector<uint8_t> pixels;
    uint32_t width = 0;
    uint32_t height = 0;
    bool waiting = false;
  };
  PendingGuestFrame pendingGuestFrame_;
  std::map<int32_t, std::unique_ptr<GuestEngine>> engines_;
  int32_t nextEngineHandle_ = 1;
};

}  // namespace tovik::guesthost
