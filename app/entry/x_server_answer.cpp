/*
 * Asks a local X server whether it takes a new client by going through the start of a connection.
 * A display name is reduced to its number, the number gives the socket to connect to, and a setup
 * request with the user's cookie is sent there; the first eight bytes of the answer then say how
 * much text follows. Nothing is kept between calls, and the connection is closed when the question
 * is answered. An empty result means either that the server accepted or that the name is not
 * local, so a caller that must tell these apart checks `isLocalXDisplay` first.
 */
#include "app/entry/x_server_answer.h"

#include <X11/Xauth.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace tovik::app {
namespace {

// The X protocol's connection setup: version 11.0, little-endian, and the server's answer.
constexpr std::uint8_t kLittleEndian = 'l';
constexpr std::uint16_t kMajorVersion = 11;
// Limits each wait for more bytes in `readAll`, not the whole answer.
constexpr int kAnswerMilliseconds = 3000;
constexpr char kCookieName[] = "MIT-MAGIC-COOKIE-1";

// Owns the descriptor, so every return in `xServerRefusal` closes it; a copy would close the same
// number twice.
struct Fd {
  int value = -1;
  ~Fd() {
    if (value >= 0) ::close(value);
  }
};

struct AuthFree {
  void operator()(Xauth* auth) const { XauDisposeAuth(auth); }
};

// ":N", ":N.S" or "unix:N": the display number of a display of this machine.
std::optional<std::string> localDisplayNumber(const std::string& display) {
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string host = display.substr(0, colon);
  if (!host.empty() && host != "unix") return std::nullopt;
  // The screen is cut off: ":0.1" leaves "0.1" and then "0". Only digits pass, because the number
  // becomes part of a socket path.
  std::string number = display.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return number;
}

// The server's socket, as clients find it: the abstract name first, then the file.
int connectLocal(const std::string& number, std::string& failure) {
  const std::string path = "/tmp/.X11-unix/X" + number;
  for (const bool abstract : {true, false}) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) break;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name starts with a zero byte, which the zeroed address already holds, so the
    // path is copied one byte further in. The length must be exact, since an abstract name is not
    // ended by a terminator: "/tmp/.X11-unix/X0" has 17 characters, giving 18 bytes of name for
    // the abstract try and 17 for the file.
    const std::size_t offset = abstract ? 1 : 0;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) return fd;
    // Read before the close, which may change errno. The file's failure replaces the abstract
    // name's.
    failure = path + ": " + std::strerror(errno);
    ::close(fd);
  }
  return -1;
}

// Low byte first, as the byte order mark in the request announces.
void put16(std::vector<std::uint8_t>& out, std::size_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xff));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

// Pads to a multiple of four: 18 bytes get 2 zeros, 16 get none.
void putPadded(std::vector<std::uint8_t>& out, const char* data, std::size_t size) {
  out.insert(out.end(), data, data + size);
  out.resize(out.size() + (4 - size % 4) % 4, 0);
}

// The length fields hold the unpadded sizes, while the data itself is padded. With the 18-byte
// cookie name and a 16-byte cookie the request is 12 + 20 + 16 = 48 bytes. When no authority entry
// matches, both lengths are 0 and the server decides without one.
std::vector<std::uint8_t> setupRequest(const std::string& number) {
  // The last byte stays zero, so a truncated host name still ends.
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  char* names[] = {const_cast<char*>(kCookieName)};
  int lengths[] = {static_cast<int>(sizeof kCookieName - 1)};
  const std::unique_ptr<Xauth, AuthFree> auth(
      XauGetBestAuthByAddr(FamilyLocal, static_cast<unsigned short>(std::strlen(host)), host,
                           static_cast<unsigned short>(number.size()), number.c_str(), 1, names, lengths));
  std::vector<std::uint8_t> request = {kLittleEndian, 0};
  put16(request, kMajorVersion);
  put16(request, 0);
  put16(request, auth ? auth->name_length : 0);
  put16(request, auth ? auth->data_length : 0);
  put16(request, 0);
  if (auth) {
    putPadded(request, auth->name, auth->name_length);
    putPadded(request, auth->data, auth->data_length);
  }
  return request;
}

// A stream socket may deliver the answer in pieces. A timeout, an error or the end of the stream
// gives false; a size of 0 succeeds at once.
bool readAll(int fd, std::uint8_t* into, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, kAnswerMilliseconds) <= 0) return false;
    const ssize_t part = ::read(fd, into + got, size - got);
    if (part <= 0) return false;
    got += static_cast<std::size_t>(part);
  }
  return true;
}

}  // namespace

bool isLocalXDisplay(const std::string& display) { return localDisplayNumber(display).has_value(); }

std::optional<std::string> xServerRefusal(const std::string& display) {
  const std::optional<std::string> number = localDisplayNumber(display);
  if (!number) return std::nullopt;
  std::string failure;
  Fd fd{connectLocal(*number, failure)};
  if (fd.value < 0) return "cannot connect to " + failure;
  const std::vector<std::uint8_t> request = setupRequest(*number);
  // Without MSG_NOSIGNAL, a server that already hung up would end the process with SIGPIPE.
  if (::send(fd.value, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
    return std::string("the X server closed the connection: ") + std::strerror(errno);
  // Status (0 refused, 1 taken, 2 more authentication wanted), reason length, version, and the
  // length in 4-byte units of what follows: the reason, for a refusal.
  std::array<std::uint8_t, 8> head{};
  if (!readAll(fd.value, head.data(), head.size())) return "the X server gave no answer to a new client";
  if (head[0] == 1) return std::nullopt;
  // Bytes 6 and 7 count 4-byte units: 7 and 0 mean 28 bytes.
  const std::size_t following = static_cast<std::size_t>(head[6] | (head[7] << 8)) * 4;
  std::vector<std::uint8_t> rest(following);
  if (!readAll(fd.value, rest.data(), rest.size())) return "the X server refused a new client without a reason";
  // A refusal gives its text length in byte 1, capped here so it can't run past what was read.
  // Other answers have no such length, so all the bytes are taken and the loop below drops the
  // padding.
  const std::size_t reasonLength = head[0] == 0 ? std::min<std::size_t>(head[1], following) : following;
  std::string reason(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(reasonLength));
  while (!reason.empty() && (reason.back() == '\0' || reason.back() == '\n' || reason.back() == ' '))
    reason.pop_back();
  return reason.empty() ? "the X server refused a new client without a reason" : reason;
}

}  // namespace tovik::app
