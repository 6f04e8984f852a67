/*
 * Runs real BridgeSocket ends over loopback TCP and checks who is accepted, what arrives and when
 * an end gives up. The studio end listens, the guest end connects, and the guest's hello must
 * match the one the studio was given; raw descriptors stand in for a peer that breaks the
 * protocol. Inbox and LogLines gather what the sockets report from their own threads, so tests
 * wait on a count or poll a state instead of assuming timing. They are declared before the sockets
 * that hold their callbacks, and so outlive them.
 */
#include "native/guesthost/bridge/bridge_socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "native/guesthost/bridge/bridge_message.h"

namespace tovik::guesthost {
namespace bridge_socket_test {

using namespace std::chrono_literals;

// Collects payloads from the worker thread and lets the test wait for them.
class Inbox {
 public:
  // The callback keeps a pointer to this inbox, so the inbox must stay in place until the socket
  // using it is gone.
  BridgeFrameCallback callback() {
    return [this](BridgePayload payload) {
      std::lock_guard lock(mutex_);
      payloads_.push_back(std::move(payload));
      changed_.notify_all();
    };
  }
  // Returns a copy of everything received so far, not just the new payloads, and returns it on a
  // time-out as well. Callers therefore check the size, and a short limit serves to show that
  // nothing came.
  std::vector<BridgePayload> waitFor(size_t count, std::chrono::milliseconds limit = 5s) {
    std::unique_lock lock(mutex_);
    // The condition is tested before sleeping, so payloads that arrived earlier count.
    changed_.wait_for(lock, limit, [&] { return payloads_.size() >= count; });
    return payloads_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<BridgePayload> payloads_;
};

class LogLines {
 public:
  BridgeLog callback() {
    return [this](const std::string& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    };
  }
  // Looks at the lines logged up to now and does not wait; a test must first see an effect that
  // follows the line.
  bool contains(const std::string& part) {
    std::lock_guard lock(mutex_);
    for (const std::string& line : lines_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

BridgePayload bytesOf(const std::string& text) { return BridgePayload(text.begin(), text.end()); }

// Opens a plain TCP connection that sends no hello by itself. Returns -1 when the port refuses it;
// otherwise the caller owns the descriptor and closes it.
int rawConnect(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void rawWrite(int fd, const BridgePayload& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // peer into an error result instead of a signal that ends the test program.
    const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    ASSERT_GT(n, 0);
    done += size_t(n);
  }
}

BridgePayload framed(const BridgePayload& payload) {
  BridgePayload out = bridgeFrameHeader(payload.size());
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// True when the peer closed the connection (read returns end of file) within the limit.
bool closedByPeer(int fd, std::chrono::milliseconds limit = 5s) {
  // A limit of 1500 ms becomes 1 second and 500000 microseconds.
  timeval timeout{long(limit.count() / 1000), long(limit.count() % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  char byte;
  // Only end of file counts: a byte received, a time-out and a reset each give false.
  return ::recv(fd, &byte, 1, 0) == 0;
}

BridgeSocketOptions studioOptions(Inbox& inbox, const std::string& token, LogLines* log = nullptr) {
  BridgeSocketOptions options;
  options.onFrame = inbox.callback();
  options.hello = bridgeHello(token);
  if (log) options.log = log->callback();
  return options;
}

TEST(BridgeSocket, CommandsSentBeforeTheGuestConnectsArriveFirstAndInOrder) {
  Inbox studioInbox, guestInbox;
  auto listening = BridgeSocket::listen(studioOptions(studioInbox, "secret"));
  ASSERT_TRUE(listening);
  // No guest exists yet, so these two have to wait in the studio's queue until the hello has been
  // checked.
  listening->socket->send(bytesOf("one"));
  listening->socket->send(bytesOf("two"));
  BridgeSocketOptions guestOptions;
  guestOptions.onFrame = guestInbox.callback();
  guestOptions.hello = bridgeHello("secret");
  auto guest = BridgeSocket::connect(listening->port, guestOptions);
  ASSERT_TRUE(guest);
  listening->socket->send(bytesOf("three"));
  const auto received = guestInbox.waitFor(3);
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0], bytesOf("one"));
  EXPECT_EQ(received[1], bytesOf("two"));
  EXPECT_EQ(received[2], bytesOf("three"));

  guest->send(bytesOf("ready"));
  guest->send(bytesOf("warning"));
  const auto events = studioInbox.waitFor(2);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], bytesOf("ready"));
  EXPECT_EQ(events[1], bytesOf("warning"));
}

TEST(BridgeSocket, AWrongTokenIsClosedAndTheRealGuestIsStillAccepted) {
  Inbox studioInbox, guestInbox;
  LogLines log;
  auto listening = BridgeSocket::listen(studioOptions(studioInbox, "secret", &log));
  ASSERT_TRUE(listening);

  const int impostor = rawConnect(listening->port);
  ASSERT_GE(impostor, 0);
  // The frame itself is well formed, so the token is the one thing wrong with it.
  rawWrite(impostor, framed(bridgeHello("guess")));
  EXPECT_TRUE(closedByPeer(impostor));
  ::close(impostor);
  // The log is read at once, so the line has to be written before the connection is closed.
  EXPECT_TRUE(log.contains("token"));

  BridgeSocketOptions guestOptions;
  guestOptions.onFrame = guestInbox.callback();
  guestOptions.hello = bridgeHello("secret");
  auto guest = BridgeSocket::connect(listening->port, guestOptions);
  ASSERT_TRUE(guest);
  guest->send(bytesOf("ready"));
  EXPECT_EQ(studioInbox.waitFor(1).size(), 1u);
  EXPECT_TRUE(listening->socket->isConnected());
}

TEST(BridgeSocket, ASilentConnectionIsClosedAfterTheHelloTimeout) {
  Inbox inbox;
  BridgeSocketOptions options = studioOptions(inbox, "secret");
  options.helloTimeout = 200ms;
  auto listening = BridgeSocket::listen(options);
  ASSERT_TRUE(listening);
  const int silent = rawConnect(listening->port);
  ASSERT_GE(silent, 0);
  EXPECT_TRUE(closedByPeer(silent, 3s));
  ::close(silent);
  EXPECT_FALSE(listening->socket->isConnected());
}

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM").
long statusKib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The match must start at the line's first character. For a line such as VmRSS: 5120 kB, stol
  // skips the blanks and stops at the unit, giving 5120; a field not found gives -1.
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

TEST(BridgeSocket, AStrangerAnnouncingAHugeFrameIsClosedWithoutItsMemoryBeingTaken) {
  Inbox inbox;
  BridgeSocketOptions options = studioOptions(inbox, "secret");
  // Much longer than the 5 seconds closedByPeer waits, so a close seen there comes from the
  // announced length and not from the time-out.
  options.helloTimeout = 60s;
  auto listening = BridgeSocket::listen(options);
  ASSERT_TRUE(listening);
  // Resets the peak, so the peak below is what the stranger cost.
  std::ofstream("/proc/self/clear_refs") << "5";
  // Taken after listen, so the listener's own memory is not charged to the stranger.
  const long before = statusKib("VmRSS");
  const int stranger = rawConnect(listening->port);
  ASSERT_GE(stranger, 0);
  rawWrite(stranger, bridgeFrameHeader(kBridgeMaxPayload));
  EXPECT_TRUE(closedByPeer(stranger)) << "long before the hello time-out";
  ::close(stranger);
  EXPECT_LT(statusKib("VmHWM") - before, 1024) << "KiB taken for a stranger's announcement";
}

TEST(BridgeSocket, StrangersWaitingForTheirHelloDoNotKeepTheGuestOut) {
  Inbox studioInbox;
  BridgeSocketOptions options = studioOptions(studioInbox, "secret");
  options.helloTimeout = 60s;
  auto listening = BridgeSocket::listen(options);
  ASSERT_TRUE(listening);
  // More silent strangers than may wait at once, and one that sent half a hello.
  std::vector<int> strangers;
  for (size_t i = 0; i < kBridgeMaxPendingHellos + 4; ++i) strangers.push_back(rawConnect(listening->port));
  const BridgePayload hello = framed(bridgeHello("secret"));
  // Six bytes are the 4-byte header and two of the payload, which leaves the reader waiting in the
  // middle of the hello.
  rawWrite(strangers.back(), BridgePayload(hello.begin(), hello.begin() + 6));
  for (int fd : strangers) ASSERT_GE(fd, 0);

  BridgeSocketOptions guestOptions;
  guestOptions.hello = bridgeHello("secret");
  auto guest = BridgeSocket::connect(listening->port, guestOptions);
  ASSERT_TRUE(guest);
  // connect can succeed before the studio has looked at the hello, so the arrival of this payload
  // is what proves the guest was taken.
  guest->send(bytesOf("ready"));
  EXPECT_EQ(studioInbox.waitFor(1, 10s).size(), 1u) << "the guest is taken while strangers still wait";
  EXPECT_TRUE(listening->socket->isConnected());
  for (int fd : strangers) {
    EXPECT_TRUE(closedByPeer(fd)) << "every stranger goes once the guest is in";
    ::close(fd);
  }
}

TEST(BridgeSocket, NoSecondConnectionIsTakenOnceTheGuestIsAccepted) {
  Inbox studioInbox, guestInbox;
  auto listening = BridgeSocket::listen(studioOptions(studioInbox, "t"));
  ASSERT_TRUE(listening);
  BridgeSocketOptions guestOptions;
  guestOptions.hello = bridgeHello("t");
  auto guest = BridgeSocket::connect(listening->port, guestOptions);
  ASSERT_TRUE(guest);
  guest->send(bytesOf("x"));
  ASSERT_EQ(studioInbox.waitFor(1).size(), 1u);
  // The payload above shows the guest was accepted; from then on the port itself refuses
  // connections.
  EXPECT_EQ(rawConnect(listening->port), -1);
}

// Bad announcements end the connection; the studio end survives and stops sending.
TEST(BridgeSocket, BadLengthsEndTheConnection) {
  for (uint32_t length : {0u, kBridgeMaxPayload + 1}) {
    Inbox inbox;
    LogLines log;
    auto listening = BridgeSocket::listen(studioOptions(inbox, "t", &log));
    ASSERT_TRUE(listening);
    const int peer = rawConnect(listening->port);
    ASSERT_GE(peer, 0);
    // A valid hello comes first, so the bad length meets an accepted guest's connection.
    rawWrite(peer, framed(bridgeHello("t")));
    BridgePayload bad = bridgeFrameHeader(length);
    rawWrite(peer, bad);
    EXPECT_TRUE(closedByPeer(peer)) << length;
    ::close(peer);
    // The peer may see the close before the state changes, so it is polled for up to a second.
    for (int i = 0; i < 100 && !listening->socket->hasEnded(); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(listening->socket->hasEnded());
    listening->socket->send(bytesOf("late"));
    EXPECT_TRUE(log.contains("has ended"));
    EXPECT_TRUE(inbox.waitFor(1, 50ms).empty());
  }
}

TEST(BridgeSocket, ThePayloadOfTheLargestSizeIsDelivered) {
  Inbox inbox;
  auto listening = BridgeSocket::listen(studioOptions(inbox, "t"));
  ASSERT_TRUE(listening);
  const int peer = rawConnect(listening->port);
  ASSERT_GE(peer, 0);
  rawWrite(peer, framed(bridgeHello("t")));
  BridgePayload big(kBridgeMaxPayload, 0x5a);
  // A last byte unlike the rest shows that the end of the payload arrived and not just its length.
  big.back() = 0x01;
  rawWrite(peer, framed(big));
  const auto received = inbox.waitFor(1, 20s);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].size(), size_t(kBridgeMaxPayload));
  EXPECT_EQ(received[0].back(), 0x01);
  ::close(peer);
}

// A long document's screen facts are larger than one frame: they travel in parts and arrive
// whole, in order with what follows them.
TEST(BridgeSocket, AMessageLargerThanOneFrameArrivesWhole) {
  Inbox studioInbox, guestInbox;
  auto listening = BridgeSocket::listen(studioOptions(studioInbox, "t"));
  ASSERT_TRUE(listening);
  BridgeSocketOptions guestOptions;
  guestOptions.onFrame = guestInbox.callback();
  guestOptions.hello = bridgeHello("t");
  auto guest = BridgeSocket::connect(listening->port, guestOptions);
  ASSERT_TRUE(guest);
  BridgePayload facts(size_t(kBridgeMaxPayload) + kBridgeMaxPayload / 16);
  // Marks each 4096-byte step with its number: offset 8192 holds 2, and after 255 the numbers
  // start again at 0.
  for (size_t i = 0; i < facts.size(); i += 4096) facts[i] = uint8_t(i >> 12);
  facts.back() = 0x7e;
  EXPECT_TRUE(guest->send(facts));
  EXPECT_TRUE(guest->send(bytesOf("after")));
  const auto received = studioInbox.waitFor(2, 60s);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_TRUE(received[0] == facts) << "the parts were joined into another payload";
  EXPECT_EQ(received[1], bytesOf("after"));
}

TEST(BridgeSocket, EmptyAndOverflowingSendsAreDropped) {
  Inbox studioInbox, guestInbox;
  LogLines log;
  BridgeSocketOptions options = studioOptions(studioInbox, "t", &log);
  options.maxQueuedPayloads = 2;
  auto listening = BridgeSocket::listen(options);
  ASSERT_TRUE(listening);
  // The empty payload must not take a place in the queue of two: a and b then fill it, and c is
  // the one dropped.
  listening->socket->send(BridgePayload{});
  listening->socket->send(bytesOf("a"));
  listening->socket->send(bytesOf("b"));
  listening->socket->send(bytesOf("c"));
  EXPECT_TRUE(log.contains("dropping"));
  BridgeSocketOptions guestOptions;
  guestOptions.onFrame = guestInbox.callback();
  guestOptions.hello = bridgeHello("t");
  auto guest = BridgeSocket::connect(listening->port, guestOptions);
  ASSERT_TRUE(guest);
  // Until the guest is taken the queue still holds a and b, and d would be dropped as c was.
  for (int i = 0; i < 200 && !listening->socket->isConnected(); ++i) std::this_thread::sleep_for(10ms);
  listening->socket->send(bytesOf("d"));
  const auto received = guestInbox.waitFor(3);
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0], bytesOf("a"));
  EXPECT_EQ(received[1], bytesOf("b"));
  EXPECT_EQ(received[2], bytesOf("d"));
}

// Each end holds the same bound: a message past it is refused before any byte of it is
// written, with the same words at either end, and what follows still arrives in step. A peer
// that sends past the reader's bound anyway is closed, not read halfway.
TEST(BridgeSocket, BothEndsRefuseAMessagePastTheirBoundAlikeAndStayInStep) {
  constexpr size_t kBound = 1000;
  Inbox studioInbox, guestInbox;
  LogLines studioLog, guestLog;
  BridgeSocketOptions options = studioOptions(studioInbox, "t", &studioLog);
  options.maxMessage = kBound;
  auto listening = BridgeSocket::listen(options);
  ASSERT_TRUE(listening);
  BridgeSocketOptions guestOptions;
  guestOptions.onFrame = guestInbox.callback();
  guestOptions.hello = bridgeHello("t");
  guestOptions.log = guestLog.callback();
  guestOptions.maxMessage = kBound;
  auto guest = BridgeSocket::connect(listening->port, guestOptions);
  ASSERT_TRUE(guest);
  for (int i = 0; i < 200 && !listening->socket->isConnected(); ++i) std::this_thread::sleep_for(10ms);
  const std::string said = "bridge: a message of 1001 bytes is larger than the 1000 bytes the bridge carries";
  struct End {
    BridgeSocket& socket;
    LogLines& log;
    Inbox& other;
  };
  for (const End& end : {End{*listening->socket, studioLog, guestInbox}, End{*guest, guestLog, studioInbox}}) {
    EXPECT_FALSE(end.socket.send(BridgePayload(kBound + 1, 0x11)));
    EXPECT_TRUE(end.log.contains(said));
    EXPECT_NE(end.socket.refusalOf(kBound + 1).value_or("").find(said), std::string::npos);
    // The bound is inclusive: 1000 bytes pass and 1001 do not.
    EXPECT_FALSE(end.socket.refusalOf(kBound));
    EXPECT_TRUE(end.socket.send(BridgePayload(kBound, 0x22)));
    EXPECT_TRUE(end.socket.send(bytesOf("after")));
    // Exactly two payloads, the first of them the full 1000 bytes, show that the refused message
    // put nothing on the wire.
    const auto received = end.other.waitFor(2);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], BridgePayload(kBound, 0x22));
    EXPECT_EQ(received[1], bytesOf("after"));
  }

