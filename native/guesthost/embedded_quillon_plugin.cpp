/*
 * Runs preview guests for a studio program and, when the same library finds a bridge port on its
 * command line, plays the guest's end of the connection instead. On the studio side, channel calls
 * create engines, inside this process or as a child process, and later calls find them in engines_
 * by handle. Bridge messages arrive on worker threads, wait in the shared inbox and are handled by
 * tasks posted to the platform thread. Pictures from a child travel through shared frame memory
 * with two slots: the guest fills one and announces it, and the studio answers with "released" so
 * that it can be filled again. Teardown order matters, because the host, the sockets and posted
 * tasks hold pointers or callbacks into these objects.
 */
#include "native/guesthost/embedded_quillon_plugin.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "native/guesthost/bridge/bridge_message.h"
#include "native/guesthost/bridge/bridge_port_argument.h"
#include "native/guesthost/bridge/bridge_socket.h"
#include "native/guesthost/engine/channel_arguments.h"
#include "native/guesthost/engine_channel_names.h"
#include "native/guesthost/engine/guest_engine.h"
#include "native/guesthost/engine/guest_malloc_tunables.h"
#include "native/guesthost/frames/guest_frame_texture.h"
#include "native/guesthost/frames/guest_frame_writer.h"
#include "native/guesthost/host/plugin_host_messenger.h"
#include "native/guesthost/input/guest_input.h"

namespace tovik::guesthost {

using quillon::EncodableMap;
using quillon::EncodableValue;
using quillon::MethodResult;

// Frames arrive on worker threads; tasks posted to the platform thread find the plug-in here,
// or find it gone.
struct EmbeddedQuillonPlugin::Inbox {
  // Held just long enough to append or to swap the list out, so decoding and delivery never block
  // a thread that is queueing.
  std::mutex mutex;
  // Engine handle and still encoded message, in order of arrival. A guest process has a single
  // connection and queues under handle 0.
  std::vector<std::pair<int32_t, BridgePayload>> frames;
  // Read and cleared only on the platform thread.
  EmbeddedQuillonPlugin* plugin = nullptr;
};

// What a next-frame task of an in-process engine carries; it finds the plug-in gone, or the
// engine gone from its table, and then does nothing.
struct EmbeddedQuillonPlugin::InProcessFrameTask {
  // Shared ownership keeps the inbox alive until the task has run, so its plugin pointer can still
  // be read after the plug-in itself is destroyed.
  std::shared_ptr<Inbox> inbox;
  int32_t engineHandle = 0;

