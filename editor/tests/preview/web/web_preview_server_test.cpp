#include "editor/preview/web/web_preview_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/net/http_server.h"
#include "base/net/http_server_request.h"
#include "base/net/websocket_frame.h"
#include "base/tests/support/curl_peer.h"
#include "editor/preview/web/web_preview_access.h"
#include "editor/preview/web/web_preview_scripts.h"
#include "editor/preview/web/web_preview_tickets.h"

namespace tovik::editor {
namespace web_preview_server_test {

using curl_peer::CurlAnswer;
using curl_peer::runCurl;
namespace fs = std::filesystem;

template <class T>
T await(base::EventLoop& loop, base::Future<T> future) {
  bool done = false;
  (void)future.then([&](const auto&...) {
    done = true;
    loop.stop();
  });
  if (!done) loop.run();
  return future.get();
}

void awaitVoid(base::EventLoop& loop, base::Future<void> future) {
  bool done = false;
  (void)future.then([&] {
    done = true;
    loop.stop();
  });
  if (!done) loop.run();
}

// A copy of the fixture site, served on a running preview server.
struct Served {
  explicit Served(base::EventLoop& loop) : loop(loop) {
    fs::copy(fs::path(TOVIK_SOURCE_DIR) / "web/tests/data/site", folder.path(), fs::copy_options::recursive);
    server = std::make_shared<WebPreviewServer>();
    base = await(loop, server->start(folder.path(), std::string("web")));
    origin = "http://127.0.0.1:" + std::to_string(server->port());
  }
  ~Served() { awaitVoid(loop, server->dispose()); }

  CurlAnswer get(const std::string& target, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{"-H", "Cookie: " + cookie()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    arguments.push_back(origin + target);
    return runCurl(loop, arguments);
  }
  std::string file(const std::string& relative) const { return folder.file(relative); }

  base::EventLoop& loop;
  base::TempDir folder{"tovik-web-preview"};
  std::shared_ptr<WebPreviewServer> server;
  std::string base;
  std::string origin;
  // A value of its own for each request: each curl is a process of its own, and a value opens
  // the server for the one process that first presents it.
  std::string cookie() const { return server->cookieName() + "=" + server->openSession(); }
};

std::string headerValue(const std::string& headers, const std::string& name) {
  const std::size_t at = headers.find(name + ": ");
  if (at == std::string::npos) return {};
  const std::size_t start = at + name.size() + 2;
  return headers.substr(start, headers.find('\r', start) - start);
}

TEST(WebPreviewServer, EveryRouteWantsALoopbackHostNoForeignPageAndTheToken) {
  base::EventLoop loop;
  Served served(loop);
  EXPECT_EQ(served.base, "http://localhost:" + std::to_string(served.server->port()) + "/");
  EXPECT_EQ(served.server->pageUrl("/about"), served.server->pageUrl("about"));

  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int status;
  };
  const std::string port = std::to_string(served.server->port());
  const std::vector<Case> cases{
      {"no token", {served.origin + "/"}, 401},
      {"a wrong cookie", {"-H", "Cookie: " + served.server->cookieName() + "=00", served.origin + "/"}, 401},
      {"forged host",
       {"-H", "Cookie: " + served.cookie(), "-H", "Host: evil.example:" + port, served.origin + "/"},
       403},
      {"foreign origin",
       {"-H", "Cookie: " + served.cookie(), "-H", "Origin: http://localhost:1", served.origin + "/"},
       403},
      {"another site's page",
       {"-H", "Cookie: " + served.cookie(), "-H", "Sec-Fetch-Site: same-site", served.origin + "/"},
       403},
      {"the proxy without the token", {served.origin + "/__tovik_proxy/http%3A%2F%2Fexample.org%2F"}, 401},
      {"own origin",
       {"-H", "Cookie: " + served.cookie(), "-H", "Origin: http://localhost:" + port, served.origin + "/"},
       200},
      {"by name", {"-H", "Cookie: " + served.cookie(), served.base}, 200},
  };
  for (const Case& each : cases) EXPECT_EQ(runCurl(loop, each.arguments).status, each.status) << each.what;

