/*
 * Runs website configurations against the real local server: starting and stopping it with the
 * chosen configuration, asking a connected page for its screen facts, and the banner shown when no
 * Chrome is found. The sockets, the opener process and the short sleeps take real time, while the
 * panel's delays are moved on with wait(). Every test registers the built-in back ends before it
 * chooses the site, as the server comes from the web one.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/net/websocket_frame.h"
#include "editor/preview/backends/built_in_preview_backends.h"
#include "editor/preview/backends/web_backend.h"
#include "editor/preview/web/web_preview_launcher.h"
#include "editor/preview/web/web_preview_server.h"
#include "editor/tests/preview_panel_fixture.h"
#include "quillon/rendering/render_box.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/views/text_views.h"

namespace tovik::editor::preview_panel_fixture {
namespace {

constexpr const char* kSiteManifest = R"({"entry": "tovik/main.tovik", "configurations": [
  {"name": "site", "target": "web", "kind": "website"},
  {"name": "phone", "target": "android", "kind": "app"}]})";

class PreviewPanelWebsiteTest : public PreviewPanelFixture {
 protected:
  // Sockets are real: the loop is given the moments they need.
  void settle() {
    // A single pass could end before the socket has delivered its data, and handling one message
    // may queue more work, so the loop and the frame take turns several times.
    for (int i = 0; i < 20; ++i) {
      loop.runUntilIdle();
      host->pump();
    }
  }
};

TEST_F(PreviewPanelWebsiteTest, AWebsiteConfigurationRunsTheServerAndAnAppOneStopsIt) {
  registerBuiltInPreviewBackends();
  openProject(kSiteManifest);
  show();
  panel().selectPreviewConfig(std::string("site"));
  settle();
  ASSERT_TRUE(panel().webServer());
  ASSERT_TRUE(panel().webUrl());
  // The port is asked of the server, so the test does not depend on a fixed one being free.
  EXPECT_EQ(*panel().webUrl(), "http://localhost:" + std::to_string(panel().webServer()->port()) + "/");
  EXPECT_TRUE(panel().runningWebBackend());
  EXPECT_EQ(panel().webTargetUrl(), panel().webUrl()) << "a chosen configuration targets the site's root";
  // The cast makes both sides pointers to the same base type, so this checks that they are one
  // object.
  EXPECT_EQ(panel().currentBackend(), static_cast<LivePreviewBackend*>(panel().runningWebBackend()));
  EXPECT_TRUE(panel().toolbarFacts().website);

  panel().selectPreviewConfig(std::string("phone"));
  settle();
  EXPECT_FALSE(panel().webServer());
  EXPECT_FALSE(panel().webUrl());
  EXPECT_FALSE(panel().runningWebBackend());
  EXPECT_FALSE(panel().toolbarFacts().website);
}

// A page on the panel's server: a raw socket through the bridge's upgrade.
class BridgePage {
 public:
  // Connects over the loopback address and asks for the upgrade as a page of the site would: the
  // Origin matches the Host, and the cookie carries a session opened on this server. The settle
  // function is needed from the start, since the answer comes only while the loop runs.
  BridgePage(WebPreviewServer& server, const std::function<void()>& settle) : settle_(settle) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server.port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string host = "localhost:" + std::to_string(server.port());
    send("GET /_bridge HTTP/1.1\r\nHost: " + host +
         "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
         "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nOrigin: http://" +
         host + "\r\nCookie: " + server.cookieName() + "=" + server.openSession() + "\r\n\r\n");
    std::string head = read();
    const std::size_t end = head.find("\r\n\r\n");
    EXPECT_EQ(head.rfind("HTTP/1.1 101", 0), 0u) << head;
    // The first frames may arrive in the same read as the response head. What follows the blank
    // line belongs to the frame stream, and dropping it would leave the reader out of step.
    if (end != std::string::npos) reader_.append(head.substr(end + 4));
  }
  ~BridgePage() { ::close(fd_); }
  void sendText(const std::string& text) {
    // WebSocket clients must mask their frames, hence the key; its value does not matter.
    send(base::websocket::encodeFrame(base::websocket::Opcode::Text, text,
                                      base::websocket::MaskKey{3, 1, 4, 1}));
    read();
  }
  // The "type"s of the commands that came so far.
  std::vector<std::string> commands() {
    reader_.append(read());
    // One read may hold several messages or part of one. The reader keeps the rest for the next
    // call, and the types gather in types_, so the result covers all calls so far.
    for (auto next = reader_.next(); next.kind == base::websocket::Incoming::Kind::Message;
         next = reader_.next())
      if (const auto type = base::getString(base::Json::parse(next.payload), "type")) types_.push_back(*type);
    return types_;
  }

 private:
  // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would end
  // the test process.
  void send(const std::string& bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // Runs the loop before each attempt and never blocks in recv: the server is served by this same
  // thread, so waiting inside recv would keep the answer from being written. Ten rounds of 5 ms
  // let late data arrive.
  std::string read() {
    std::string out;
    for (int i = 0; i < 10; ++i) {
      settle_();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      char buffer[8192];
      for (ssize_t got; (got = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
        out.append(buffer, got);
    }
    return out;
  }
  std::function<void()> settle_;
  int fd_ = -1;
  base::websocket::FrameReader reader_{base::websocket::Role::Client, 1 << 20};
  std::vector<std::string> types_;
};

TEST_F(PreviewPanelWebsiteTest, PageLoadsInABurstAskForTheScreenFactsOnce400msAfterTheLast) {
  registerBuiltInPreviewBackends();
  openProject(kSiteManifest);
  show();
  panel().selectPreviewConfig(std::string("site"));
  settle();
  ASSERT_TRUE(panel().webServer());
  BridgePage page(*panel().webServer(), [this] { settle(); });
  // Returns the total since the connection was made, so a 1 that stays 1 means the page was asked
  // only once.
  const auto factsAsked = [&] {
    const std::vector<std::string> types = page.commands();
    return std::count(types.begin(), types.end(), "facts");
  };
  // Loads come at 0, 150 and 300 ms, and the first check is at 450 ms. A delay counted from the
  // first load would have ended at 400 ms, so finding nothing shows that each load starts it
  // again.
  for (int load = 0; load < 3; ++load) {
    page.sendText(R"({"type":"tree","nodes":[],"vars":[]})");
    wait(150ms);
  }
  // 150 ms have passed since the last load.
  EXPECT_EQ(factsAsked(), 0);
  // 150 + 249 is 399 ms after the last load, and the next millisecond completes the 400. The
  // sleeps while reading the socket must not count towards this.
  wait(249ms);
  EXPECT_EQ(factsAsked(), 0);
  wait(1ms);
  EXPECT_EQ(factsAsked(), 1);
  wait(1000ms);
  EXPECT_EQ(factsAsked(), 1);
}

// The variable's value for the test's life.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old value is copied into a string before the change, because the pointer from getenv may
    // not survive setenv. An unset variable leaves old_ empty, so the destructor removes the
    // variable again.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(PreviewPanelWebsiteTest, WithoutAChromeBrowserTheBannerLeadsToItsDownloadPage) {
  // Nothing on PATH but a desktop opener that notes what it was asked to open.
  base::TempDir bin("tovik-no-chrome");
  const std::string opened = bin.file("opened");
  // The script works with the emptied PATH because its shell is named by full path and echo is
  // built into the shell.
  base::writeFileAtomically(bin.file("xdg-open"), "#!/bin/sh\necho \"$1\" > " + opened + "\n");
  ::chmod(bin.file("xdg-open").c_str(), 0755);
  // Declared after the directory and so destroyed before it: PATH is restored before the directory
  // goes away.
  ScopedVariable path("PATH", bin.path());
  // Unset for the test, so that a browser named in the environment is not used.
  ScopedVariable chosen("CHROME_EXECUTABLE", std::nullopt);
  registerBuiltInPreviewBackends();
  openProject(kSiteManifest);
  show();
  panel().selectPreviewConfig(std::string("site"));
  settle();
  (void)panel().openWebPreviewWindow();
  settle();
  ASSERT_TRUE(panel().chromeMissing());
  quillon::RenderBox* banner = nullptr;
  for (quillon::Element* element :
       quillon::testing::elementsOf<quillon::Text>(*host->binding().rootElement(host->viewId()))) {
    // A panel outside the studio speaks English.
    if (static_cast<const quillon::Text&>(element->view()).data.rfind("Chrome not found", 0) == 0)
      banner = dynamic_cast<quillon::RenderBox*>(element->findRenderObject());
  }
  ASSERT_TRUE(banner);
  // A point 4 in from the left edge at half height lies on the text itself, and a tap needs it in
  // global coordinates.
  const quillon::Offset at = banner->localToGlobal({4, banner->size().height / 2});
  host->tap({at.dx, at.dy});
  settle();
  // The opener is a separate process, and its shell creates the file before echo fills it, so the
  // test waits for content and not just for the file.
  while (!base::isFile(opened) || base::readFile(opened).empty())
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(base::readFile(opened), std::string(WebPreviewLauncher::kChromeDownloadUrl) + "\n");
}

}  // namespace
}  // namespace tovik::editor::preview_panel_fixture
