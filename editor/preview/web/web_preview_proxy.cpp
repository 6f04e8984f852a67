#include "editor/preview/web/web_preview_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <memory>

#include "base/async/exception_text.h"
#include "base/http/curl_http_client.h"
#include "base/http/http_streamed_response.h"
#include "base/net/http_server_request.h"
#include "base/text/ascii.h"
#include "editor/preview/web/public_address.h"

namespace tovik::editor {

namespace {

int proxyHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> decodeUriComponent(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = proxyHexValue(text[i + 1]);
    const int low = proxyHexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

namespace {

// An absolute http or https address with a host; none otherwise.
std::optional<std::string> proxyTarget(const std::string& path) {
  std::optional<std::string> decoded =
      decodeUriComponent(std::string_view(path).substr(std::strlen(kWebPreviewProxyPrefix)));
  if (!decoded) return std::nullopt;
  const std::string lower = base::asciiLowercase(decoded->substr(0, 8));
  std::size_t hostStart = 0;
  if (lower.rfind("http://", 0) == 0)
    hostStart = 7;
  else if (lower.rfind("https://", 0) == 0)
    hostStart = 8;
  else
    return std::nullopt;
  const std::size_t hostEnd = decoded->find_first_of("/?#", hostStart);
  const std::string authority =
      decoded->substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
  if (authority.empty() || authority.find_first_of(" \t\r\n\\") != std::string::npos) return std::nullopt;
  for (char c : *decoded)
    if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return std::nullopt;
  return decoded;
}

bool isForwardedHeader(const std::string& name) {
  // Hop-by-hop and length headers belong to each connection; the page's cookies for the studio's
  // server and its origin never leave the machine.
  static const char* const kDropped[] = {"host", "origin", "referer", "connection", "cookie",
                                         "content-length", "transfer-encoding", "keep-alive", "upgrade",
                                         "proxy-connection", "te", "trailer",
                                         // The body goes back as it came, so it must come unencoded.
                                         "accept-encoding"};
  for (const char* dropped : kDropped)
    if (name == dropped) return false;
  return true;
}

std::uint16_t portOf(const sockaddr& address) {
  if (address.sa_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.sa_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return 0;
}

bool isLoopbackV4(std::uint32_t hostOrder) { return hostOrder >> 24 == 127; }

// The tests' own upstream: a loopback address at the admitted port.
bool isAdmittedLoopback(const sockaddr& address, std::optional<std::uint16_t> admittedPort) {
  if (!admittedPort || portOf(address) != *admittedPort) return false;
  if (address.sa_family == AF_INET)
    return isLoopbackV4(ntohl(reinterpret_cast<const sockaddr_in&>(address).sin_addr.s_addr));
  if (address.sa_family != AF_INET6) return false;
  const in6_addr& six = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
  if (IN6_IS_ADDR_LOOPBACK(&six)) return true;
  if (!IN6_IS_ADDR_V4MAPPED(&six)) return false;
  std::uint32_t v4;
  std::memcpy(&v4, six.s6_addr + 12, 4);
  return isLoopbackV4(ntohl(v4));
}

// While the page takes the answer more slowly than it comes, at most this much of it waits here.
constexpr std::size_t kHeldAnswerBytes = 1024 * 1024;

base::Future<void> writtenOut(std::shared_ptr<base::HttpResponseStream> out) {
  auto written = std::make_shared<base::Promise<void>>();
  out->whenWritten([written] {
    if (!written->isCompleted()) written->setValue();
  });
  co_await written->future();
}

// The upstream body goes on to the page as it comes. A page that leaves drops the upstream; an
// upstream that breaks (or runs out of time) breaks the page's answer rather than ending it.
base::Future<void> relayBody(std::shared_ptr<base::CurlHttpClient> client,
                             std::shared_ptr<base::HttpBodyReader> body,
                             std::shared_ptr<base::HttpResponseStream> out) {
  out->onClosed([body] { body->cancel(); });
  try {
    for (;;) {
      base::Future<std::optional<std::string>> reading = body->next();
      std::optional<std::string> chunk = co_await reading;
      if (!chunk) break;
      if (!out->write(std::move(*chunk))) co_return;
      if (out->queuedBytes() > kHeldAnswerBytes) {
        body->pause();
        co_await writtenOut(out);
        body->resume();
      }
    }
  } catch (...) {
    out->abandon();
    co_return;
  }
  out->close();
  client.reset();
}

}  // namespace

base::Future<base::HttpServerResponse> forwardWebPreviewRequest(base::HttpServerRequest request,
                                                                WebPreviewProxyPolicy policy) {
  const std::optional<std::string> target = proxyTarget(request.path);
  if (!target) co_return base::HttpServerResponse{400, "text/plain; charset=utf-8", "", nullptr};

  auto refused = std::make_shared<bool>(false);
  base::CurlHttpClient::Options options;
  // Judged on each address curl is about to connect to, after its own resolution and on every
  // redirect, so a name that resolves anew (or to several addresses) cannot slip past the check.
  options.admitsAddress = [refused, admitted = policy.admittedLoopbackPort](const sockaddr& address) {
    if (isPublicAddress(address) || isAdmittedLoopback(address, admitted)) return true;
    *refused = true;
    return false;
  };
  // One client per exchange: it ends with it.
  auto client = std::make_shared<base::CurlHttpClient>(options);
  base::HttpRequest outbound;
  const std::string method = request.method;
  outbound.method = method;
  outbound.url = *target;
  for (const auto& [name, value] : request.headers)
    if (isForwardedHeader(name)) outbound.headers.emplace_back(name, value);
  if (!request.body.empty()) outbound.body = std::move(request.body);
  // The whole exchange, the streamed body included.
  outbound.totalTimeout = policy.timeout;

  std::string error;
  try {
    base::Future<base::HttpStreamedResponse> sending = client->sendStreamed(std::move(outbound));
    base::HttpStreamedResponse upstream = co_await sending;
    base::HttpServerResponse answer;
    answer.status = upstream.statusCode;
    answer.contentType = upstream.contentType.empty() ? "application/octet-stream" : upstream.contentType;
    if (method == "HEAD" || answer.status == 204 || answer.status == 304) {
      upstream.body->cancel();
      co_return answer;
    }
    answer.stream = [client, body = upstream.body](std::shared_ptr<base::HttpResponseStream> out) {
      (void)relayBody(client, body, std::move(out));
    };
    co_return answer;
  } catch (...) {
    error = base::exceptionText(std::current_exception());
  }
  if (*refused)
    co_return base::HttpServerResponse{403, "text/plain; charset=utf-8", "proxy: not a public address",
                                       nullptr};
  co_return base::HttpServerResponse{502, "text/plain; charset=utf-8", "proxy: " + error, nullptr};
}

}  // namespace tovik::editor
