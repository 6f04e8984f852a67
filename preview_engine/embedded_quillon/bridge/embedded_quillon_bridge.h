#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/stream.h"
#include "base/async/stream_controller.h"
#include "quillon/services/encodable_value.h"

namespace tovik::preview_engine {

class EmbeddedQuillonEngine;

enum class BridgeEventType {
  ready,
  log,
  error,
  warning,
  navigate,
  screenshot,
  state,
  stateSet,
  bounds,
  selected,
  records,
  ended
};

// The event type of a wire name; none for a name the studio does not know.
std::optional<BridgeEventType> bridgeEventTypeNamed(const std::string& name);

struct BridgeEvent {
  BridgeEventType type;
  quillon::EncodableMap data;
};

struct BridgeReplyWait;
struct BridgeReplyLine;

// The request layer of one guest engine: typed commands, numbered requests matched to their
// reply events, and the stream of the guest's events.
class EmbeddedQuillonBridge {
 public:
  // Registers with the router at once, so the guest's first event already finds it.
  explicit EmbeddedQuillonBridge(std::shared_ptr<EmbeddedQuillonEngine> engine);
  ~EmbeddedQuillonBridge();
  EmbeddedQuillonBridge(const EmbeddedQuillonBridge&) = delete;
  EmbeddedQuillonBridge& operator=(const EmbeddedQuillonBridge&) = delete;

  base::Stream<BridgeEvent> events() const { return events_.stream(); }

  // Unsaved texts by path, shared with their documents: only the message copies them.
  base::Future<void> renderPreview(const std::string& entryPath,
                                   const std::map<std::string, std::shared_ptr<const std::string>>& overrides);
  base::Future<void> reloadDocument();
  base::Future<void> setAppearance(const std::string& brightness, const std::optional<std::string>& locale);
  base::Future<void> setSelectMode(bool enabled);
  // The reply's data, or none when no reply came within 5 s.
  base::Future<std::optional<quillon::EncodableMap>> setVariable(const std::string& target,
                                                                 quillon::EncodableValue value);
  base::Future<std::optional<quillon::EncodableMap>> inspectState();
  // {"selection": {"name", "source"} or null}, without the state's variables and storage.
  base::Future<std::optional<quillon::EncodableMap>> inspectSelection();
  // The guest's saved record collections: "list" them, "clear" one, and the other actions of the
  // guest's records command. The reply's data, or none when no reply came within 5 s.
  base::Future<std::optional<quillon::EncodableMap>> records(
      const std::string& action, const std::optional<std::string>& collection = std::nullopt,
      const std::optional<quillon::EncodableValue>& records = std::nullopt);
  base::Future<std::optional<quillon::EncodableMap>> highlightElement(const std::string& id);
  base::Future<std::optional<quillon::EncodableMap>> clearHighlight();
  // With `sinceTree`, the "treeStamp" of the guest's answer the caller holds; the answer then says
  // "unchanged" when no frame came since.
  base::Future<std::optional<quillon::EncodableMap>> inspectTree(std::optional<std::string> sinceTree = std::nullopt);
  base::Future<std::optional<quillon::EncodableMap>> inspectScreen();
  // The PNG bytes, or none when no picture came within 8 s.
  base::Future<std::optional<std::vector<uint8_t>>> captureScreenshot(double pixelRatio);

  void dispose();
  // Called by the router.
  void onEvent(const std::string& name, quillon::EncodableMap data);

 private:
  base::Future<std::optional<quillon::EncodableMap>> request(const std::string& method,
                                                             BridgeEventType expected,
                                                             quillon::EncodableMap args, int64_t number,
                                                             std::chrono::milliseconds timeout);

  std::shared_ptr<EmbeddedQuillonEngine> engine_;
  base::StreamController<BridgeEvent> events_;
  // The requests waiting for their replies, in the order they were sent.
  std::shared_ptr<BridgeReplyLine> line_;
  int64_t requestCounter_ = 0;
  int64_t screenshotCounter_ = 0;
  bool disposed_ = false;
};

}  // namespace tovik::preview_engine