  // Takes back the ownership that createInProcessEngine released into the context pointer, so one
  // context may be run once and no more.
  static void run(void* context) {
    std::unique_ptr<InProcessFrameTask> task(static_cast<InProcessFrameTask*>(context));
    if (task->inbox->plugin) task->inbox->plugin->onInProcessEngineFrame(task->engineHandle);
  }
};

namespace {

// Private channels between this library and the program that runs it in a guest process.
constexpr char kGuestResizeChannel[] = "guesthost/resize";
constexpr char kGuestInputChannel[] = "guesthost/input";

// Called by the host with the raw texture pointer given at registration, which is why
// teardownEngine unregisters before it destroys the texture. Answers 0 for a null frame or when
// the texture has nothing to lend.
int32_t embeddedQuillonLendFrame(void* textureContext, TovikSurfaceFrame* frame) {
  return frame && static_cast<GuestFrameTexture*>(textureContext)->lend(*frame) ? 1 : 0;
}

// Success with an empty value. It also answers calls that had nothing to act on, such as one
// naming an engine that is already gone.
MethodResult embeddedQuillonOk() { return MethodResult::ok({}); }

// The answer to a call whose message the bridge was given. One past the bridge's bound, which
// no later try can send, answers with the bridge's reason, as the log says it; a connection that
// ended is told by its end event, as before.
MethodResult bridgeSendAnswer(const BridgeSocket& socket, size_t payloadSize, bool sent) {
  // The reason is asked for only after a failed send. A failure that is not about size gives no
  // reason and is still answered as ok.
  const std::optional<std::string> refused = sent ? std::nullopt : socket.refusalOf(payloadSize);
  return refused ? MethodResult::error("NOT_SENT", *refused) : embeddedQuillonOk();
}

// The in-process engine's lifecycle messages are plain bytes, as the string codec sends them.
constexpr char kLifecycleChannel[] = "quillon/lifecycle";
// Joined directly with the state name: "resumed" goes out as "AppLifecycleState.resumed".
constexpr char kLifecyclePrefix[] = "AppLifecycleState.";

// Keeps the strings of "guestArgs" in order and skips other items, so ["a", 3, "b"] gives a and b.
// A missing value, one that is not a list, or a list without strings falls back to "--preview".
std::vector<std::string> inProcessEntryArguments(const EncodableValue& arguments) {
  std::vector<std::string> entry;
  if (const EncodableValue* given = arguments.find("guestArgs")) {
    if (const auto* list = given->get<quillon::EncodableList>()) {
      for (const EncodableValue& item : *list) {
        if (const auto* text = item.get<std::string>()) entry.push_back(*text);
      }
    }
  }
  if (entry.empty()) entry.emplace_back("--preview");
  return entry;
}

}  // namespace

GuestEngine::GuestEngine() = default;

// The members held by unique_ptr are destroyed here, where their types are complete.
GuestEngine::~GuestEngine() = default;

// Off means one to seven characters starting with the digit 0: "0" and "0ff" turn it off, while
// "off", "1", an empty text and eight zeros do not. An unset variable is not off either.
bool switchValueTurnsOff(const char* value) {
  if (!value) return false;
  const size_t length = std::strlen(value);
  return length >= 1 && length <= 7 && value[0] == '0';
}

// The environment is read at the first call and the answer kept, so all engines of one run are of
// the same kind. With the variable unset, guests get their own process.
bool useSeparateProcess() {
  static const bool separate = !switchValueTurnsOff(std::getenv(kPreviewProcessVariable));
  return separate;
}

// Takes both inputs as parameters and reads no environment itself. An unset texture value with a
// separate process gives true; "0", or an in-process guest, gives false.
bool guestCaptureOn(const char* textureValue, bool separateProcess) {
  return !switchValueTurnsOff(textureValue) && separateProcess;
}

bool captureGuestFrames() {
  static const bool capture = guestCaptureOn(std::getenv(kPreviewTextureVariable), useSeparateProcess());
  return capture;
}

EmbeddedQuillonPlugin::EmbeddedQuillonPlugin(const TovikPluginHost& host, Options options)
    : host_(host),
      options_(std::move(options)),
      inbox_(std::make_shared<Inbox>()),
      messenger_(std::make_unique<PluginHostMessenger>(host)) {
  // Set before setUpGuestMode can connect a socket, since the tasks its messages post look here
  // for the plug-in.
  inbox_->plugin = this;
  messenger_->setMethodCallHandler(
      kEngineChannel,
      [this](const quillon::MethodCall& call, Responder respond) { handleMethodCall(call, respond); });
  // A null command line counts as empty, which holds no port and leaves the plug-in on the studio
  // side.
  const std::u16string_view commandLine = host.commandLine ? std::u16string_view(host.commandLine) : u"";
  if (const std::optional<uint16_t> port = bridgePortFromCommandLine(commandLine)) setUpGuestMode(*port);
}

EmbeddedQuillonPlugin::~EmbeddedQuillonPlugin() {
  // Engines end first, while the messenger and the inbox that their callbacks use still exist.
  teardownAll();
  // Sockets close before the inbox they feed is let go.
  guestSocket_.reset();
  // Tasks already posted still share the inbox; from here on they find null and do nothing.
  inbox_->plugin = nullptr;
}

// Opens the frame memory, connects to the studio and takes over the guest program's bridge
// channel. Guest mode stays on even if a step fails: without a socket or frame memory presentFrame
// returns false, and without a socket bridge calls are answered but go nowhere.
void EmbeddedQuillonPlugin::setUpGuestMode(uint16_t port) {
  guestMode_ = true;
  if (const char* fdText = std::getenv(kFrameMemoryVariable)) {
    char* end = nullptr;
    const long fd = std::strtol(fdText, &end, 10);
    // The whole text has to be a number in range: "12" passes, while "", "12x", "-1" and "65536"
    // do not. A number too large for long is clamped by strtol and fails the upper bound.
    if (end != fdText && *end == '\0' && fd >= 0 && fd < 65536)
      guestFrames_ = GuestFrameWriter::open(int(fd));
  }
  // The pointer from getenv leads into the environment, so the hello is built from it before the
  // variable is removed further down.
  const char* token = std::getenv(kBridgeTokenVariable);
  BridgeSocketOptions socketOptions;
  socketOptions.hello = bridgeHello(token ? token : "");
  // Uses this on a socket thread, so the socket has to be closed before the plug-in's members go,
  // as the destructor does.
  socketOptions.onFrame = [inbox = inbox_, this](BridgePayload payload) {
    queueFrame(0, std::move(payload));
  };
  socketOptions.log = [this](const std::string& line) { messenger_->log(line); };
  socketOptions.maxMessage = options_.maxBridgeMessage;
  // The token has done its work; the guest program's own children need not see it.
  ::unsetenv(kBridgeTokenVariable);
  guestSocket_ = BridgeSocket::connect(port, std::move(socketOptions));
  if (!guestSocket_) messenger_->log("guesthost: the studio did not answer on the preview bridge");
  messenger_->setEncodedCallHandler(
      kGuestBridgeChannel, [this](std::span<const uint8_t> message, Responder respond) {
        // A call with a map is already in the bridge's form and goes as it is, with no decoding
        // and encoding again of a large answer on the way.
        if (const std::optional<std::string_view> method = encodedMapCallMethod(message)) {
          // With no connection, or with a name reserved for the library, nothing is sent and the
          // guest program still gets an ordinary answer.
          if (!guestSocket_ || isReservedBridgeMethod(*method)) return respond(embeddedQuillonOk());
          respond(bridgeSendAnswer(*guestSocket_, message.size(), guestSocket_->send(message)));
          return;
        }
        // Reached when the message is not a call with a map, for example one whose argument is
        // null. It is decoded and then encoded again in the bridge's form.
        std::optional<quillon::MethodCall> call;
        try {
          call = quillon::StandardMethodCodec::decodeMethodCall(
              std::vector<uint8_t>(message.begin(), message.end()));
        } catch (const quillon::CodecError& error) {
          messenger_->log(std::string("guesthost: a channel message did not decode: ") + error.what());
          respond(std::nullopt);
          return;
        }
        if (!guestSocket_ || isReservedBridgeMethod(call->method)) {
          respond(embeddedQuillonOk());
          return;
        }
        // The size that counts for a refusal is that of this new encoding, not of the channel
        // message it came from.
        const BridgePayload encoded = encodeBridgeCall(call->method, call->arguments);
        respond(bridgeSendAnswer(*guestSocket_, encoded.size(), guestSocket_->send(encoded)));
      });
}

// Runs on the socket's thread. The message is in the list before the task is posted, so the task
// cannot run too early to see it. Several messages may be taken by the first task, and the later
// ones then find an empty list.
void EmbeddedQuillonPlugin::queueFrame(int32_t engineHandle, BridgePayload frame) {
  {
    std::lock_guard lock(inbox_->mutex);
    inbox_->frames.emplace_back(engineHandle, std::move(frame));
  }
  // The task holds the inbox and not this, because it may run after the plug-in is destroyed.
  messenger_->post([inbox = inbox_] {
    if (inbox->plugin) inbox->plugin->drainFrames();
  });
}

// Swapping the list out lets delivery run without the lock, so a socket thread can queue more
// meanwhile, with a task of its own to follow. Order of arrival is kept.
void EmbeddedQuillonPlugin::drainFrames() {
  std::vector<std::pair<int32_t, BridgePayload>> frames;
  {
    std::lock_guard lock(inbox_->mutex);
    frames.swap(inbox_->frames);
  }
  for (auto& [handle, frame] : frames) {
    // On the studio side most of the work can be skipped here: a true result means the message was
    // dealt with without decoding it, even if that meant dropping it.
    if (!guestMode_ && passOnFromGuest(handle, frame)) continue;
    std::optional<quillon::MethodCall> call = decodeBridgeCall(frame);
    if (!call) {
      messenger_->log("guesthost: dropped a bridge message that did not decode");
      continue;
    }
    if (guestMode_) {
      deliverToGuestProgram(*call);
    } else {
      deliverFromGuest(handle, std::move(*call));
    }
  }
}

// Guest side of the dispatch. Frame and resize messages act on the frame memory first, input goes
// to its private channel, and what is left reaches the program under its own name unless that name
// is reserved. Null arguments become an empty map so that lookups work.
void EmbeddedQuillonPlugin::deliverToGuestProgram(const quillon::MethodCall& call) {
  const EncodableValue arguments = call.arguments.isNull() ? EncodableValue(EncodableMap{}) : call.arguments;
  if (call.method == kBridgeFrameMethod) {
    // The studio has copied the frame out of this slot.
    if (guestFrames_) {
      if (const auto* slot = arguments.find("released"); slot && slot->get<int32_t>()) {
        guestFrames_->release(*slot->get<int32_t>());
      }
    }
    // With slots 0 and 1 both out and a third frame waiting, the message releasing 0 lets that
    // third frame be written and announced here. Without a waiting frame this does nothing.
    sendPendingGuestFrame();
    return;
  }
  if (call.method == kBridgeResizeMethod) {
    // The memory is mapped at its new slot size before the program hears of the new preview size,
    // so the larger frames it then draws have room.
    if (guestFrames_) {
      if (const std::optional<double> slotBytes = channelNumber(arguments, "slotBytes")) {
        guestFrames_->remap(size_t(*slotBytes));
      }
    }
    messenger_->invokeMethod(kGuestResizeChannel, "resize", arguments);
    return;
  }
  if (call.method == kBridgeInputMethod) {
    messenger_->invokeMethod(kGuestInputChannel, "input", arguments);
    return;
  }
  if (isReservedBridgeMethod(call.method)) return;
  messenger_->invokeMethod(kGuestBridgeChannel, call.method, arguments);
}

// Takes pixels of four bytes each, in rows that may be padded: a width of 100 needs a stride of at
// least 400. True means the frame was announced or is held back to be sent later; false means
// there is nowhere to send it or the sizes do not fit.
bool EmbeddedQuillonPlugin::presentFrame(const uint8_t* pixels, uint32_t width, uint32_t height,
                                         size_t stride) {
  if (!guestMode_ || !guestSocket_ || !guestFrames_ || width == 0 || height == 0 ||
      stride < size_t(width) * 4) {
    return false;
  }
  if (const std::optional<int> slot = guestFrames_->write(pixels, width, height, stride)) {
    // A frame still waiting is older than the one just written; sending it later would show the
    // pictures out of order.
    pendingGuestFrame_.waiting = false;
    announceGuestFrame(*slot, width, height);
    return true;
  }
  // Both slots are on their way; the newest frame waits for the first one back, in a buffer
  // kept from frame to frame.
  const size_t row = size_t(width) * 4;
  // Rows are packed without padding. For width 100 and stride 512, row 2 is read at byte 1024 and
  // stored at byte 800, which is why sendPendingGuestFrame passes width * 4 as its stride.
  pendingGuestFrame_.pixels.resize(row * height);
  for (uint32_t y = 0; y < height; ++y) {
    std::memcpy(pendingGuestFrame_.pixels.data() + y * row, pixels + y * stride, row);
  }
  pendingGuestFrame_.width = width;
  pendingGuestFrame_.height = height;
  pendingGuestFrame_.waiting = true;
  return true;
}

// Uses the socket and the frame memory unchecked; both callers test them first. The sizes go along
// because the studio's texture checks them against its own memory before it accepts the frame.
void EmbeddedQuillonPlugin::announceGuestFrame(int slot, uint32_t width, uint32_t height) {
  guestSocket_->send(encodeBridgeCall(
      kBridgeFrameMethod, EncodableMap{{"slot", int32_t(slot)},
                                       {"width", int64_t(width)},
                                       {"height", int64_t(height)},
                                       {"slotBytes", int64_t(guestFrames_->slotBytesForAnnouncement())}}));
}

void EmbeddedQuillonPlugin::sendPendingGuestFrame() {
  if (!pendingGuestFrame_.waiting || !guestSocket_ || !guestFrames_) return;
  PendingGuestFrame& pending = pendingGuestFrame_;
  const std::optional<int> slot =
      guestFrames_->write(pending.pixels.data(), pending.width, pending.height, size_t(pending.width) * 4);
  // No slot is free yet. The frame keeps waiting and the next frame message from the studio tries
  // again.
  if (!slot) return;
  pending.waiting = false;
  announceGuestFrame(*slot, pending.width, pending.height);
}

// Hands a map call to the studio still encoded, under "call", where deliverFromGuest would send
// decoded arguments under "data". Returns false when the caller has to decode the message itself.
bool EmbeddedQuillonPlugin::passOnFromGuest(int32_t engineHandle, BridgePayload& frame) {
  const std::optional<std::string_view> method = encodedMapCallMethod(frame);
  // Frame announcements are this library's own business; reserved methods go nowhere.
  if (!method || *method == kBridgeFrameMethod || isReservedBridgeMethod(*method)) return false;
  // The engine is gone, so the message is used up here; decoding it would end in the same drop.
  if (engines_.find(engineHandle) == engines_.end()) return true;
  EncodableMap event;
  event.reserve(3);
  event.emplace_back("engineHandle", engineHandle);
  // The name is a view into the frame's bytes, so it is copied before the frame is moved into the
  // event.
  event.emplace_back("method", std::string(*method));
  event.emplace_back("call", std::move(frame));
  messenger_->invokeMethod(kEngineChannel, "guestEvent", std::move(event));
  return true;
}

// Runs on the platform thread, through the task that the socket's onEnded posts. The engine stays
// in engines_ until the studio shuts it down.
void EmbeddedQuillonPlugin::announceGuestEnded(int32_t engineHandle) {
  // An engine already ended by the studio has nothing to tell.
  if (engines_.find(engineHandle) == engines_.end()) return;
  EncodableMap event;
  event.emplace_back("engineHandle", engineHandle);
  event.emplace_back("method", std::string(kBridgeEndedEvent));
  event.emplace_back("data", EncodableMap{});
  messenger_->invokeMethod(kEngineChannel, "guestEvent", std::move(event));
}

// Serves both kinds of engine: bridge messages come from drainFrames, in-process calls straight
// from their channel. The call is taken by value so that large arguments can be moved into the
// event.
void EmbeddedQuillonPlugin::deliverFromGuest(int32_t engineHandle, quillon::MethodCall call) {
  const auto found = engines_.find(engineHandle);
  if (found == engines_.end()) return;
  GuestEngine& engine = *found->second;
  EncodableValue data = call.arguments.isNull() ? EncodableValue(EncodableMap{}) : std::move(call.arguments);
  if (call.method == kBridgeFrameMethod) {
    const auto slot = channelNumber(data, "slot");
    const auto width = channelNumber(data, "width");
    const auto height = channelNumber(data, "height");
    const auto slotBytes = channelNumber(data, "slotBytes");
    // Frames are announced but capture is off: the guest still counts as ready, so input reaches
    // it, and the texture is never offered the frame.
    if (engine.texture && slot && width && height && slotBytes && !captureGuestFrames()) {
      // Adopted all the same; its texture stays empty and the slot goes straight back.
      engine.ready = true;
      // Compared as a number before the cast, so a value such as 0.5 or 2 returns nothing. The
      // guest's memory has slots 0 and 1 only.
      if (*slot == 0 || *slot == 1) giveGuestSlotBack(engine, int(*slot));
    } else if (engine.texture && slot && width && height && slotBytes &&
               engine.texture->acceptFrame(int64_t(*slot), int64_t(*width), int64_t(*height),
                                           int64_t(*slotBytes))) {
      // Connected and showing its first frame: the guest counts as adopted from here on. The
      // slot goes back once the texture has copied the frame, or a newer one replaced it.
      engine.ready = true;
      // A negative id means no texture is registered, so there is nobody to tell about the frame.
      if (engine.textureId >= 0 && host_.markTextureFrameAvailable) {
        host_.markTextureFrameAvailable(host_.context, engine.textureId);
      }
    } else {
      messenger_->log("guesthost: ignored a frame announcement that does not fit the frame memory");
      // Even a refused frame returns its slot. Otherwise the guest would count it as in use, and
      // after two refusals it would have none left to write to.
      if (slot && (*slot == 0 || *slot == 1)) giveGuestSlotBack(engine, int(*slot));
    }
    return;
  }
  if (isReservedBridgeMethod(call.method)) return;
  // Built in place: a braced list would copy a large answer once more.
  EncodableMap event;
  event.reserve(3);
  event.emplace_back("engineHandle", engineHandle);
  event.emplace_back("method", std::move(call.method));
  event.emplace_back("data", std::move(data));
  messenger_->invokeMethod(kEngineChannel, "guestEvent", std::move(event));
}

// The order of checks matters: shutdownAll needs no arguments, createEngine has no handle yet, and
// the rest act on an engine found by handle. Each path answers once; branches that answer for
// themselves return before the shared ok at the end.
void EmbeddedQuillonPlugin::handleMethodCall(const quillon::MethodCall& call, const Responder& respond) {
  if (call.method == engine_call::shutdownAll) {
    teardownAll();
    respond(embeddedQuillonOk());
    return;
  }
  if (!call.arguments.get<EncodableMap>()) {
    respond(MethodResult::error("INVALID_ARGS", "Expected a map"));
    return;
  }
  if (call.method == engine_call::createEngine) {
    respond(createEngine(call.arguments));
    return;
  }
  const std::optional<int32_t> handle = channelInteger(call.arguments, "engineHandle");
  const auto found = handle ? engines_.find(*handle) : engines_.end();
  // A missing or unknown handle is no error, so a call that arrives after its engine's shutdown is
  // harmless.
  if (found == engines_.end()) {
    respond(embeddedQuillonOk());
    return;
  }
  GuestEngine& engine = *found->second;
  const std::string& method = call.method;
  if (method == engine_call::resize) {
    resize(engine, call.arguments);
  } else if (method == engine_call::sendPointer) {
    sendPointer(engine, call.arguments);
  } else if (method == engine_call::sendKey) {
    sendKey(engine, call.arguments);
  } else if (method == engine_call::setVisible) {
    // A missing "visible" counts as true. The new position matters to in-process engines;
    // positionEngine returns at once for the others.
    engine.visible = channelBool(call.arguments, "visible").value_or(true);
    positionEngine(engine);
  } else if (method == engine_call::sendToGuest) {
    const std::optional<std::string> name = channelString(call.arguments, "method");
    if (!name) {
      respond(MethodResult::error("INVALID_ARGS", "sendToGuest needs a method name"));
      return;
    }
    const EncodableValue* args = call.arguments.find("args");
    respond(sendToEngine(engine, *name, args && !args->isNull() ? *args : EncodableValue(EncodableMap{})));
    return;
  } else if (method == engine_call::setLifecycleState) {
    // Only an in-process engine has a lifecycle channel of its own.
    if (const std::optional<std::string> state = channelString(call.arguments, "state")) {
      sendLifecycleState(engine, *state);
    }
  } else if (method == engine_call::activateRendering) {
    sendLifecycleState(engine, "resumed");
  } else if (method == engine_call::shutdownEngine) {
    // Resources are released while the entry still exists. The erase then destroys the engine, so
    // the reference to it must not be used afterwards.
    teardownEngine(engine);
    engines_.erase(found);
  } else {
    // An empty answer sets an unknown method apart from a success with nothing to return.
    respond(std::nullopt);
    return;
  }
  respond(embeddedQuillonOk());
}

MethodResult EmbeddedQuillonPlugin::createEngine(const EncodableValue& arguments) {
  if (!host_.hasHostView) {
    return MethodResult::error("NO_HOST_VIEW", "This engine has no window to hang a preview on");
  }
  const double dpr = channelNumber(arguments, "dpr").value_or(1.0);
  const double width = channelNumber(arguments, "width").value_or(800.0);
  const double height = channelNumber(arguments, "height").value_or(600.0);
  // Logical size to physical pixels, rounded up: 333 at a dpr of 1.5 is 499.5 and becomes 500.
  // Negative sizes become 0 and larger ones stop at 65536. The argument order of min and max also
  // turns NaN into 0, so the cast to unsigned stays defined.
  const auto widthPx = uint32_t(std::max(0.0, std::min(std::ceil(width * dpr), 65536.0)));
  const auto heightPx = uint32_t(std::max(0.0, std::min(std::ceil(height * dpr), 65536.0)));
  if (!useSeparateProcess())
    return createInProcessEngine(widthPx, heightPx, inProcessEntryArguments(arguments));
  return createSeparateProcessEngine(widthPx, heightPx, dpr);
}

MethodResult EmbeddedQuillonPlugin::createInProcessEngine(uint32_t widthPx, uint32_t heightPx,
                                                          const std::vector<std::string>& entryArguments) {
  // All three are required up front because positionEngine and teardownEngine call them without
  // checking. The next-frame request further down is optional.
  if (!host_.createGuestEngine || !host_.placeGuestEngine || !host_.destroyGuestEngine) {
    return MethodResult::error("ENGINE_FAILED", "Failed to start guest engine");
  }
  // Plain pointers for the host's C interface. They lead into entryArguments, which outlives the
  // call.
  std::vector<const char*> argumentTexts;
  for (const std::string& argument : entryArguments) argumentTexts.push_back(argument.c_str());
  auto engine = std::make_unique<GuestEngine>();
  int32_t noWindow = 0;
  engine->inProcess = host_.createGuestEngine(host_.context, widthPx, heightPx, argumentTexts.data(),
                                              argumentTexts.size(), &engine->inProcessHost, &noWindow);
  if (!engine->inProcess && noWindow) return MethodResult::error("NO_WINDOW", "Could not create a window for the preview");
  if (!engine->inProcess) return MethodResult::error("ENGINE_FAILED", "Failed to start guest engine");
  // Taken only once the host has an engine, so a failed start uses up no handle.
  const int32_t handle = nextEngineHandle_++;
  engine->handle = handle;
  // Off screen until its first frame and a preview rectangle arrive.
  engine->right = int32_t(widthPx);
  engine->bottom = int32_t(heightPx);
  positionEngine(*engine);
  if (host_.requestGuestEngineFrame) {
    // Ownership goes to the host with release(), and InProcessFrameTask::run takes it back. The
    // handle is carried instead of the engine so that a late frame is looked up and can find
    // nothing.
    auto task = std::make_unique<InProcessFrameTask>(InProcessFrameTask{inbox_, handle});
    host_.requestGuestEngineFrame(engine->inProcess, InProcessFrameTask::run, task.release());
  }
  engine->inProcessMessenger = std::make_unique<PluginHostMessenger>(engine->inProcessHost);
  engine->inProcessMessenger->setMethodCallHandler(
      kGuestBridgeChannel, [this, handle](const quillon::MethodCall& call, Responder respond) {
        // These calls arrive decoded on the engine's own channel, so they skip the inbox and its
        // lock.
        deliverFromGuest(handle, call);
        respond(embeddedQuillonOk());
      });
  sendLifecycleState(*engine, "resumed");
  engines_[handle] = std::move(engine);
  return MethodResult::ok(EncodableMap{{"engineHandle", handle}, {"nativeChild", true}});
}

// The first frame makes the engine ready, which lets positionEngine show it and lets pointer and
// key input through.
void EmbeddedQuillonPlugin::onInProcessEngineFrame(int32_t engineHandle) {
  const auto found = engines_.find(engineHandle);
  if (found == engines_.end() || !found->second->inProcess) return;
  found->second->ready = true;
  positionEngine(*found->second);
}

// Has to be called after a change to the rectangle, the visible flag or readiness, since all of
// them decide whether the view shows. A view that should not show is still placed, with 0 as its
// last argument.
void EmbeddedQuillonPlugin::positionEngine(GuestEngine& engine) {
  if (!engine.inProcess) return;
  const int32_t width = engine.right - engine.left;
  const int32_t height = engine.bottom - engine.top;
  const bool shown = engine.rectValid && engine.visible && engine.ready && width > 0 && height > 0;
  host_.placeGuestEngine(engine.inProcess, engine.left, engine.top, width, height, shown ? 1 : 0);
}

void EmbeddedQuillonPlugin::sendLifecycleState(GuestEngine& engine, const std::string& state) {
  if (!engine.inProcess || !engine.inProcessHost.send) return;
  const std::string message = kLifecyclePrefix + state;
  engine.inProcessHost.send(engine.inProcessHost.context, kLifecycleChannel,
                            reinterpret_cast<const uint8_t*>(message.data()), message.size());
}

// All four numbers are needed here and a missing one leaves the engine as it was, while resize
// fills gaps for a separate process. Position 10 with width 300 gives a right edge of 310.
void EmbeddedQuillonPlugin::resizeInProcess(GuestEngine& engine, const EncodableValue& arguments) {
  const std::optional<int32_t> x = channelInteger(arguments, "xPx");
  const std::optional<int32_t> y = channelInteger(arguments, "yPx");
  const std::optional<int32_t> width = channelInteger(arguments, "widthPx");
  const std::optional<int32_t> height = channelInteger(arguments, "heightPx");
  if (!x || !y || !width || !height || *width <= 0 || *height <= 0) return;
  engine.left = *x;
  engine.top = *y;
  engine.right = *x + *width;
  engine.bottom = *y + *height;
  engine.rectValid = true;
  const double dpr = channelNumber(arguments, "dpr").value_or(1.0);
  // The guest is told its size but not its position, which concerns only the placing of its view.
  engine.inProcessMessenger->invokeMethod(
      kGuestResizeChannel, "resize",
      EncodableMap{{"widthPx", int64_t(*width)}, {"heightPx", int64_t(*height)}, {"dpr", dpr}});
  positionEngine(engine);
}

// Opens the bridge first, then the frame memory, then starts the child, because the child is given
// the port, the token and the memory's descriptor. A failure returns before engines_ changes, and
// the local owners release what was opened so far.
MethodResult EmbeddedQuillonPlugin::createSeparateProcessEngine(uint32_t widthPx, uint32_t heightPx,
                                                                double dpr) {
  if (::access(options_.guestExecutable.c_str(), X_OK) != 0) {
    return MethodResult::error("NO_EXE", "Cannot find our own executable");
  }
  // The callbacks below need the number now, but the counter moves on only after the process has
  // started, so a failed attempt leaves the handle for the next one.
  const int32_t handle = nextEngineHandle_;
  const std::string token = makeBridgeToken();
  BridgeSocketOptions socketOptions;
  socketOptions.hello = bridgeHello(token);
  socketOptions.onFrame = [this, handle](BridgePayload payload) { queueFrame(handle, std::move(payload)); };
  socketOptions.log = [this](const std::string& line) { messenger_->log(line); };
  socketOptions.maxMessage = options_.maxBridgeMessage;
  socketOptions.onEnded = [this, handle] {
    // Posted so that engines_ is read on the platform thread alone; the task holds the inbox in
    // case the plug-in is gone by then.
    messenger_->post([inbox = inbox_, handle] {
      if (inbox->plugin) inbox->plugin->announceGuestEnded(handle);
    });
  };
  // A guest that ends before it connects never ends a connection: its process is watched instead
  // (without reaping it, which stays the process object's).
  auto guestPid = std::make_shared<std::atomic<pid_t>>(0);
  // The pid is 0 until the process has started, and until then the guest is not reported gone.
  // With WNOHANG, waitid also returns 0 for a child still running and leaves si_pid at 0, hence
  // the zeroed info and the comparison with pid.
  socketOptions.peerGone = [guestPid] {
    const pid_t pid = guestPid->load();
    siginfo_t info{};
    return pid > 0 && ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
  };
  // With an empty token no socket is opened at all, and the caller gets NO_BRIDGE.
  std::optional<BridgeSocket::Listening> listening =
      token.empty() ? std::nullopt : BridgeSocket::listen(std::move(socketOptions));
  if (!listening) return MethodResult::error("NO_BRIDGE", "Could not open the preview bridge");
  // The texture exists before its engine does, so its callback looks the engine up by handle. A
  // slot coming back after the engine left the table is ignored.
  std::unique_ptr<GuestFrameTexture> texture =
      GuestFrameTexture::create(widthPx, heightPx, [this, handle](int slot) {
        if (const auto found = engines_.find(handle); found != engines_.end())
          giveGuestSlotBack(*found->second, slot);
      });
  if (!texture) return MethodResult::error("NO_GUEST_PROCESS", "Could not start the preview process");
  const std::vector<std::string> arguments{"--preview", "--bridge-port=" + std::to_string(listening->port)};
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  // The child learns of the frame memory by descriptor number, so the same descriptor is also
  // handed to GuestProcess::start.
  const std::map<std::string, std::string> environment{
      {kBridgeTokenVariable, token},
      {kFrameMemoryVariable, std::to_string(texture->memoryFd())},
      {"GLIBC_TUNABLES", guestMallocTunables(tunables ? std::optional<std::string>(tunables) : std::nullopt)}};
  std::unique_ptr<GuestProcess> process =
      GuestProcess::start(options_.guestExecutable, arguments, environment, texture->memoryFd());
  if (!process) return MethodResult::error("NO_GUEST_PROCESS", "Could not start the preview process");
  guestPid->store(process->pid());

  ++nextEngineHandle_;
  auto engine = std::make_unique<GuestEngine>();
  engine->handle = handle;
  engine->right = int32_t(widthPx);
  engine->bottom = int32_t(heightPx);
  engine->rectValid = true;
  engine->process = std::move(process);
  engine->bridgeSocket = std::move(listening->socket);
  engine->texture = std::move(texture);
  // The host keeps a raw pointer to the texture, which the engine owns and must keep until it is
  // unregistered.
  if (host_.registerTexture) {
    engine->textureId = host_.registerTexture(host_.context, embeddedQuillonLendFrame, engine->texture.get());
  }
  // The child's command line carries no size; this first message gives it, along with the slot
  // size to map.
  engine->bridgeSocket->send(encodeBridgeCall(
      kBridgeResizeMethod, EncodableMap{{"widthPx", int64_t(widthPx)},
                                        {"heightPx", int64_t(heightPx)},
                                        {"dpr", dpr},
                                        {"slotBytes", int64_t(engine->texture->slotBytes())}}));
  // Read before the engine is moved into the table, after which the local pointer is empty.
  const int64_t textureId = engine->textureId;
  engines_[handle] = std::move(engine);
  return MethodResult::ok(EncodableMap{{"engineHandle", handle}, {"textureId", textureId}});
}

void EmbeddedQuillonPlugin::resize(GuestEngine& engine, const EncodableValue& arguments) {
  if (engine.inProcess) {
    resizeInProcess(engine, arguments);
    return;
  }
  const double dpr = channelNumber(arguments, "dpr").value_or(1.0);
  const int32_t x = channelInteger(arguments, "xPx").value_or(0);
  const int32_t y = channelInteger(arguments, "yPx").value_or(0);
  // Physical pixels win if given; otherwise the logical size is scaled and rounded up, so a width
  // of 300.2 at a dpr of 2 becomes 601.
  const int32_t width =
      channelInteger(arguments, "widthPx")
          .value_or(int32_t(std::ceil(channelNumber(arguments, "width").value_or(0) * dpr)));
  const int32_t height =
      channelInteger(arguments, "heightPx")
          .value_or(int32_t(std::ceil(channelNumber(arguments, "height").value_or(0) * dpr)));
  if (width <= 0 || height <= 0) return;
  engine.left = x;
  engine.top = y;
  engine.right = x + width;
  engine.bottom = y + height;
  engine.rectValid = true;
  if (!engine.texture || !engine.bridgeSocket) return;
  // The memory grows before the message goes out, because the guest maps the announced slotBytes
  // as soon as it reads it. If growing fails the guest is not told and goes on drawing at its
  // former size.
  if (!engine.texture->ensureCapacity(uint32_t(width), uint32_t(height))) {
    messenger_->log("guesthost: the frame memory could not grow for the new preview size");
    return;
  }
  engine.bridgeSocket->send(encodeBridgeCall(
      kBridgeResizeMethod, EncodableMap{{"widthPx", int64_t(width)},
                                        {"heightPx", int64_t(height)},
                                        {"dpr", dpr},
                                        {"slotBytes", int64_t(engine.texture->slotBytes())}}));
}

// Uses the same method name as a frame announcement; the "released" key and the direction tell
// them apart. An in-process engine has no socket and nothing to return.
void EmbeddedQuillonPlugin::giveGuestSlotBack(GuestEngine& engine, int slot) {
  if (engine.bridgeSocket) {
    engine.bridgeSocket->send(
        encodeBridgeCall(kBridgeFrameMethod, EncodableMap{{"released", int32_t(slot)}}));
  }
}

void EmbeddedQuillonPlugin::sendPointer(GuestEngine& engine, const EncodableValue& arguments) {
  // Input that comes before the first frame is dropped, not kept for later.
  if (!engine.ready || (!engine.bridgeSocket && !engine.inProcess)) return;
  // Coordinates are cut towards zero, so 10.9 becomes 10 and -0.5 becomes 0. Missing fields count
  // as 0 or an empty text, and an empty event list sends nothing.
  const quillon::EncodableList events = pointerInputEvents(
      channelString(arguments, "kind").value_or(""),
      int32_t(std::trunc(channelNumber(arguments, "x").value_or(0))),
      int32_t(std::trunc(channelNumber(arguments, "y").value_or(0))),
      channelInteger(arguments, "buttons").value_or(0), channelNumber(arguments, "scroll").value_or(0));
  if (events.empty()) return;
  sendInput(engine, events);
}

void EmbeddedQuillonPlugin::sendKey(GuestEngine& engine, const EncodableValue& arguments) {
  if (!engine.ready || (!engine.bridgeSocket && !engine.inProcess)) return;
  const quillon::EncodableList events = keyInputEvents(channelString(arguments, "type").value_or(""),
                                                       channelInteger(arguments, "virtualKey").value_or(0),
                                                       channelString(arguments, "character").value_or(""));
  if (events.empty()) return;
  sendInput(engine, events);
}

// The callers have checked that the engine has either an in-process host or a socket; neither is
// tested again here. Both routes end on the same private channel, as deliverToGuestProgram
// forwards the bridge's input messages to it.
void EmbeddedQuillonPlugin::sendInput(GuestEngine& engine, const quillon::EncodableList& events) {
  if (engine.inProcess) {
    engine.inProcessMessenger->invokeMethod(kGuestInputChannel, "input", EncodableMap{{"events", events}});
    return;
  }
  engine.bridgeSocket->send(encodeBridgeCall(kBridgeInputMethod, EncodableMap{{"events", events}}));
}

MethodResult EmbeddedQuillonPlugin::sendToEngine(GuestEngine& engine, const std::string& method,
                                                 const EncodableValue& arguments) {
  // Private names stay private: the studio cannot fake the library's own messages.
  if (isReservedBridgeMethod(method)) return embeddedQuillonOk();
  if (engine.inProcess) {
    engine.inProcessMessenger->invokeMethod(kGuestBridgeChannel, method, arguments);
    return embeddedQuillonOk();
  }
  // Without a socket there is nowhere to send to, and the studio still gets an ok. Only a message
  // the bridge refuses for its size is answered with an error.
  if (!engine.bridgeSocket) return embeddedQuillonOk();
  const BridgePayload encoded = encodeBridgeCall(method, arguments);
  return bridgeSendAnswer(*engine.bridgeSocket, encoded.size(), engine.bridgeSocket->send(encoded));
}

// Can be run twice on one engine: what it releases is also cleared, so a second run finds nothing
// to do. The texture is unregistered first, because the host may ask for a frame through the raw
// pointer until then.
void EmbeddedQuillonPlugin::teardownEngine(GuestEngine& engine) {
  if (engine.textureId >= 0 && host_.unregisterTexture)
    host_.unregisterTexture(host_.context, engine.textureId);
  engine.textureId = -1;
  if (engine.process) engine.process->terminate();
  engine.process.reset();
  engine.bridgeSocket.reset();
  engine.texture.reset();
  if (void* inProcess = engine.inProcess) {
    // Cleared first: a next-frame task that the engine's end runs finds nothing to show.
    engine.inProcess = nullptr;
    // The handler goes before its messenger, and both before the engine they are attached to, so
    // no guest call arrives during the rest of the teardown.
    if (engine.inProcessMessenger) engine.inProcessMessenger->removeMethodCallHandler(kGuestBridgeChannel);
    engine.inProcessMessenger.reset();
    // The view is hidden before its engine is destroyed.
    host_.placeGuestEngine(inProcess, 0, 0, 0, 0, 0);
    host_.destroyGuestEngine(inProcess);
  }
}

void EmbeddedQuillonPlugin::teardownAll() {
  // teardownEngine must not remove entries itself, since this loop is walking the table; the table
  // is emptied afterwards.
  for (auto& [handle, engine] : engines_) teardownEngine(*engine);
  engines_.clear();
}

}  // namespace tovik::guesthost
