#include "native/guesthost/bridge/bridge_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace tovik::guesthost {
namespace {

sockaddr_in bridgeLoopbackAddress(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// One connection attempt that waits at most `timeout`: a descriptor in blocking mode, or -1.
int bridgeConnectOnce(const sockaddr_in& address, std::chrono::milliseconds timeout) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    if (errno != EINPROGRESS) {
      ::close(fd);
      return -1;
    }
    pollfd watch{fd, POLLOUT, 0};
    int ready;
    do {
      ready = ::poll(&watch, 1, int(timeout.count()));
    } while (ready < 0 && errno == EINTR);
    int error = 0;
    socklen_t length = sizeof(error);
    if (ready != 1 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
      ::close(fd);
      return -1;
    }
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool bridgeWriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::send(fd, data, size, MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= size_t(written);
  }
  return true;
}

// A payload larger than one frame goes as several, each but the last saying more follow.
bool bridgeWriteFrame(int fd, std::span<const uint8_t> payload) {
  do {
    const std::span<const uint8_t> part = payload.first(std::min<size_t>(payload.size(), kBridgeMaxPayload));
    payload = payload.subspan(part.size());
    const BridgePayload header = bridgeFrameHeader(part.size(), !payload.empty());
    if (!bridgeWriteAll(fd, header.data(), header.size()) || !bridgeWriteAll(fd, part.data(), part.size()))
      return false;
  } while (!payload.empty());
  return true;
}

// Whole megabytes where there are any, so a small bound set for a test still reads right.
std::string bridgeSizeText(size_t bytes) {
  if (bytes >= (size_t(1) << 20)) return std::to_string(bytes >> 20) + " MB";
  return std::to_string(bytes) + " bytes";
}

// Compares without stopping at the first difference, so timing tells nothing of the token.
bool bridgeSameBytes(const BridgePayload& a, const BridgePayload& b) {
  if (a.size() != b.size()) return false;
  uint8_t difference = 0;
  for (size_t i = 0; i < a.size(); ++i) difference |= uint8_t(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

BridgeSocket::BridgeSocket(BridgeSocketOptions options) : options_(std::move(options)) {}

BridgeSocket::~BridgeSocket() { close(); }

std::optional<BridgeSocket::Listening> BridgeSocket::listen(BridgeSocketOptions options) {
  std::unique_ptr<BridgeSocket> socket(new BridgeSocket(std::move(options)));
  // Non-blocking, so a connection that goes between poll and accept cannot stall the worker.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP);
  if (fd < 0) return std::nullopt;
  socket->listenFd_ = fd;
  sockaddr_in address = bridgeLoopbackAddress(0);
  socklen_t length = sizeof(address);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(fd, kBridgeListenBacklog) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return std::nullopt;
  }
  try {
    socket->worker_ = std::thread([raw = socket.get()] { raw->acceptAndRead(); });
  } catch (const std::system_error&) {
    return std::nullopt;
  }
  const uint16_t port = ntohs(address.sin_port);
  return Listening{std::move(socket), port};
}

int BridgeSocket::connectWithHello() const {
  const sockaddr_in address = bridgeLoopbackAddress(*studioPort_);
  for (int attempt = 0; attempt < attempts_.count && !stopping_; ++attempt) {
    // A refused or timed-out connect leaves the socket unusable, so each attempt takes a new one.
    const int fd = bridgeConnectOnce(address, attempts_.timeout);
    if (fd >= 0) {
      const int noDelay = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
      const BridgePayload& hello = options_.hello;
      if (hello.empty() || bridgeWriteFrame(fd, std::span<const uint8_t>(hello))) return fd;
      ::close(fd);
    }
    std::this_thread::sleep_for(attempts_.pause);
  }
  return -1;
}

bool BridgeSocket::reconnect() {
  {
    std::lock_guard writeLock(writeMutex_);
    connected_ = false;
  }
  {
    std::lock_guard lock(fdMutex_);
    if (connectionFd_ >= 0) ::close(connectionFd_);
    connectionFd_ = -1;
  }
  log("bridge: the studio closed the connection before taking it; connecting again");
  const int fd = connectWithHello();
  if (fd < 0) return false;
  {
    std::lock_guard lock(fdMutex_);
    connectionFd_ = fd;
  }
  std::lock_guard writeLock(writeMutex_);
  connected_ = true;
  flushLocked();
  return connected_;
}

std::unique_ptr<BridgeSocket> BridgeSocket::connect(uint16_t port, BridgeSocketOptions options,
                                                    BridgeConnectAttempts attempts) {
  std::unique_ptr<BridgeSocket> socket(new BridgeSocket(std::move(options)));
  socket->studioPort_ = port;
  socket->attempts_ = attempts;
  const int fd = socket->connectWithHello();
  if (fd >= 0) {
    socket->connectionFd_ = fd;
    socket->connected_ = true;
  }
  if (!socket->connected_) return nullptr;
  try {
    socket->worker_ = std::thread([raw = socket.get()] { raw->readLoop(); });
  } catch (const std::system_error&) {
    return nullptr;
  }
  return socket;
}

struct BridgeSocket::PendingHello {
  int fd = -1;
  BridgeFrameReader reader;
  std::chrono::steady_clock::time_point deadline;
};

void BridgeSocket::acceptAndRead() {
  std::deque<PendingHello> pending;
  const auto closeAllPending = [&pending] {
    for (const PendingHello& hello : pending) ::close(hello.fd);
    pending.clear();
  };
  while (!stopping_) {
    int listenFd;
    {
      std::lock_guard lock(fdMutex_);
      listenFd = listenFd_;
    }
    std::vector<pollfd> watches{{listenFd, POLLIN, 0}};
    for (const PendingHello& hello : pending) watches.push_back({hello.fd, POLLIN, 0});
    // Short slices, so that closing the socket and hello deadlines are not held up.
    const int ready = ::poll(watches.data(), watches.size(), 50);
    if (ready < 0 && errno != EINTR) break;
    if (stopping_) break;
    if (options_.peerGone && options_.peerGone()) {
      closeAllPending();
      if (options_.onEnded) options_.onEnded();
      return;
    }
    const auto now = std::chrono::steady_clock::now();
    // From the back, so erasing leaves the indices of the connections still to look at alone.
    for (size_t i = pending.size(); i-- > 0;) {
      PendingHello& hello = pending[i];
      HelloCheck check = HelloCheck::waiting;
      if (watches[i + 1].revents != 0) check = readHello(hello);
      if (check == HelloCheck::waiting && now >= hello.deadline) check = HelloCheck::refused;
      if (check == HelloCheck::waiting) continue;
      const int fd = hello.fd;
      pending.erase(pending.begin() + long(i));
      if (check == HelloCheck::accepted) {
        closeAllPending();
        acceptConnection(fd);
        return;
      }
      log("bridge: refused a connection that did not present the guest's token");
      ::close(fd);
    }
    if ((watches[0].revents & POLLIN) == 0) continue;
    const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // Out of descriptors for now: the connection waits in the queue until some are free.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continue;
      }
      break;
    }
    if (options_.hello.empty()) {
      closeAllPending();
      acceptConnection(fd);
      return;
    }
    if (pending.size() >= kBridgeMaxPendingHellos) {
      log("bridge: refused a connection that did not present the guest's token");
      ::close(pending.front().fd);
      pending.pop_front();
    }
    // Nothing longer than the hello can be the hello, so nothing more is ever held for it.
    pending.push_back(
        {fd, BridgeFrameReader(uint32_t(options_.hello.size()), options_.hello.size()), now + options_.helloTimeout});
  }
  closeAllPending();
}

