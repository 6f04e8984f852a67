#include "preview_engine/embedded_quillon/bridge/embedded_quillon_bridge.h"

#include <openssl/evp.h>

#include <utility>

#include "base/process/checked_build.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "preview_engine/embedded_quillon/platform_channel/embedded_quillon_channel.h"
#include "preview_engine/protocol/preview_bridge_names.h"

namespace tovik::preview_engine {

using quillon::EncodableMap;
using quillon::EncodableValue;

namespace {

// Routes the host's "guestEvent" calls to the bridge of their engine. Made with the first
// bridge and kept for the life of the process.
class BridgeRouter {
 public:
  static BridgeRouter& instance() {
    static BridgeRouter router;
    return router;
  }
  void registerBridge(int32_t handle, EmbeddedQuillonBridge* bridge) { bridges_[handle] = bridge; }
  void unregisterBridge(int32_t handle) { bridges_.erase(handle); }

 private:
  BridgeRouter() {
    EmbeddedQuillonChannel::instance().setCallHandler(
        [this](quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
          route(call);
          respond(quillon::MethodResult::ok({}));
        });
  }

  void route(quillon::MethodCall& call) {
    if (call.method != "guestEvent" || !call.arguments.get<EncodableMap>()) return;
    const EncodableValue* handle = call.arguments.find("engineHandle");
    const EncodableValue* method = call.arguments.find("method");
    std::optional<int32_t> engine;
    if (handle && handle->get<int32_t>()) engine = *handle->get<int32_t>();
    if (handle && handle->get<int64_t>()) engine = int32_t(*handle->get<int64_t>());
    if (!engine || !method || !method->get<std::string>()) return;
    const auto found = bridges_.find(*engine);
    if (found == bridges_.end()) return;
    // The call is ours: its data is moved on, not copied. The host passes a guest's own call on
    // still encoded ("call"), decoded here once.
    EncodableMap taken;
    for (auto& [key, value] : *std::get_if<EncodableMap>(&call.arguments.value)) {
      if (key == EncodableValue("data")) {
        if (auto* map = std::get_if<EncodableMap>(&value.value)) taken = std::move(*map);
        break;
      }
      if (key == EncodableValue("call")) {
        if (auto* bytes = std::get_if<std::vector<uint8_t>>(&value.value)) taken = decodedGuestCall(*bytes);
        break;
      }
    }
    found->second->onEvent(*method->get<std::string>(), std::move(taken));
  }

  // The arguments of a guest's encoded call; none when it does not decode to a map.
  static EncodableMap decodedGuestCall(const std::vector<uint8_t>& bytes) {
    try {
      quillon::MethodCall guest = quillon::StandardMethodCodec::decodeMethodCall(bytes);
      if (auto* map = std::get_if<EncodableMap>(&guest.arguments.value)) return std::move(*map);
    } catch (const quillon::CodecError&) {
    }
    return {};
  }