  // A stranger to the bound: its message in two parts passes the studio's bound at the second.
  Inbox inbox;
  BridgeSocketOptions bounded = studioOptions(inbox, "u");
  bounded.maxMessage = kBound;
  auto strict = BridgeSocket::listen(bounded);
  ASSERT_TRUE(strict);
  const int peer = rawConnect(strict->port);
  ASSERT_GE(peer, 0);
  rawWrite(peer, framed(bridgeHello("u")));
  BridgePayload first = bridgeFrameHeader(600, true);
  first.resize(first.size() + 600, 0x33);
  rawWrite(peer, first);
  // 600 and 600 make 1200, past the bound of 1000. None of the second part's bytes are sent, so
  // the close must follow from its header alone.
  rawWrite(peer, bridgeFrameHeader(600));
  EXPECT_TRUE(closedByPeer(peer));
  ::close(peer);
  EXPECT_TRUE(inbox.waitFor(1, 50ms).empty());
}

// A socket bound to a loopback port and not listening yet: connects to it are refused.
struct BoundPort {
  // Port 0 in the address lets the system pick a free one, which getsockname then reads back. When
  // either call fails, port stays 0, and the users of this type check for that first.
  BoundPort() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port = ntohs(address.sin_port);
  }
  ~BoundPort() { ::close(fd); }
  // Member initialisers run before the constructor's body, so the descriptor is open when bind
  // uses it.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  uint16_t port = 0;
};