  // A one-use address is traded once for the cookie and a redirect to the same address without
  // its ticket; the token itself in the query trades nothing.
  const std::string oneUse = served.server->oneUseAddress(served.origin + "/about?x=1");
  EXPECT_EQ(oneUse.find(served.server->token()), std::string::npos) << oneUse;
  const CurlAnswer traded = runCurl(loop, {oneUse});
  EXPECT_EQ(traded.status, 303);
  EXPECT_EQ(headerValue(traded.headers, "Location"), "/about?x=1");
  const std::string set = headerValue(traded.headers, "Set-Cookie");
  const std::string name = served.server->cookieName() + "=";
  ASSERT_EQ(set.rfind(name, 0), 0u) << set;
  EXPECT_EQ(set.substr(name.size() + 32), "; HttpOnly; SameSite=Strict; Path=/") << set;
  EXPECT_EQ(runCurl(loop, {oneUse}).status, 401) << "a ticket is good once";
  EXPECT_EQ(runCurl(loop, {served.origin + "/about?tovik_token=" + served.server->token()}).status, 401);
  EXPECT_EQ(runCurl(loop, {served.origin + "/about?tovik_ticket=" + served.server->token()}).status, 401);
  EXPECT_EQ(served.server->token().size(), 32u);
  // The cookie holds a value of its own, not the run's token: the token as the cookie opens nothing.
  EXPECT_EQ(served.cookie().find(served.server->token()), std::string::npos) << served.cookie();
  EXPECT_EQ(runCurl(loop, {"-H", "Cookie: " + served.server->cookieName() + "=" + served.server->token(),
                           served.base}).status,
            401);
}

// A cookie value caught on its way to another port (browsers send localhost cookies to every
// port) opens nothing for the process that caught it: each curl is a process of its own.
TEST(WebPreviewServer, ACookieValueOpensTheServerOnlyForTheProcessThatFirstPresentedIt) {
  base::EventLoop loop;
  Served served(loop);
  const std::string value = served.server->cookieName() + "=" + served.server->openSession();
  EXPECT_EQ(runCurl(loop, {"-H", "Cookie: " + value, served.origin + "/"}).status, 200);
  EXPECT_EQ(runCurl(loop, {"-H", "Cookie: " + value, served.origin + "/"}).status, 401) << "another process";
  const std::string host = "localhost:" + std::to_string(served.server->port());
  EXPECT_EQ(runCurl(loop, {"-H", "Cookie: " + value, "-H", "Origin: http://" + host, "-H", "Connection: Upgrade", "-H",
                           "Upgrade: websocket", "-H", "Sec-WebSocket-Version: 13", "-H",
                           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==", "http://" + host + "/_bridge"})
                .status,
            401)
      << "the bridge, to another process";
  // A ticket's value belongs to the process that traded it: that one follows the trade in.
  const std::string jar = served.folder.file("jar");
  const std::string oneUse = served.server->oneUseAddress(served.origin + "/about");
  EXPECT_EQ(runCurl(loop, {"-L", "-c", jar, "-b", jar, oneUse}).status, 200);
  EXPECT_EQ(runCurl(loop, {"-b", jar, served.origin + "/about"}).status, 401) << "the jar, replayed by another process";
}

TEST(WebPreviewServer, ARequestWithoutTheTokenIsRefusedBeforeItsBodyIsWaitedFor) {
  base::EventLoop loop;
  Served served(loop);
  // Sixteen mebibytes announced and none sent: the refusal comes at once, not after the body.
  for (const std::string path : {"/", "/__tovik_proxy/http%3A%2F%2Fexample.org%2F", "/_bridge"}) {
    const CurlAnswer answer =
        runCurl(loop, {"-X", "POST", "-H", "Content-Length: 16777216", served.origin + path});
    EXPECT_EQ(answer.status, path == "/_bridge" ? 403 : 401) << path;
  }
}

// Where a trade may lead: the path of this server, never an address a browser reads as another
// host's.
TEST(WebPreviewAccess, ATradeLeadsOnlyToAPathOfThisServer) {
  base::EventLoop loop;
  struct Case {
    std::string target;
    std::string location;
  };
  const std::vector<Case> cases{
      {"/about?x=1&T", "/about?x=1"},   {"/a%20b?T&y=%C3%A9", "/a%20b?y=%C3%A9"},
      {"/caf\xc3\xa9?T", "/caf%C3%A9"}, {"//evil.example/?T", "/"},
      {"/\\evil.example/?T", "/"},      {"/\\/evil.example?T", "/"},
      {"/\t/evil.example?T", "/"},      {"/.\\evil.example?T", "/"},
      {"/ok?T&next=\\evil", "/"},
  };
  for (const Case& each : cases) {
    WebPreviewTickets tickets;
    WebPreviewSessions sessions;
    const std::string ticket = tickets.issue();
    std::string target = each.target;
    target.replace(target.find('T'), 1, std::string(kWebPreviewTicketParameter) + "=" + ticket);
    const std::optional<base::HttpServerRequest> request =
        base::parseHttpRequestHead("GET " + target + " HTTP/1.1\r\nHost: localhost:8\r\n\r\n");
    ASSERT_TRUE(request) << each.target;
    const std::optional<base::HttpServerResponse> answer =
        webPreviewAccessAnswer(*request, WebPreviewAccessCheck{8, &sessions, false, &tickets});
    ASSERT_TRUE(answer) << each.target;
    EXPECT_EQ(answer->status, 303) << each.target;
    std::string location;
    for (const auto& [name, value] : answer->headers)
      if (name == "Location") location = value;
    EXPECT_EQ(location, each.location) << each.target;
  }
}

TEST(WebPreviewTickets, EachIsGoodOnceForAFewSecondsAndOnlyTheNewestAreKept) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  WebPreviewTickets tickets;
  const std::string first = tickets.issue();
  EXPECT_EQ(first.size(), 32u);
  EXPECT_FALSE(tickets.redeem(""));
  EXPECT_FALSE(tickets.redeem(first + "0"));
  EXPECT_TRUE(tickets.redeem(first));
  EXPECT_FALSE(tickets.redeem(first));
  std::vector<std::string> issued;
  for (std::size_t i = 0; i <= WebPreviewTickets::kMaxOutstanding; ++i) issued.push_back(tickets.issue());
  EXPECT_EQ(tickets.outstanding(), WebPreviewTickets::kMaxOutstanding);
  EXPECT_FALSE(tickets.redeem(issued.front())) << "the oldest was forgotten";
  EXPECT_TRUE(tickets.redeem(issued.back()));
  // A ticket that waited (in an opener's command line, say) past its lifetime is worth nothing.
  const std::string waited = tickets.issue();
  const std::string quick = tickets.issue();
  clock.advance(WebPreviewTickets::kLifetime - std::chrono::milliseconds(1));
  EXPECT_TRUE(tickets.redeem(quick));
  clock.advance(std::chrono::milliseconds(1));
  EXPECT_FALSE(tickets.redeem(waited));
}

TEST(WebPreviewServer, AssetsAreTaggedAndRevalidated) {
  base::EventLoop loop;
  Served served(loop);
  const std::string asset = "/data/images/favicon/icon-64.png";
  const CurlAnswer first = served.get(asset);
  ASSERT_EQ(first.status, 200);
  EXPECT_EQ(headerValue(first.headers, "Content-Type"), "image/png");
  EXPECT_EQ(headerValue(first.headers, "Cache-Control"), "no-cache");
  const std::string tag = headerValue(first.headers, "ETag");
  ASSERT_EQ(tag.size(), 66u);

  const CurlAnswer same = served.get(asset, {"-H", "If-None-Match: \"x\", " + tag});
  EXPECT_EQ(same.status, 304);
  EXPECT_EQ(same.body, "");
  EXPECT_EQ(served.get(asset, {"-H", "If-None-Match: W/" + tag}).status, 200) << "a weak tag never matches";

  // Touched without a change: hashed again, same tag.
  const std::string path = served.file(asset.substr(1));
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
  EXPECT_EQ(served.get(asset, {"-H", "If-None-Match: " + tag}).status, 304);

  const CurlAnswer json = served.get("/data/theme/light.json");
  EXPECT_EQ(headerValue(json.headers, "Content-Type"), "application/json; charset=utf-8");

  fs::remove(served.file(asset.substr(1)));
  EXPECT_EQ(served.get(asset, {"-H", "If-None-Match: " + tag}).status, 404);
  EXPECT_EQ(served.get("/data/nothing.png").status, 404);
  EXPECT_EQ(served.get("/data/../project.json", {"--path-as-is"}).status, 404);
}

TEST(WebPreviewServer, PagesCarryTheBridgeAndVirtualPagesStayOffDisk) {
  base::EventLoop loop;
  Served served(loop);
  const CurlAnswer home = served.get("/");
  ASSERT_EQ(home.status, 200) << home.body;
  EXPECT_EQ(headerValue(home.headers, "Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(home.body.find("data-tovik-src"), std::string::npos);
  EXPECT_NE(home.body.find("'/_bridge'"), std::string::npos);
  EXPECT_LT(home.body.find("window.__tovikErrors"), home.body.find("__tovik_proxy"));

  served.server->setVirtualPage("draft", "Text \"Only in memory\"\n");
  const CurlAnswer draft = served.get("/draft");
  EXPECT_EQ(draft.status, 200) << draft.body;
  EXPECT_NE(draft.body.find("Only in memory"), std::string::npos);
  EXPECT_FALSE(fs::exists(served.file("tovik/draft.tovik")));
  served.server->setVirtualPage("draft", std::nullopt);
  EXPECT_EQ(served.get("/draft").body.find("Only in memory"), std::string::npos);

  // Without a root icon the request is a page request.
  fs::remove_all(served.file("data/images/favicon"));
  fs::remove(served.file("tovik/404_notfound.tovik"));
  awaitVoid(loop, served.server->reload());
  const CurlAnswer icon = served.get("/favicon.ico");
  EXPECT_EQ(icon.status, 404);
  EXPECT_EQ(icon.body, "no such page: favicon.ico");
}

TEST(WebPreviewServer, AFailingPageAnswersTheFailurePageAndWarnsOnceForTheSameWarnings) {
  base::EventLoop loop;
  Served served(loop);
  int notified = 0;
  auto listening = served.server->warnings().addListener([&] { ++notified; });
  served.server->setOverrides({{served.file("data/strings/app_en.arb"), "{broken"}});
  const CurlAnswer failed = served.get("/");
  EXPECT_EQ(failed.status, 500);
  EXPECT_NE(failed.body.find("This page is unavailable"), std::string::npos);
  ASSERT_EQ(served.server->warnings().value().size(), 1u);
  EXPECT_EQ(served.server->warnings().value()[0].code, "web_render_failed");
  EXPECT_EQ(served.server->warnings().value()[0].message.rfind("the page was not built: ", 0), 0u);
  served.get("/");
  EXPECT_EQ(notified, 1);
  served.server->setOverrides({});
  EXPECT_EQ(served.get("/").status, 200);
  EXPECT_EQ(notified, 2);
}

TEST(WebPreviewServer, StopKeepsTheSettingsAndFreesThePort) {
  base::EventLoop loop;
  Served served(loop);
  served.server->setLocale("ru");
  served.server->setVirtualPage("draft", "Text \"kept\"\n");
  const std::string origin = served.origin;
  awaitVoid(loop, served.server->stop());
  EXPECT_FALSE(served.server->baseUrl());
  EXPECT_FALSE(served.server->hasSite());
  EXPECT_EQ(runCurl(loop, {origin + "/"}).status, 0);
  await(loop, served.server->start(served.folder.path(), std::string("web")));
  served.origin = "http://127.0.0.1:" + std::to_string(served.server->port());
  EXPECT_EQ(served.server->forcedLocale(), "ru");
  EXPECT_NE(served.get("/draft").body.find("kept"), std::string::npos);
}

// An upstream on loopback that records what reached it.
struct Upstream {
  explicit Upstream(base::EventLoop& loop)
      : server(loop, [this](base::HttpServerRequest request) {
          seen.push_back(request);
          base::HttpServerResponse response{200, "application/json", "{\"ok\":true}", nullptr};
          if (request.path == "/hop") {
            response.status = 302;
            response.headers = {{"Location", redirectTo}};
          }
          return base::makeReadyFuture(std::move(response));
        }) {
    server.setMaxBodyBytes(1024);
    server.listenOnLoopback(0);
  }
  base::HttpServer server;
  std::vector<base::HttpServerRequest> seen;
  std::string redirectTo;
};

std::string proxied(const std::string& target) {
  std::string encoded;
  for (unsigned char c : target) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
      encoded += static_cast<char>(c);
    else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      encoded += escape;
    }
  }
  return "/__tovik_proxy/" + encoded;
}

TEST(WebPreviewServer, TheProxyRelaysToTheWebButNeverToThisMachine) {
  base::EventLoop loop;
  Served served(loop);
  Upstream admitted(loop);
  Upstream other(loop);
  const std::string admittedPort = std::to_string(admitted.server.port());
  const std::string otherPort = std::to_string(other.server.port());
  served.server->setProxyPolicy({std::chrono::seconds(30), admitted.server.port()});

  const CurlAnswer relayed = served.get(proxied("http://127.0.0.1:" + admittedPort + "/api?q=1"),
                                        {"-X", "POST", "-d", "payload", "-H", "Origin: " + served.origin});
  EXPECT_EQ(relayed.status, 200) << relayed.body;
  EXPECT_EQ(relayed.body, "{\"ok\":true}");
  EXPECT_EQ(headerValue(relayed.headers, "Content-Type"), "application/json");
  ASSERT_EQ(admitted.seen.size(), 1u);
  EXPECT_EQ(admitted.seen[0].method, "POST");
  EXPECT_EQ(admitted.seen[0].target, "/api?q=1");
  EXPECT_EQ(admitted.seen[0].body, "payload");
  EXPECT_FALSE(admitted.seen[0].header("cookie")) << "the studio's cookie stays home";
  EXPECT_FALSE(admitted.seen[0].header("origin"));

  struct Case {
    std::string target;
    int status;
    std::string body;
  };
  admitted.redirectTo = "http://127.0.0.1:" + otherPort + "/";
  const std::string refused = "proxy: not a public address";
  const std::vector<Case> cases{
      {"ftp://example.org/file", 400, ""},
      {"not a uri", 400, ""},
      {"http://127.0.0.1:" + otherPort + "/", 403, refused},
      {"http://127.1:" + otherPort + "/", 403, refused},
      {"http://[::1]:" + otherPort + "/", 403, refused},
      {"http://localhost:" + otherPort + "/", 403, refused},
      {"http://0.0.0.0:" + otherPort + "/", 403, refused},
      {"http://[::ffff:127.0.0.1]:" + otherPort + "/", 403, refused},
      {"http://127.0.0.1:" + admittedPort + "/hop", 403, refused},
      // The machine's network and the cloud's metadata address, as a page would name them.
      {"http://169.254.169.254/latest/meta-data/", 403, refused},
      {"http://10.0.0.1/", 403, refused},
      {"http://192.168.1.1/", 403, refused},
      {"http://172.16.0.1/", 403, refused},
      {"http://100.64.0.1/", 403, refused},
      {"http://0.1.2.3/", 403, refused},
      {"http://224.0.0.1/", 403, refused},
      {"http://255.255.255.255/", 403, refused},
      {"http://[fd00::1]/", 403, refused},
      {"http://[fe80::1]/", 403, refused},
      {"http://[::ffff:10.0.0.1]/", 403, refused},
      {"http://[::ffff:169.254.169.254]/", 403, refused},
      {"http://[64:ff9b::a00:1]/", 403, refused},
      {"http://0xa9fea9fe/", 403, refused},
  };
  for (const Case& each : cases) {
    const CurlAnswer answer = served.get(proxied(each.target));
    EXPECT_EQ(answer.status, each.status) << each.target;
    EXPECT_EQ(answer.body, each.body) << each.target;
  }
  EXPECT_TRUE(other.seen.empty()) << "no refused target was reached";

  // A redirect from a public-looking answer into the network is judged on its own address too.
  admitted.redirectTo = "http://10.0.0.1/";
  const CurlAnswer hop = served.get(proxied("http://127.0.0.1:" + admittedPort + "/hop"));
  EXPECT_EQ(hop.status, 403);
  EXPECT_EQ(hop.body, refused);

  const std::uint16_t closedPort = admitted.server.port();
  admitted.server.close();
  served.server->setProxyPolicy({std::chrono::seconds(30), closedPort});
  const CurlAnswer closed = served.get(proxied("http://127.0.0.1:" + std::to_string(closedPort) + "/"));
  EXPECT_EQ(closed.status, 502);
  EXPECT_EQ(closed.body.rfind("proxy: ", 0), 0u) << closed.body;
}

// A reader of one proxied answer on a thread of its own, so that the loop serving both ends
// keeps running; every read gives up after 20 s rather than hang.
class RawReader {
 public:
  RawReader(std::uint16_t port, std::string request) {
    reader_ = std::thread([this, port, request = std::move(request)] { read(port, request); });
  }
  ~RawReader() {
    if (reader_.joinable()) reader_.join();
  }
  bool holds(const std::string& text) {
    std::lock_guard lock(mutex_);
    return received_.find(text) != std::string::npos;
  }
  bool ended() const { return ended_; }
  std::string received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  void read(std::uint16_t port, const std::string& request) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    timeval limit{20, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(socket, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
      char buffer[4096];
      for (ssize_t got; (got = ::recv(socket, buffer, sizeof buffer, 0)) > 0;) {
        std::lock_guard lock(mutex_);
        received_.append(buffer, std::size_t(got));
      }
    }
    ::close(socket);
    ended_ = true;
  }

  std::mutex mutex_;
  std::string received_;
  std::atomic<bool> ended_{false};
  std::thread reader_;
};

// Runs the loop until `done` holds; false after 20 s.
bool runLoopUntil(base::EventLoop& loop, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    loop.startTimer(std::chrono::milliseconds(5), [&loop] { loop.stop(); });
    loop.run();
  }
  return true;
}

TEST(WebPreviewServer, TheProxyPassesTheFirstPartOnBeforeTheSiteHasSentTheRest) {
  base::EventLoop loop;
  Served served(loop);
  std::shared_ptr<base::HttpResponseStream> upstreamOut;
  base::HttpServer upstream(loop, [&](base::HttpServerRequest) {
    base::HttpServerResponse response{200, "text/plain", "", nullptr};
    response.stream = [&](std::shared_ptr<base::HttpResponseStream> out) {
      out->write("first part;");
      upstreamOut = std::move(out);
    };
    return base::makeReadyFuture(std::move(response));
  });
  upstream.listenOnLoopback(0);
  served.server->setProxyPolicy({std::chrono::seconds(30), upstream.port()});

  const std::string host = "127.0.0.1:" + std::to_string(served.server->port());
  RawReader page(served.server->port(),
                 "GET " + proxied("http://127.0.0.1:" + std::to_string(upstream.port()) + "/slow") +
                     " HTTP/1.1\r\nHost: " + host + "\r\nCookie: " + served.cookie() + "\r\n\r\n");
  ASSERT_TRUE(runLoopUntil(loop, [&] { return page.holds("first part;") || page.ended(); }));
  ASSERT_FALSE(page.ended()) << page.received();
  ASSERT_TRUE(upstreamOut);
  upstreamOut->write("second part");
  upstreamOut->close();
  ASSERT_TRUE(runLoopUntil(loop, [&] { return page.ended(); }));
  const std::string received = page.received();
  EXPECT_EQ(received.rfind("HTTP/1.1 200", 0), 0u) << received;
  EXPECT_NE(received.find("second part"), std::string::npos) << received;
  EXPECT_NE(received.find("\r\n0\r\n\r\n"), std::string::npos) << "ended as a whole answer: " << received;
}


// The studio's own web view keeps its value however many browsers come and go after it (an agent
// opens one for each look at the site, each "Open in browser" trades a ticket): the values of
// browsers that ended, and those never presented, are forgotten before one a running process holds.
TEST(WebPreviewServer, TheValueOfAProcessStillRunningOutlivesManyBrowsersThatCameAfterIt) {
  base::EventLoop loop;
  Served served(loop);
  const std::string host = "127.0.0.1:" + std::to_string(served.server->port());
  // This process stands for the studio's web view: it holds its value all along.
  const std::string own = served.server->cookieName() + "=" + served.server->openSession();
  const auto askedByThisProcess = [&] {
    RawReader page(served.server->port(),
                   "GET / HTTP/1.1\r\nHost: " + host + "\r\nCookie: " + own + "\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(runLoopUntil(loop, [&] { return page.ended(); }));
    const std::string received = page.received();
    return received.substr(0, received.find("\r\n"));
  };
  ASSERT_EQ(askedByThisProcess(), "HTTP/1.1 200 OK");
  // Browsers that each presented a value of their own and ended.
  for (std::size_t i = 0; i < WebPreviewSessions::kMaxSessions + 2; ++i)
    ASSERT_EQ(served.get("/").status, 200) << i;
  EXPECT_EQ(askedByThisProcess(), "HTTP/1.1 200 OK") << "after browsers that ended";
  // Browsers that were given a value and never came.
  for (std::size_t i = 0; i < WebPreviewSessions::kMaxSessions + 2; ++i) (void)served.server->openSession();
  EXPECT_EQ(askedByThisProcess(), "HTTP/1.1 200 OK") << "after values never presented";
}
TEST(WebPreviewScripts, InjectionPoints) {
  const std::string bridge = webPreviewBridgeScript();
  const std::string head = webPreviewErrorCaptureScript() + webPreviewFetchRelayScript();
  EXPECT_EQ(
      injectWebPreviewBridge("<html><head><title>t</title></head><body>a</body><body>b</body></html>"),
      "<html><head>" + head + "<title>t</title></head><body>a</body><body>b" + bridge + "</body></html>");
  EXPECT_EQ(injectWebPreviewBridge("<p>bare</p>"), head + "<p>bare</p>" + bridge);
}

// The bridge from a page's side: a raw socket through the upgrade.
struct PageSocket {
  PageSocket(base::EventLoop& loop, Served& served, const std::string& origin) : loop(loop) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(served.server->port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    send("GET /_bridge HTTP/1.1\r\nHost: localhost:" + std::to_string(served.server->port()) +
         "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
         "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nOrigin: " +
         origin + "\r\nCookie: " + served.cookie() + "\r\n\r\n");
    head = read();
    const std::size_t end = head.find("\r\n\r\n");
    if (end != std::string::npos) {
      reader.append(head.substr(end + 4));
      head = head.substr(0, end);
    }
  }
  ~PageSocket() { ::close(fd); }
  void send(const std::string& bytes) { ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  void sendText(const std::string& text) {
    send(base::websocket::encodeFrame(base::websocket::Opcode::Text, text,
                                      base::websocket::MaskKey{7, 7, 7, 7}));
  }
  std::string read() {
    std::string out;
    for (int i = 0; i < 20; ++i) {
      loop.runUntilIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      char buffer[8192];
      for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;) out.append(buffer, got);
    }
    return out;
  }
  // The text messages and the close code that came so far.
  std::vector<std::string> messages(std::uint16_t* closeCode = nullptr) {
    reader.append(read());
    std::vector<std::string> out;
    for (auto next = reader.next(); next.kind != base::websocket::Incoming::Kind::None;
         next = reader.next()) {
      if (next.kind == base::websocket::Incoming::Kind::Message) out.push_back(next.payload);
      if (next.kind == base::websocket::Incoming::Kind::Close) {
        if (closeCode) *closeCode = next.closeCode;
        break;
      }
    }
    return out;
  }

  base::EventLoop& loop;
  int fd = -1;
  std::string head;
  base::websocket::FrameReader reader{base::websocket::Role::Client, 1 << 24};
};

TEST(WebPreviewBridge, CommandsReachEveryPageAndWaitsTakeTheFirstAnswer) {
  base::EventLoop loop;
  Served served(loop);
  const std::string own = "http://localhost:" + std::to_string(served.server->port());
  {
    PageSocket foreign(loop, served, "http://localhost:1");
    EXPECT_EQ(foreign.head.rfind("HTTP/1.1 403", 0), 0u) << foreign.head;
  }
  served.server->setBrightness("dark");
  PageSocket first(loop, served, own);
  ASSERT_EQ(first.head.rfind("HTTP/1.1 101", 0), 0u) << first.head;
  PageSocket second(loop, served, own);
  EXPECT_EQ(served.server->clientCount(), 2u);
  EXPECT_EQ(first.messages(),
            (std::vector<std::string>{R"({"type":"appearance","brightness":"dark","replay":true})"}));
  second.messages();

  served.server->setLocale("ru");
  served.server->setLocale("ru");
  served.server->navigateTo("about");
  EXPECT_EQ(second.messages(),
            (std::vector<std::string>{R"({"type":"locale","code":"ru","known":["en","ru"]})",
                                      R"({"type":"navigate","url":"/about"})"}));

  // Each page answers an inspection; the first answer counts.
  std::optional<WebInspectResult> tree;
  (void)served.server->requestInspect().then([&](WebInspectResult result) { tree = result; });
  EXPECT_EQ(first.messages(),
            (std::vector<std::string>{R"({"type":"locale","code":"ru","known":["en","ru"]})",
                                      R"({"type":"navigate","url":"/about"})", R"({"type":"inspect"})"}));
  second.sendText(
      R"({"type":"tree","nodes":[{"id":"e0","name":"h1","src":"home.tovik:3:9","left":1.5},7],"vars":[{"name":"count","value":[1]}]})");
  second.read();
  first.sendText(R"({"type":"tree","nodes":[],"vars":[]})");
  first.read();
  ASSERT_TRUE(tree);
  ASSERT_EQ(tree->nodes.size(), 1u);
  EXPECT_EQ(tree->nodes[0].source, "home.tovik:3:9");
  EXPECT_EQ(tree->nodes[0].left, 1.5);
  ASSERT_EQ(tree->variables.size(), 1u);
  EXPECT_EQ(tree->variables[0].value, base::Json::array({1}));

  // Not JSON objects: dropped without a word.
  std::vector<base::Json> seen;
  auto listening =
      served.server->messages().listen([&](const base::Json& message) { seen.push_back(message); });
  first.sendText("not json");
  first.sendText("[1]");
  first.sendText(R"({"type":"selected","src":"home.tovik:3:9"})");
  first.read();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]["type"], "selected");

