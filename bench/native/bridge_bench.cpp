// How long the guest takes to be taken by the studio's bridge while strangers keep connecting to
// the same port without pause, against the same start with nobody else there.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "native/guesthost/bridge/bridge_message.h"
#include "native/guesthost/bridge/bridge_socket.h"

namespace {

using namespace std::chrono_literals;
using tovik::guesthost::BridgePayload;
using tovik::guesthost::BridgeSocket;
using tovik::guesthost::BridgeSocketOptions;

// Connects to whichever port the studio listens on now, sends a few bytes that are no hello and
// goes, over and over until told to stop.
void keepReconnecting(const std::atomic<uint16_t>& port, const std::atomic<bool>& stop) {
  const char junk[] = "\x00\x00\x00\x04ping";
  while (!stop) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port.load());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) continue;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
      (void)::send(fd, junk, sizeof(junk) - 1, MSG_NOSIGNAL);
    ::close(fd);
  }
}

class FirstFrame {
 public:
  void arrived() {
    std::lock_guard lock(mutex_);
    arrived_ = true;
    changed_.notify_all();
  }
  bool wait() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 60s, [this] { return arrived_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool arrived_ = false;
};

// One guest start: the studio end listens, the guest connects and its first frame arrives. The
// strangers run through the whole benchmark and move to each new port at once.
void BM_GuestJoinsWhileStrangersReconnect(benchmark::State& state) {
  const BridgePayload token = tovik::guesthost::bridgeHello("bench-token");
  std::atomic<uint16_t> port{1};
  std::atomic<bool> stop{false};
  std::vector<std::thread> strangers;
  for (int i = 0; i < int(state.range(0)); ++i)
    strangers.emplace_back(keepReconnecting, std::cref(port), std::cref(stop));
  int keptOut = 0;
  for (auto _ : state) {
    FirstFrame first;
    BridgeSocketOptions studio;
    studio.hello = token;
    studio.onFrame = [&first](BridgePayload) { first.arrived(); };
    auto listening = BridgeSocket::listen(studio);
    if (!listening) {
      state.SkipWithError("the bridge cannot listen");
      break;
    }
    port = listening->port;
    BridgeSocketOptions guestOptions;
    guestOptions.hello = token;
    auto guest = BridgeSocket::connect(listening->port, guestOptions);
    const uint8_t ready[] = {'r'};
    if (guest) guest->send(ready);
    if (!guest || !first.wait()) ++keptOut;
  }
  stop = true;
  for (std::thread& stranger : strangers) stranger.join();
  state.counters["kept_out"] = keptOut;
}
BENCHMARK(BM_GuestJoinsWhileStrangersReconnect)
    ->ArgName("strangers")
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// Guests start again and again while four strangers reconnect for at least 30 s.
BENCHMARK(BM_GuestJoinsWhileStrangersReconnect)
    ->ArgName("strangers")
    ->Arg(4)
    ->MinTime(30.0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
