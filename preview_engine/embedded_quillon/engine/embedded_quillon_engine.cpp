/*
 * Turns calls on a guest engine into messages on the shared platform channel, each a map of named
 * arguments. Creation sends a starting size, and the answer supplies the handle that later calls
 * on that engine send back so the host knows which guest is meant. Ordinary calls let a channel
 * failure reach the awaiting caller, while the two tear-down calls tolerate a host that is not
 * there.
 */
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"

#include <stdexcept>

#include "preview_engine/embedded_quillon/platform_channel/embedded_quillon_channel.h"
#include "preview_engine/embedded_quillon/view/guest_window_rect.h"
#include "preview_engine/protocol/preview_bridge_names.h"

namespace tovik::preview_engine {

using quillon::EncodableMap;
using quillon::EncodableValue;

namespace {

// Both parameters are taken by value: the coroutine's frame then owns them while it is suspended,
// after the caller's locals are gone. The host's answer is dropped, but an exception from the call
// still reaches whoever awaits the future.
base::Future<void> engineCallDone(std::string method, EncodableValue arguments) {
  co_await EmbeddedQuillonChannel::instance().invoke(method, std::move(arguments));
}

// Tear-down works whether or not the guest host is loaded: a studio whose host failed to load
// never installed the channel and has no engine to end.
base::Future<void> engineTearDown(std::string method, EncodableValue arguments) {
  if (!EmbeddedQuillonChannel::installed()) co_return;
  // Only the missing plugin counts as nothing to end; any other exception passes on to the
  // awaiting caller.
  try {
    co_await EmbeddedQuillonChannel::instance().invoke(method, std::move(arguments));
  } catch (const EmbeddedQuillonMissingPlugin&) {
  }
}

base::Future<std::shared_ptr<EmbeddedQuillonEngine>> engineCreate(EngineConfig config) {
  quillon::EncodableList guestArgs;
  for (const std::string& argument : config.guestArgs) guestArgs.emplace_back(argument);
  EncodableMap arguments;
  arguments.emplace_back("guestArgs", std::move(guestArgs));
  // A starting size, sent under the same three keys that resize uses later.
  arguments.emplace_back("width", 800.0);
  arguments.emplace_back("height", 600.0);
  arguments.emplace_back("dpr", 1.0);
  const EncodableValue answer =
      co_await EmbeddedQuillonChannel::instance().invoke(engine_call::createEngine, std::move(arguments));
  co_return engineFromCreateAnswer(answer);
}

}  // namespace

// Throws std::invalid_argument when the map or the handle is missing; within engineCreate that
// surfaces through the returned future. For example, an answer with engineHandle 7 and nativeChild
// true but no textureId gives an engine with handle 7, an empty texture id and nativeChild set.
std::shared_ptr<EmbeddedQuillonEngine> engineFromCreateAnswer(const EncodableValue& answer) {
  if (!answer.get<EncodableMap>()) throw std::invalid_argument("createEngine answered without a map");
  const EncodableValue* handle = answer.find("engineHandle");
  std::optional<int64_t> engineHandle;
  // The integer may arrive in either width, so both are tried; a value of another type leaves the
  // handle empty and is refused below.
  if (handle && handle->get<int32_t>()) engineHandle = *handle->get<int32_t>();
  if (handle && handle->get<int64_t>()) engineHandle = *handle->get<int64_t>();
  if (!engineHandle) throw std::invalid_argument("createEngine answered without an engine handle");
  // Unlike the handle, the texture id is optional: absent or not an integer, it stays empty and
  // creation goes on.
  std::optional<int64_t> textureId;
  if (const EncodableValue* texture = answer.find("textureId")) {
    if (texture->get<int32_t>()) textureId = *texture->get<int32_t>();
    if (texture->get<int64_t>()) textureId = *texture->get<int64_t>();
  }
  const EncodableValue* native = answer.find("nativeChild");
  // A missing or non-boolean entry counts as false, which turns setVisible into a no-op.
  const bool nativeChild = native && native->get<bool>() && *native->get<bool>();
  return std::make_shared<EmbeddedQuillonEngine>(int32_t(*engineHandle), textureId, nativeChild);
}

base::Future<std::shared_ptr<EmbeddedQuillonEngine>> EmbeddedQuillonEngine::create(EngineConfig config) {
  return engineCreate(std::move(config));
}

base::Future<void> EmbeddedQuillonEngine::shutdownAll() { return engineTearDown(engine_call::shutdownAll, {}); }

base::Future<void> EmbeddedQuillonEngine::activateRendering() const {
  return engineCallDone(engine_call::activateRendering, EncodableMap{{"engineHandle", engineHandle}});
}

base::Future<void> EmbeddedQuillonEngine::sendMessage(const std::string& method,
                                                      std::optional<EncodableMap> args) const {
  // Moved, not copied: a render's arguments hold whole documents.
  EncodableMap call{{"engineHandle", engineHandle}, {"method", method}};
  // Added after the braces because an initializer list would copy its elements. Without arguments
  // the key is still sent, holding an empty value.
  call.emplace_back("args", args ? EncodableValue(std::move(*args)) : EncodableValue());
  return engineCallDone(engine_call::sendToGuest, std::move(call));
}

base::Future<void> EmbeddedQuillonEngine::resize(quillon::Size logicalSize, double devicePixelRatio,
                                                 const std::optional<GuestWindowRect>& rect) const {
  EncodableMap arguments{{"engineHandle", engineHandle},
                         {"width", logicalSize.width},
                         {"height", logicalSize.height},
                         {"dpr", devicePixelRatio}};
  // The four pixel entries go together or not at all, beside the logical size.
  if (rect) {
    arguments.emplace_back("xPx", rect->xPx);
    arguments.emplace_back("yPx", rect->yPx);
    arguments.emplace_back("widthPx", rect->widthPx);
    arguments.emplace_back("heightPx", rect->heightPx);
  }
  return engineCallDone(engine_call::resize, std::move(arguments));
}

base::Future<void> EmbeddedQuillonEngine::sendPointer(quillon::Offset position, int32_t buttons,
                                                      const std::string& kind, double devicePixelRatio,
                                                      double scroll) const {
  // The position is scaled by the pixel ratio: (100, 40) at 1.5 is sent as (150, 60). The scroll
  // amount goes out unscaled.
  return engineCallDone(engine_call::sendPointer, EncodableMap{{"engineHandle", engineHandle},
                                                    {"kind", kind},
                                                    {"x", position.dx * devicePixelRatio},
                                                    {"y", position.dy * devicePixelRatio},
                                                    {"buttons", buttons},
                                                    {"scroll", scroll}});
}

base::Future<void> EmbeddedQuillonEngine::sendKey(const std::optional<std::string>& character,
                                                  const std::string& type, int32_t virtualKey) const {
  // A key without a character sends an empty string, so the entry is always text.
  return engineCallDone(engine_call::sendKey, EncodableMap{{"engineHandle", engineHandle},
                                                {"type", type},
                                                {"virtualKey", virtualKey},
                                                {"character", character.value_or("")}});
}

base::Future<void> EmbeddedQuillonEngine::setVisible(bool visible) const {
  // Completes at once without touching the channel.
  if (!nativeChild) return base::makeReadyFuture();
  return engineCallDone(engine_call::setVisible, EncodableMap{{"engineHandle", engineHandle}, {"visible", visible}});
}

base::Future<void> EmbeddedQuillonEngine::dispose() const {
  return engineTearDown(engine_call::shutdownEngine, EncodableMap{{"engineHandle", engineHandle}});
}

}  // namespace tovik::preview_engine