BridgeSocket::HelloCheck BridgeSocket::readHello(PendingHello& pending) const {
  while (true) {
    std::span<uint8_t> space = pending.reader.space();
    const ssize_t got = ::recv(pending.fd, space.data(), space.size(), MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return HelloCheck::waiting;
    if (got <= 0) return HelloCheck::refused;
    switch (pending.reader.commit(size_t(got))) {
      case BridgeFrameReader::Status::badLength:
        return HelloCheck::refused;
      case BridgeFrameReader::Status::payloadReady:
        return bridgeSameBytes(pending.reader.takePayload(), options_.hello) ? HelloCheck::accepted
                                                                             : HelloCheck::refused;
      case BridgeFrameReader::Status::needMore:
        break;
    }
  }
}

void BridgeSocket::acceptConnection(int fd) {
  const int noDelay = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
  {
    // One guest per socket: later connection attempts to the port are refused.
    std::lock_guard lock(fdMutex_);
    ::close(listenFd_);
    listenFd_ = -1;
    connectionFd_ = fd;
  }
  {
    std::lock_guard lock(writeMutex_);
    connected_ = true;
    flushLocked();
  }
  readLoop();
}

void BridgeSocket::readLoop() {
  int fd;
  {
    std::lock_guard lock(fdMutex_);
    fd = connectionFd_;
  }
  const auto newReader = [this] { return BridgeFrameReader(kBridgeMaxPayload, options_.maxMessage); };
  BridgeFrameReader reader = newReader();
  while (!stopping_) {
    std::span<uint8_t> space = reader.space();
    const ssize_t got = ::recv(fd, space.data(), space.size(), 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 && studioPort_ && !heardFromStudio_ && !stopping_ && reconnect()) {
      std::lock_guard lock(fdMutex_);
      fd = connectionFd_;
      reader = newReader();
      continue;
    }
    if (got <= 0) break;
    heardFromStudio_ = true;
    const BridgeFrameReader::Status status = reader.commit(size_t(got));
    if (status == BridgeFrameReader::Status::badLength) {
      log("bridge: the peer announced a frame of a size that is not allowed; closing the connection");
      break;
    }
    if (status == BridgeFrameReader::Status::payloadReady) {
      BridgePayload payload = reader.takePayload();
      if (options_.onFrame) options_.onFrame(std::move(payload));
    }
  }
  endConnection();
  if (!stopping_ && options_.onEnded) options_.onEnded();
}

void BridgeSocket::endConnection() {
  {
    std::lock_guard lock(fdMutex_);
    if (connectionFd_ >= 0) ::shutdown(connectionFd_, SHUT_RDWR);
  }
  connected_ = false;
  ended_ = true;
}

std::optional<std::string> BridgeSocket::refusalOf(size_t payloadSize) const {
  const size_t most = std::min(options_.maxMessage, kBridgeMaxMessage);
  if (payloadSize == 0) return "bridge: an empty message is not sent";
  if (payloadSize <= most) return std::nullopt;
  return "bridge: a message of " + bridgeSizeText(payloadSize) + " is larger than the " + bridgeSizeText(most) +
         " the bridge carries; it was not sent";
}

bool BridgeSocket::send(std::span<const uint8_t> payload) {
  if (payload.empty()) return false;
  if (const std::optional<std::string> refused = refusalOf(payload.size())) {
    log(*refused);
    return false;
  }
  std::lock_guard lock(writeMutex_);
  if (ended_ || stopping_) {
    if (!endLogged_) {
      endLogged_ = true;
      log("bridge: the connection has ended; messages to the other end are dropped");
    }
    return false;
  }
  if (!connected_) return queueLocked(payload);
  flushLocked();
  return connected_ && writeFrameLocked(payload);
}

bool BridgeSocket::queueLocked(std::span<const uint8_t> payload) {
  if (pending_.size() >= options_.maxQueuedPayloads || pendingBytes_ + payload.size() > options_.maxQueuedBytes) {
    if (!overflowLogged_) {
      overflowLogged_ = true;
      log("bridge: too many messages wait for the guest to connect; dropping the newest");
    }
    return false;
  }
  pending_.emplace_back(payload.begin(), payload.end());
  pendingBytes_ += payload.size();
  return true;
}

void BridgeSocket::flushLocked() {
  std::deque<BridgePayload> queued = std::exchange(pending_, {});
  pendingBytes_ = 0;
  while (!queued.empty() && connected_) {
    const BridgePayload payload = std::move(queued.front());
    queued.pop_front();
    if (!writeFrameLocked(std::span<const uint8_t>(payload))) break;
  }
  // What a connection the studio pushed out did not take waits for the next one (guest end only).
  if (studioPort_ && !heardFromStudio_)
    for (const BridgePayload& payload : queued) queueLocked(std::span<const uint8_t>(payload));
}

bool BridgeSocket::writeFrameLocked(std::span<const uint8_t> payload) {
  if (bridgeWriteFrame(connectionFd_, payload)) return true;
  if (studioPort_ && !heardFromStudio_) {
    // Pushed out before it was taken: kept for the connection the reader makes again.
    connected_ = false;
    return queueLocked(payload);
  }
  log("bridge: writing to the connection failed; it has ended");
  connected_ = false;
  ended_ = true;
  return false;
}

void BridgeSocket::close() {
  stopping_ = true;
  {
    std::lock_guard lock(fdMutex_);
    // Shutting down, not closing, wakes a blocked accept or recv; the descriptors are closed
    // after the worker has let go of them.
    if (connectionFd_ >= 0) ::shutdown(connectionFd_, SHUT_RDWR);
    if (listenFd_ >= 0) ::shutdown(listenFd_, SHUT_RDWR);
  }
  connected_ = false;
  if (worker_.joinable()) worker_.join();
  std::lock_guard lock(fdMutex_);
  if (connectionFd_ >= 0) ::close(connectionFd_);
  if (listenFd_ >= 0) ::close(listenFd_);
  connectionFd_ = listenFd_ = -1;
  std::lock_guard writeLock(writeMutex_);
  pending_.clear();
}

void BridgeSocket::log(const std::string& line) const {
  if (options_.log) options_.log(line);
}

}  // namespace tovik::guesthost