TEST(BridgeSocket, ConnectTriesAgainUntilTheStudioListensAndGivesUpWhenNobodyDoes) {
  BoundPort quiet;
  ASSERT_NE(quiet.port, 0);
  EXPECT_EQ(BridgeSocket::connect(quiet.port, BridgeSocketOptions{}, BridgeConnectAttempts{3, 1ms}), nullptr);

  BoundPort late;
  ASSERT_NE(late.port, 0);
  std::thread listener([&late] {
    std::this_thread::sleep_for(100ms);
    ::listen(late.fd, 1);
  });
  // Far more tries than the listener needs, so only a connect that never tries again fails.
  auto guest = BridgeSocket::connect(late.port, BridgeSocketOptions{}, BridgeConnectAttempts{2000, 10ms});
  // The thread refers to late, so it is joined before late goes out of scope.
  listener.join();
  // Nobody calls accept here: the system completes the connection from the listen queue, and
  // connect reports success before any hello is checked.
  EXPECT_NE(guest, nullptr);
}

// A listener that takes nobody: its queue, sized for none, is full with one connection, and the
// system drops every later attempt unanswered.
struct FullQueue {
  FullQueue() {
    if (port != 0 && ::listen(listening.fd, 0) == 0) first = rawConnect(port);
  }
  ~FullQueue() {
    if (first >= 0) ::close(first);
  }
  // Declared before port, which copies its number; members are initialised in this order.
  BoundPort listening;
  uint16_t port = listening.port;
  int first = -1;
};