  // A frame past the bound closes that page's socket with 1009.
  std::string oversized = base::websocket::encodeFrame(
      base::websocket::Opcode::Text, std::string(5 << 20, 'x'), base::websocket::MaskKey{1, 2, 3, 4});
  second.send(oversized.substr(0, 1 << 16));
  std::uint16_t code = 0;
  second.messages(&code);
  EXPECT_EQ(code, base::websocket::close_code::kMessageTooBig);
  // The page leaves after the close frame; then its socket is gone from the server.
  ::shutdown(second.fd, SHUT_RDWR);
  second.read();
  EXPECT_EQ(served.server->clientCount(), 1u);
}

TEST(WebPreviewBridge, WaitsWithoutAnAnswerGiveNothing) {
  base::EventLoop loop;
  Served served(loop);
  const WebInspectResult tree = await(loop, served.server->requestInspect());
  EXPECT_TRUE(tree.nodes.empty());
  PageSocket page(loop, served, "http://127.0.0.1:" + std::to_string(served.server->port()));
  page.messages();
  std::optional<std::optional<base::Json>> facts;
  (void)served.server->requestScreenFacts().then([&](std::optional<base::Json> answer) { facts = answer; });
  page.messages();
  page.sendText(R"({"type":"facts","error":"not ready"})");
  page.read();
  ASSERT_TRUE(facts);
  EXPECT_EQ(*facts, base::Json({{"error", "not ready"}}));
}

TEST(WebPreviewBridge, RequestsStillWaitingWhenTheServerStopsAnswerNoneAtOnce) {
  base::EventLoop loop;
  Served served(loop);
  PageSocket page(loop, served, served.origin);
  page.messages();
  // The page never answers; the server stops long before the requests' waits would end.
  std::optional<std::optional<base::Json>> facts;
  std::optional<WebInspectResult> tree;
  (void)served.server->requestScreenFacts().then([&](std::optional<base::Json> answer) { facts = answer; });
  (void)served.server->requestInspect().then([&](WebInspectResult result) { tree = result; });
  awaitVoid(loop, served.server->stop());
  loop.runUntilIdle();
  ASSERT_TRUE(facts);
  EXPECT_EQ(*facts, std::nullopt);
  ASSERT_TRUE(tree);
  EXPECT_TRUE(tree->nodes.empty());
  // Asked of the stopped server, a request answers none at once and waits for nothing.
  facts.reset();
  (void)served.server->requestScreenFacts().then([&](std::optional<base::Json> answer) { facts = answer; });
  loop.runUntilIdle();
  ASSERT_TRUE(facts);
  EXPECT_EQ(*facts, std::nullopt);
}

}  // namespace web_preview_server_test
}  // namespace tovik::editor