  std::map<int32_t, EmbeddedQuillonBridge*> bridges_;
};

std::optional<std::vector<uint8_t>> bridgeDecodeBase64(const std::string& text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> out(text.size() / 4 * 3);
  const int written =
      EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
  if (written < 0) return std::nullopt;
  size_t padding = 0;
  if (text.back() == '=') ++padding;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
  out.resize(size_t(written) - padding);
  return out;
}

}  // namespace

// A request waiting for its reply event, or for its time to run out.
struct BridgeReplyWait {
  BridgeEventType expected;
  EncodableValue requestId;
  base::Promise<std::optional<EncodableMap>> promise;
  // How long the guest may take once it takes the request, and whether it was sent yet.
  std::chrono::milliseconds bound{0};
  bool sent = false;
  base::TimerId timer = 0;
  std::weak_ptr<BridgeReplyLine> line;
  void finish(std::optional<EncodableMap> data) {
    if (promise.isCompleted()) return;
    promise.setValue(std::move(data));
  }
  // No reply can come any more: the wait ends now, not when its time runs out. A wait that
  // outlived the loop has no one left to resume.
  void giveUp();
  bool answeredBy(const BridgeEvent& event) const {
    if (event.type != expected) return false;
    for (const auto& [key, value] : event.data)
      if (key == EncodableValue("requestId") && value == requestId) return true;
    return false;
  }
};

// The guest takes requests one after the other, in the order they were sent: a request's time
// runs only once those before it were answered or given up, so a quick one sent behind a long
// walk of the document is not given up while the guest has not even taken it.
struct BridgeReplyLine {
  std::vector<std::weak_ptr<BridgeReplyWait>> waits;
  // Starts the time of the first request still waiting, once it is sent.
  void startNextBound();
};

void BridgeReplyWait::giveUp() {
  base::EventLoop* loop = base::EventLoop::currentOrNull();
  if (!loop) return;
  if (timer != 0) loop->cancelTimer(std::exchange(timer, 0));
  finish(std::nullopt);
  if (const std::shared_ptr<BridgeReplyLine> waiting = line.lock()) waiting->startNextBound();
}

namespace {

// The tree and the screen facts walk every row of the document: a long one takes the guest
// seconds, several times that on a loaded machine and more in a checked build (40,000 rows: about
// 40 s there). An answer given up for lateness is lost (its findings with it), and asking again
// only walks the rows again.
constexpr std::chrono::seconds kWholeDocumentReplyLimit{30 * base::kCheckedBuildSlowdown};

// The time limit of one request. Dropped unrun (the loop ends first), it ends the wait all the
// same: otherwise the waiting coroutine, which holds the wait, would be held by it for good.
class BridgeReplyTimeout {
 public:
  explicit BridgeReplyTimeout(std::shared_ptr<BridgeReplyWait> wait) : wait_(std::move(wait)) {}
  BridgeReplyTimeout(BridgeReplyTimeout&&) noexcept = default;
  BridgeReplyTimeout& operator=(BridgeReplyTimeout&&) = delete;
  ~BridgeReplyTimeout() {
    if (wait_) wait_->giveUp();
  }
  void operator()() {
    const std::shared_ptr<BridgeReplyWait> wait = std::exchange(wait_, nullptr);
    wait->timer = 0;  // this timer has fired: nothing to cancel
    wait->giveUp();
  }