TEST(BridgeSocket, ConnectGivesUpOnAQueueThatStaysFullAndGetsInOnceItHasRoom) {
  FullQueue full;
  ASSERT_GE(full.first, 0);
  // A connect without a time-out of its own waits out the system's retries, about two minutes,
  // so it runs on a thread of its own and the test waits for it a bounded time.
  auto answer = std::make_shared<std::promise<bool>>();
  std::future<bool> given = answer->get_future();
  // Detached, since joining a connect that hangs would hang the test. The thread owns a share of
  // the promise and a copy of the port, so both stay valid if the test returns first.
  std::thread([answer, port = full.port] {
    answer->set_value(
        BridgeSocket::connect(port, BridgeSocketOptions{}, BridgeConnectAttempts{3, 10ms, 100ms}) == nullptr);
  }).detach();
  ASSERT_EQ(given.wait_for(30s), std::future_status::ready) << "the connect waited on a full queue";
  EXPECT_TRUE(given.get()) << "nobody took it, yet it reports a connection";

  // Room is made while the guest keeps trying: a later attempt gets in.
  std::thread room([&full] {
    // The 200 tries can last far longer than these 300 ms, and accepting the first connection
    // frees the place a later try needs.
    std::this_thread::sleep_for(300ms);
    ::close(::accept(full.listening.fd, nullptr, nullptr));
  });
  auto guest =
      BridgeSocket::connect(full.port, BridgeSocketOptions{}, BridgeConnectAttempts{200, 10ms, 100ms});
  room.join();
  EXPECT_NE(guest, nullptr);
}

