/*
 * Exercises the debug control server mostly over real HTTP, with curl as the client. The fixture
 * starts it under a temporary HOME, then learns the port and the token from the access file the
 * server writes, as an outside tool would. Its get() adds the token, while tests of refusal call
 * runCurl directly or add headers of their own. Client and server share one event loop, which is
 * why runCurl is handed the loop. The last test mounts a headless host, so that typing,
 * screenshots and drags have something to act on.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/net/http_server.h"
#include "base/tests/support/curl_peer.h"
#include "editor/core/debug/debug_control_server.h"
#include "quillon/editing/editable_text.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/focus/focus_node.h"
#include "quillon/views/listener.h"
#include "quillon/views/paint_views.h"
#include "render/scaling/app_capture.h"

namespace tovik::editor {
namespace debug_server_test {

using curl_peer::CurlAnswer;
using curl_peer::runCurl;

// Sets environment variables for one test and puts the old values back.
class ScopedDebugEnvironment {
 public:
  void set(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    // The old value is copied before setenv, which may invalidate the pointer. nullopt stands for
    // a variable that was not set, which is different from one set to an empty string.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedDebugEnvironment() {
    // Going backwards matters when a name is set twice. Setting it to "1" and then "2" saves the
    // old value and then "1"; undoing puts back "1" first and the old value last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else ::unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DebugControlSwitch, OnlyTheFourWordsAndEmptyTurnItOff) {
  struct Case {
    std::optional<std::string> value;
    bool enabled;
  };
  // The words are matched exactly and in lower case, so "OFF" and "No" switch the server on like
  // any other non-empty text. Unset and empty both mean off.
  const Case cases[] = {{std::nullopt, false}, {"", false}, {"0", false}, {"false", false}, {"no", false},
                        {"off", false},        {"OFF", true}, {"No", true}, {"1", true},     {"yes", true}};
  for (const auto& c : cases) {
    // enabledIn takes a map, so these cases leave the process environment alone.
    std::map<std::string, std::string> environment;
    if (c.value) environment["TOVIK_DEBUG_CONTROL"] = *c.value;
    EXPECT_EQ(DebugControlServer::enabledIn(environment), c.enabled) << c.value.value_or("(unset)");
  }
}

TEST(DebugControlSwitch, OffLeavesThePortClosedAndDropsHooks) {
  base::EventLoop loop;
  ScopedDebugEnvironment environment;
  environment.set("TOVIK_DEBUG_CONTROL", "off");
  DebugControlServer server(loop);
  server.start().get();
  // Starting while switched off is no error: the future completes and there is simply no port.
  EXPECT_EQ(server.port(), std::nullopt);
  server.registerHook("x", [](const DebugControlServer::Parameters&) {
    return base::makeReadyFuture(std::optional<std::string>("y"));
  });
  auto result = server.invokeHook("x", {});
  // Registering is accepted silently, but the hook is not kept, so invoking it gives no value
  // instead of "y".
  EXPECT_EQ(result.get(), std::nullopt);
}

// Starts a server for each test and holds what is needed to talk to it. Member order matters,
// since destruction runs backwards: the servers go before the loop they use, and the variables are
// restored before the temporary home is removed.
class DebugControlServerTest : public ::testing::Test {
 protected:
  // The order is fixed: the variables decide where the access file goes and whether the server
  // starts at all, the usual port must be occupied before the start, and the file can be read only
  // after it.
  void SetUp() override {
    environment.set("HOME", home.path());
    environment.set("TOVIK_DEBUG_CONTROL", "1");
    // Holds the usual port so the server has to take another.
    try {
      // If another process already holds the port, listening throws. The port is then occupied
      // just the same, so the exception can be ignored.
      blocker.listenOnLoopback(DebugControlServer::kPort);
    } catch (const std::system_error&) {
    }
    server.start().get();
    access = base::parseJson(base::readFile(home.file(".tovik/debug-control.json")));
    port = access["port"].get<int>();
    token = access["token"].get<std::string>();
  }

  std::string url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(port) + target; }

  // Sends a request with the valid token. Extra curl arguments go between the token header and the
  // address, so a test can change one header and leave the rest correct.
  CurlAnswer get(const std::string& target, std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments{"-H", "Authorization: Bearer " + token};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    arguments.push_back(url(target));
    return runCurl(loop, arguments);
  }

  base::EventLoop loop;
  base::TempDir home{"tovik-debug-home"};
  ScopedDebugEnvironment environment;
  base::HttpServer blocker{loop, [](base::HttpServerRequest) { return base::makeReadyFuture(base::HttpServerResponse{}); }};
  DebugControlServer server{loop};
  base::Json access;
  int port = 0;
  std::string token;
};

TEST_F(DebugControlServerTest, TheAccessFileIsPrivateAndRequestsNeedTheTokenAndOurHost) {
  // The usual port is occupied, so the access file has to carry the one actually taken.
  EXPECT_NE(port, DebugControlServer::kPort);
  EXPECT_EQ(server.port(), port);
  EXPECT_EQ(token.size(), 32u);
  struct stat status {};
  ASSERT_EQ(::stat(home.file(".tovik/debug-control.json").c_str(), &status), 0);
  // The mask drops the file type bits; 0600 lets only the owner read and write.
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  // One thing is wrong at a time. A missing token and a wrong one of the right length give 401;
  // with the right token, a foreign Host or a foreign Origin gives 403.
  EXPECT_EQ(runCurl(loop, {url("/tap?x=1&y=2")}).status, 401);
  EXPECT_EQ(runCurl(loop, {"-H", "Authorization: Bearer " + std::string(32, '0'), url("/tap?x=1&y=2")}).status, 401);
  EXPECT_EQ(get("/tap?x=1&y=2", {"-H", "Host: evil.example:" + std::to_string(port)}).status, 403);
  EXPECT_EQ(get("/tap?x=1&y=2", {"-H", "Origin: http://evil.example"}).status, 403);
  CurlAnswer allowed = get("/tap?x=1&y=2", {"-H", "Host: localhost:" + std::to_string(port)});
  EXPECT_EQ(allowed.status, 200);
  EXPECT_EQ(allowed.body, "tap 1.0,2.0");
  // Without these headers a browser does not let a page of another origin read the answer.
  EXPECT_EQ(allowed.headers.find("Access-Control"), std::string::npos);

  server.stop().get();
  EXPECT_FALSE(base::pathExists(home.file(".tovik/debug-control.json")));
  // Status 0 means curl got no HTTP answer, since nothing listens on the port any more.
  EXPECT_EQ(get("/tap?x=1&y=2").status, 0);
}

TEST_F(DebugControlServerTest, RoutesAnswerTheirTextsAndErrors) {
  // The hook receives the query's parameters by name, so "word" must be in the request; at()
  // throws when it is missing.
  server.registerHook("echo", [](const DebugControlServer::Parameters& parameters) {
    return base::makeReadyFuture(std::optional<std::string>("echo " + parameters.at("word")));
  });
  struct Case {
    std::string target;
    int status;
    std::string body;
  };
  // No host is mounted here. Pointer and key routes still answer 200, since they report what was
  // injected and not what it hit, while text, navigation and capture routes give 503. Drag steps
  // are kept within 2 to 60: 1 becomes 2, 500 becomes 60, and the unreadable "many" falls back to
  // 10. A hover with clear=1 ignores a bad x. The key route takes "Enter" although resolveDebugKey
  // alone refuses it. A trailing slash makes "/tap/" an unknown path.
  const Case cases[] = {
      {"/tap?x=10&y=2.5", 200, "tap 10.0,2.5"},
      {"/tap?x=10", 400, "need ?x=&y="},
      {"/hover?clear=1&x=q", 200, "hover cleared"},
      {"/hover?x=3&y=4&settle=5", 200, "hover 3.0,4.0"},
      {"/hover?x=3", 400, "need ?x=&y= (or ?clear=1)"},
      {"/scroll?x=1&y=1&dy=0", 400, "need ?x=&y= and a non-zero ?dy= or ?dx="},
      {"/scroll?x=1&y=1&dy=-20", 200, "scroll 1.0,1.0 by 0.0,-20.0"},
      {"/drag?x1=0&y1=0&x2=10", 400, "need ?x1=&y1=&x2=&y2="},
      {"/drag?x1=0&y1=0&x2=10&y2=10&steps=1", 200, "drag (0.0,0.0)->(10.0,10.0) steps=2"},
      {"/drag?x1=0&y1=0&x2=10&y2=10&steps=500", 200, "drag (0.0,0.0)->(10.0,10.0) steps=60"},
      {"/drag?x1=0&y1=0&x2=10&y2=10&steps=many", 200, "drag (0.0,0.0)->(10.0,10.0) steps=10"},
      {"/key?name=Enter&shift=1", 200, "key enter (meta=false shift=true)"},
      {"/key?name=f1", 400,
       "unknown ?name= (have: enter, escape, backspace, delete, tab, space, arrowup, arrowdown, arrowleft, "
       "arrowright, a-z)"},
      {"/type?text=hi", 503, "no focused text field"},
      {"/submit?action=send", 503, "no focused text field"},
      {"/go?route=", 400, "missing ?route="},
      {"/go?route=/home", 503, "no router mounted"},
      {"/hook?name=echo&word=hi", 200, "echo hi"},
      {"/hook?name=nope", 404, "no hook \"nope\" (have: echo)"},
      {"/preview", 503, "not available (no boundary / no preview engine)"},
      {"/webpreview", 503, "not available (no boundary / no preview engine)"},
      {"/screenshot", 503, "not available (no boundary / no preview engine)"},
      {"/tap/", 404, ""},
  };
  for (const auto& c : cases) {
    CurlAnswer answer = get(c.target);
    EXPECT_EQ(answer.status, c.status) << c.target;
    EXPECT_EQ(answer.body, c.body) << c.target;
  }
  EXPECT_EQ(get("/maximize").status, 503);
}

TEST_F(DebugControlServerTest, TypingFillsTheFocusedFieldAndTheScreenshotShowsIt) {
  quillon::HeadlessHost host({240, 60});
  quillon::TextEditingController controller;
  quillon::FocusNode node{"field"};
  std::vector<quillon::PointerChange> seen;
  auto field = std::make_shared<quillon::EditableText>(controller, node);
  auto listener = std::make_shared<quillon::Listener>(field);
  listener->onPointerDown = [&](const quillon::PointerEvent& e) { seen.push_back(e.change); };
  listener->onPointerMove = [&](const quillon::PointerEvent& e) { seen.push_back(e.change); };
  listener->onPointerUp = [&](const quillon::PointerEvent& e) { seen.push_back(e.change); };
  // The boundary with the capture key is what the screenshot route looks for; without one it
  // answers 503, as in the route table.
  host.setRootView(std::make_shared<quillon::RepaintBoundary>(
      std::make_shared<quillon::ColoredBox>(quillon::Color(0xFFFFFFFFu), listener), render::appCaptureBoundaryKey()));
  node.requestFocus();
  host.pump();
  CurlAnswer before = get("/screenshot?pr=1");
  ASSERT_EQ(before.status, 200);

  // Percent-decoding gives the bytes C3 90 C2 B0, which are repaired to one Cyrillic letter. With
  // "bc" that makes 3 characters in the reply, although the text is 4 bytes long.
  CurlAnswer typed = get("/type?text=" + std::string("%C3%90%C2%B0bc") + "&submit=1");
  EXPECT_EQ(typed.status, 200);
  EXPECT_EQ(typed.body, "typed 3 chars + submit");
  // The literal is split because b and c are hex digits and would otherwise be read as part of the
  // \xB0 escape.
  EXPECT_EQ(controller.text(), "\xD0\xB0" "bc");
  EXPECT_EQ(get("/type?text=xyz&replace=1").body, "typed 3 chars");
  EXPECT_EQ(controller.text(), "xyz");
  // A frame is needed between typing and capturing, so that the new text is painted.
  host.pump();
  CurlAnswer after = get("/screenshot?pr=1");
  ASSERT_EQ(after.status, 200);
  EXPECT_EQ(after.body.substr(0, 4), "\x89PNG");
  EXPECT_NE(after.body, before.body) << "the typed text shows in the capture";

  CurlAnswer drag = get("/drag?x1=5&y1=5&x2=25&y2=5&steps=2");
  EXPECT_EQ(drag.status, 200);
  // The reply comes back as soon as the pointer is down. The moves and the lift wait for frames,
  // so a client must not take the answer as the end of the drag.
  EXPECT_EQ(seen, std::vector<quillon::PointerChange>{quillon::PointerChange::down}) << "answered before any move";
  // Two steps give two moves and then the lift; four frames are enough for all three.
  for (int frame = 0; frame < 4; ++frame) host.pump();
  EXPECT_EQ(seen, (std::vector<quillon::PointerChange>{quillon::PointerChange::down, quillon::PointerChange::move,
                                                       quillon::PointerChange::move, quillon::PointerChange::up}));
}

}  // namespace debug_server_test
}  // namespace tovik::editor