 private:
  std::shared_ptr<BridgeReplyWait> wait_;
};

}  // namespace

void BridgeReplyLine::startNextBound() {
  std::erase_if(waits, [](const std::weak_ptr<BridgeReplyWait>& weak) {
    const std::shared_ptr<BridgeReplyWait> wait = weak.lock();
    return !wait || wait->promise.isCompleted();
  });
  if (waits.empty()) return;
  const std::shared_ptr<BridgeReplyWait> first = waits.front().lock();
  if (!first->sent || first->timer != 0) return;
  first->timer = base::EventLoop::current().startTimer(first->bound, BridgeReplyTimeout(first));
}

std::optional<BridgeEventType> bridgeEventTypeNamed(const std::string& name) {
  static const std::map<std::string, BridgeEventType> kNames = {
      {bridge_event::ready, BridgeEventType::ready},
      {bridge_event::log, BridgeEventType::log},
      {bridge_event::error, BridgeEventType::error},
      {bridge_event::warning, BridgeEventType::warning},
      {bridge_event::navigate, BridgeEventType::navigate},
      {bridge_event::screenshot, BridgeEventType::screenshot},
      {bridge_event::state, BridgeEventType::state},
      {bridge_event::stateSet, BridgeEventType::stateSet},
      {bridge_event::bounds, BridgeEventType::bounds},
      {bridge_event::selected, BridgeEventType::selected},
      {bridge_event::records, BridgeEventType::records},
      {bridge_event::ended, BridgeEventType::ended}};
  const auto found = kNames.find(name);
  if (found == kNames.end()) return std::nullopt;
  return found->second;
}

EmbeddedQuillonBridge::EmbeddedQuillonBridge(std::shared_ptr<EmbeddedQuillonEngine> engine)
    : engine_(std::move(engine)), line_(std::make_shared<BridgeReplyLine>()) {
  BridgeRouter::instance().registerBridge(engine_->engineHandle, this);
}

EmbeddedQuillonBridge::~EmbeddedQuillonBridge() { dispose(); }

void EmbeddedQuillonBridge::dispose() {
  if (disposed_) return;
  disposed_ = true;
  BridgeRouter::instance().unregisterBridge(engine_->engineHandle);
  events_.close();
  // The bridge has left the router: no reply reaches the requests still waiting.
  const std::vector<std::weak_ptr<BridgeReplyWait>> waits = std::exchange(line_->waits, {});
  for (const std::weak_ptr<BridgeReplyWait>& weak : waits)
    if (const std::shared_ptr<BridgeReplyWait> wait = weak.lock()) wait->giveUp();
}

void EmbeddedQuillonBridge::onEvent(const std::string& name, EncodableMap data) {
  const std::optional<BridgeEventType> type = bridgeEventTypeNamed(name);
  if (!type || events_.isClosed()) return;
  BridgeEvent event{*type, std::move(data)};
  // Once the guest's connection ended, none of the requests still waiting will be answered.
  const bool guestEnded = *type == BridgeEventType::ended;
  std::vector<std::shared_ptr<BridgeReplyWait>> answered;
  std::vector<std::shared_ptr<BridgeReplyWait>> unanswered;
  std::erase_if(line_->waits, [&](const std::weak_ptr<BridgeReplyWait>& weak) {
    const std::shared_ptr<BridgeReplyWait> wait = weak.lock();
    if (!wait || wait->promise.isCompleted()) return true;
    if (wait->answeredBy(event)) {
      answered.push_back(wait);
      return true;
    }
    if (guestEnded) unanswered.push_back(wait);
    return guestEnded;
  });
  // The stream's listeners see it first (one may even end this bridge); then the request it
  // answers takes it whole, not a copy of a large tree.
  events_.add(event);
  for (size_t i = 0; i < answered.size(); ++i)
    answered[i]->finish(i + 1 == answered.size() ? std::move(event.data) : event.data);
  for (const std::shared_ptr<BridgeReplyWait>& wait : unanswered) wait->giveUp();
  if (!answered.empty()) line_->startNextBound();
}

base::Future<std::optional<EncodableMap>> EmbeddedQuillonBridge::request(const std::string& method,
                                                                         BridgeEventType expected,
                                                                         EncodableMap args, int64_t number,
                                                                         std::chrono::milliseconds timeout) {
  // An ended bridge hears no reply: waiting for one would only wait for the timeout.
  if (events_.isClosed()) co_return std::nullopt;
  auto wait = std::make_shared<BridgeReplyWait>();
  wait->expected = expected;
  wait->requestId = EncodableValue(number);
  wait->bound = timeout;
  wait->line = line_;
  const EncodableValue& requestId = wait->requestId;
  base::Future<std::optional<EncodableMap>> answer = wait->promise.future();
  // Waiting before the send, so a reply that comes while the send is acknowledged counts.
  line_->waits.push_back(wait);
  EncodableMap arguments{{"requestId", requestId}};
  for (auto& [key, value] : args) {
    if (key == EncodableValue("requestId")) {
      arguments.front().second = value;
    } else {
      arguments.emplace_back(key, value);
    }
  }
  // A send that fails ends this request and its wait with it.
  co_await engine_->sendMessage(method, std::move(arguments));
  wait->sent = true;
  if (const std::shared_ptr<BridgeReplyLine> line = wait->line.lock()) line->startNextBound();
  co_return co_await answer;
}

base::Future<void> EmbeddedQuillonBridge::renderPreview(
    const std::string& entryPath, const std::map<std::string, std::shared_ptr<const std::string>>& overrides) {
  EncodableMap unsaved;
  for (const auto& [path, text] : overrides) unsaved.emplace_back(path, *text);
  // Moved into the message: each text is copied once, into what goes to the guest.
  EncodableMap args{{"entryPath", entryPath}};
  args.emplace_back("overrides", std::move(unsaved));
  return engine_->sendMessage(bridge_command::renderPreview, std::move(args));
}

base::Future<void> EmbeddedQuillonBridge::reloadDocument() {
  return engine_->sendMessage(bridge_command::reloadDocument);
}

base::Future<void> EmbeddedQuillonBridge::setAppearance(const std::string& brightness,
                                                        const std::optional<std::string>& locale) {
  EncodableMap args{{"brightness", brightness}};
  if (locale) args.emplace_back("locale", *locale);
  return engine_->sendMessage(bridge_command::setAppearance, std::move(args));
}

base::Future<void> EmbeddedQuillonBridge::setSelectMode(bool enabled) {
  return engine_->sendMessage(bridge_command::setSelectMode, EncodableMap{{"enabled", enabled}});
}

base::Future<std::optional<EncodableMap>> EmbeddedQuillonBridge::setVariable(const std::string& target,
                                                                             EncodableValue value) {
  return request(bridge_command::setState, BridgeEventType::stateSet,
                 EncodableMap{{"target", target}, {"value", std::move(value)}}, ++requestCounter_,
                 std::chrono::seconds(5));
}

base::Future<std::optional<EncodableMap>> EmbeddedQuillonBridge::inspectState() {
  return request(bridge_command::inspectState, BridgeEventType::state, {}, ++requestCounter_,
                 std::chrono::seconds(5));
}

base::Future<std::optional<EncodableMap>> EmbeddedQuillonBridge::inspectSelection() {
  return request(bridge_command::inspectSelection, BridgeEventType::state, {}, ++requestCounter_,
                 std::chrono::seconds(5));
}

base::Future<std::optional<EncodableMap>> EmbeddedQuillonBridge::records(
    const std::string& action, const std::optional<std::string>& collection,
    const std::optional<EncodableValue>& records) {
  EncodableMap args{{"action", action}};
  if (collection) args.emplace_back("collection", *collection);
  if (records) args.emplace_back("records", *records);
  return request(bridge_command::records, BridgeEventType::records, std::move(args), ++requestCounter_,
                 std::chrono::seconds(5));
}

base::Future<std::optional<EncodableMap>> EmbeddedQuillonBridge::highlightElement(const std::string& id) {
  return request(bridge_command::highlightElement, BridgeEventType::bounds, EncodableMap{{"id", id}},
                 ++requestCounter_, std::chrono::seconds(5));
}

base::Future<std::optional<EncodableMap>> EmbeddedQuillonBridge::clearHighlight() {
  return request(bridge_command::clearHighlight, BridgeEventType::bounds, {}, ++requestCounter_,
                 std::chrono::seconds(5));
}

base::Future<std::optional<EncodableMap>> EmbeddedQuillonBridge::inspectTree(std::optional<std::string> sinceTree) {
  EncodableMap args;
  if (sinceTree) args.emplace_back("sinceTree", std::move(*sinceTree));
  return request(bridge_command::inspectTree, BridgeEventType::bounds, std::move(args), ++requestCounter_,
                 kWholeDocumentReplyLimit);
}

base::Future<std::optional<EncodableMap>> EmbeddedQuillonBridge::inspectScreen() {
  return request(bridge_command::inspectScreen, BridgeEventType::bounds, {}, ++requestCounter_,
                 kWholeDocumentReplyLimit);
}

base::Future<std::optional<std::vector<uint8_t>>> EmbeddedQuillonBridge::captureScreenshot(
    double pixelRatio) {
  EncodableMap args;
  args.emplace_back("pixelRatio", pixelRatio);
  const std::optional<EncodableMap> data =
      co_await request(bridge_command::captureScreenshot, BridgeEventType::screenshot, std::move(args),
                       ++screenshotCounter_, std::chrono::seconds(8));
  if (!data) co_return std::nullopt;
  for (const auto& [key, value] : *data) {
    if (key == EncodableValue("png") && value.get<std::string>())
      co_return bridgeDecodeBase64(*value.get<std::string>());
  }
  co_return std::nullopt;
}

}  // namespace tovik::preview_engine