// Closing must not wait for a guest or a hello time-out: a close that waited would hold this
// test for the hour the options allow.
TEST(BridgeSocket, ClosingWhileWaitingForTheGuestOrAHelloEndsAtOnce) {
  BridgeSocketOptions options;
  options.helloTimeout = std::chrono::hours(1);
  auto waiting = BridgeSocket::listen(options);
  ASSERT_TRUE(waiting);
  waiting->socket->send(bytesOf("never delivered"));
  // Destroys the socket while its queue still holds a payload that nobody will fetch.
  waiting->socket.reset();
  EXPECT_EQ(rawConnect(waiting->port), -1) << "the port is closed with the socket";

  Inbox inbox;
  options = studioOptions(inbox, "t");
  options.helloTimeout = std::chrono::hours(1);
  auto listening = BridgeSocket::listen(options);
  ASSERT_TRUE(listening);
  const int silent = rawConnect(listening->port);
  ASSERT_GE(silent, 0);
  listening->socket.reset();
  // Ends the read after 30 seconds if the stranger was never let go; that time-out gives -1 with
  // another errno, and the check below fails.
  timeval limit{30, 0};
  ::setsockopt(silent, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
  char byte;
  const ssize_t got = ::recv(silent, &byte, 1, 0);
  // End of file can be seen when the studio had accepted the stranger, and a reset when the
  // connection was still in the listen queue.
  EXPECT_TRUE(got == 0 || (got < 0 && errno == ECONNRESET)) << "the silent stranger is let go";
  ::close(silent);
}

TEST(BridgeSocket, TheStudioReaderEndsWhenTheGuestGoes) {
  Inbox inbox;
  auto listening = BridgeSocket::listen(studioOptions(inbox, "t"));
  ASSERT_TRUE(listening);
  BridgeSocketOptions guestOptions;
  guestOptions.hello = bridgeHello("t");
  auto guest = BridgeSocket::connect(listening->port, guestOptions);
  ASSERT_TRUE(guest);
  // The guest must have been taken before it goes; otherwise the studio would keep waiting for
  // another.
  for (int i = 0; i < 100 && !listening->socket->isConnected(); ++i) std::this_thread::sleep_for(10ms);
  guest.reset();
  for (int i = 0; i < 200 && !listening->socket->hasEnded(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(listening->socket->hasEnded());
}

}  // namespace bridge_socket_test
}  // namespace tovik::guesthost

namespace tovik::guesthost {
namespace bridge_socket_test {

// The studio's end pushed the guest out before taking it (strangers crowding its port): the
// guest connects again, and what it sent meanwhile arrives on the connection that is taken.
TEST(BridgeSocket, AGuestPushedOutBeforeItWasTakenConnectsAgain) {
  // The test plays the studio with a bare listening socket, which lets it drop the guest at a
  // chosen moment.
  BoundPort studio;
  ASSERT_NE(studio.port, 0);
  ASSERT_EQ(::listen(studio.fd, 4), 0);
  const BridgePayload hello = framed(bridgeHello("secret"));
  // Gives back fewer bytes on end of file, an error or ten seconds of silence, so comparing the
  // result with the expected bytes also checks its length.
  const auto readExactly = [](int fd, size_t size) {
    BridgePayload bytes(size);
    size_t done = 0;
    timeval timeout{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    while (done < size) {
      const ssize_t n = ::recv(fd, bytes.data() + done, size - done, 0);
      if (n <= 0) break;
      done += size_t(n);
    }
    bytes.resize(done);
    return bytes;
  };
  BridgeSocketOptions guestOptions;
  guestOptions.hello = bridgeHello("secret");
  auto guest = BridgeSocket::connect(studio.port, guestOptions, BridgeConnectAttempts{40, 10ms, 250ms});
  ASSERT_TRUE(guest);
  const int first = ::accept(studio.fd, nullptr, nullptr);
  ASSERT_GE(first, 0);
  // The hello is read in full before closing, since closing with unread bytes would reset the
  // connection.
  EXPECT_EQ(readExactly(first, hello.size()), hello);
  ::close(first);
  guest->send(bytesOf("ready"));
  // accept would block for good if the guest stayed away, so poll bounds the wait to ten seconds.
  pollfd again{studio.fd, POLLIN, 0};
  ASSERT_EQ(::poll(&again, 1, 10000), 1) << "the guest never came back";
  const int second = ::accept(studio.fd, nullptr, nullptr);
  ASSERT_GE(second, 0);
  EXPECT_EQ(readExactly(second, hello.size()), hello);
  EXPECT_EQ(readExactly(second, framed(bytesOf("ready")).size()), framed(bytesOf("ready")));
  // Once the studio has spoken, a closed connection is the end.
  rawWrite(second, framed(bytesOf("hi")));
  ::close(second);
  pollfd third{studio.fd, POLLIN, 0};
  // The listening socket is still open, so a further attempt would show up here; 0 means a second
  // passed without one.
  EXPECT_EQ(::poll(&third, 1, 1000), 0) << "a guest the studio had taken connected again";
}

}  // namespace bridge_socket_test
}  // namespace tovik::guesthost
