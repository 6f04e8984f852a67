#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "native/guesthost/bridge/bridge_frame_reader.h"

namespace tovik::guesthost {

// Takes one received payload, on the socket's worker thread, in arrival order.
using BridgeFrameCallback = std::function<void(BridgePayload payload)>;
using BridgeLog = std::function<void(const std::string& line)>;

struct BridgeSocketOptions {
  BridgeFrameCallback onFrame{};
  BridgeLog log{};
  // The first frame the guest sends. The studio takes only a connection whose first frame is
  // exactly this, within `helloTimeout`; anything else is closed and listening goes on.
  // Connections are checked side by side, so strangers cannot hold the guest back.
  BridgePayload hello{};
  std::chrono::milliseconds helloTimeout{2000};
  // Payloads held while the guest has not connected yet; later ones are dropped.
  size_t maxQueuedPayloads = 4096;
  size_t maxQueuedBytes = size_t(256) * 1024 * 1024;
  // On the worker thread, once: the connection ended from the other end (the guest quit or
  // was killed), not because this socket was closed.
  std::function<void()> onEnded{};
  // Asked between the listener's short waits while no guest has connected: true once the guest
  // that was to connect has ended, which then ends the socket with `onEnded` as well.
  std::function<bool()> peerGone{};
  // The largest message either way (at most kBridgeMaxMessage). A larger one is refused by
  // `send` before any of it is written; one the other end announces closes the connection.
  size_t maxMessage = kBridgeMaxMessage;
};

// Connections the studio lets wait for their hello at once; one more closes the oldest.
inline constexpr size_t kBridgeMaxPendingHellos = 16;
// Room in the kernel's queue of connections not yet accepted.
inline constexpr int kBridgeListenBacklog = 64;

struct BridgeConnectAttempts {
  int count = 40;
  std::chrono::milliseconds pause{50};
  // How long one attempt waits to be taken. A studio whose queue strangers keep full drops the
  // attempt unanswered, and the system alone would try that one again only after seconds.
  std::chrono::milliseconds timeout{250};
};

// One end of the loopback TCP connection between the studio and a guest process. The studio
// listens before it starts the guest and accepts exactly one connection that proves itself
// with the hello; the guest connects back and sends the hello first. Frames flow both ways
// until either end closes. A guest whose connection is closed before the studio has sent it
// anything was not taken (strangers crowding the port pushed it out), so it connects again;
// once it has heard from the studio, the connection is never made again.
class BridgeSocket {
 public:
  struct Listening {
    std::unique_ptr<BridgeSocket> socket;
    uint16_t port = 0;
  };

  // Studio end, on 127.0.0.1 with a port the system chooses. None when no socket can be opened.
  static std::optional<Listening> listen(BridgeSocketOptions options);
  // Guest end; blocks for up to `attempts.count` tries of up to `attempts.timeout` each,
  // `attempts.pause` apart. An attempt whose hello cannot be written is tried again too.
  static std::unique_ptr<BridgeSocket> connect(uint16_t port, BridgeSocketOptions options,
                                               BridgeConnectAttempts attempts = {});

  BridgeSocket(const BridgeSocket&) = delete;
  BridgeSocket& operator=(const BridgeSocket&) = delete;
  // Closes the connection and waits for the worker thread.
  ~BridgeSocket();

  // Any thread. Writes at once when connected (a payload larger than a frame in several);
  // before the connection, queues (bounded); after the connection ended, drops. Empty payloads
  // and those over the options' `maxMessage` are dropped. False when the payload was dropped or its
  // write failed, which the log says.
  bool send(std::span<const uint8_t> payload);
  // Why `send` refuses every payload of this size, as its log line says it; none when the size
  // may go. Any thread.
  std::optional<std::string> refusalOf(size_t payloadSize) const;
  bool isConnected() const { return connected_.load(); }
  // True once the connection was accepted or made, and it has since ended.
  bool hasEnded() const { return ended_.load(); }

 private:
  explicit BridgeSocket(BridgeSocketOptions options);
  void close();
  struct PendingHello;
  enum class HelloCheck { waiting, accepted, refused };

  void acceptAndRead();
  // Takes what the connection has sent so far, without blocking.
  HelloCheck readHello(PendingHello& pending) const;
  void acceptConnection(int fd);
  void readLoop();
  // A new connection to the studio with the hello sent, or -1 after every attempt failed.
  int connectWithHello() const;
  // The guest end, pushed out before the studio spoke: connects again; false when it cannot.
  bool reconnect();
  void endConnection();
  void flushLocked();
  bool writeFrameLocked(std::span<const uint8_t> payload);
  bool queueLocked(std::span<const uint8_t> payload);
  void log(const std::string& line) const;

  BridgeSocketOptions options_;
  // Guards the two descriptors against the worker closing one while `close` shuts it down.
  std::mutex fdMutex_;
  int listenFd_ = -1;
  int connectionFd_ = -1;
  std::atomic<bool> connected_{false};
  std::atomic<bool> ended_{false};
  std::atomic<bool> stopping_{false};
  // The guest end only: where it connects, and whether the studio has sent anything yet.
  std::optional<uint16_t> studioPort_;
  BridgeConnectAttempts attempts_;
  std::atomic<bool> heardFromStudio_{false};
  // Guards the queue and every write, so frames never interleave.
  std::mutex writeMutex_;
  std::deque<BridgePayload> pending_;
  size_t pendingBytes_ = 0;
  bool overflowLogged_ = false;
  bool endLogged_ = false;
  std::thread worker_;
};

}  // namespace tovik::guesthost
