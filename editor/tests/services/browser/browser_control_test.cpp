/*
 * Checks which addresses may be opened, which executable is chosen, how a launch fails, and how a
 * real headless page behaves. Operations run by name through `handle`, which turns JSON arguments
 * into typed requests, waits for the future and turns the reply back into JSON that can be
 * compared whole. Launches go to small shell scripts that write down their arguments, or to a
 * Chromium with pages from a loopback server or the disk. A control keeps its page, scroll
 * position and window size between calls, so the order of steps in the long tests matters. The
 * last test covers the separate preview window launcher.
 */
#include "editor/services/browser/browser_control.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "agent_tools/tools/browser_tools.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "editor/preview/web/web_preview_launcher.h"
#include "editor/services/browser/browser_url_guard.h"
#include "editor/services/browser/chrome_executable.h"
#include "editor/services/browser/headless_chrome.h"
#include "project/pictures/png_codec.h"

namespace tovik::editor {
namespace browser_control_test {

const std::string kTestChromium = std::string(TOVIK_SOURCE_DIR) + "/tools/chromium_for_tests";

// Sets an environment variable for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before `setenv`, which may invalidate the pointer that `getenv`
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  // A variable that was unset before is unset again, not left empty. Objects in one scope end in
  // reverse order, so nested changes of the same variable unwind correctly.
  ~ScopedEnvironment() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Held as a bare pointer, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Runs the loop until the condition holds; the test's own time-out bounds it.
void pumpUntil(base::EventLoop& loop, const std::function<bool()>& done) {
  while (!done()) {
    // The loop has to run in each round, because a condition such as a launcher noticing the end
    // of its process depends on events it delivers; the pause of 10 ms keeps the wait from
    // spinning.
    loop.runUntilIdle();
    ::usleep(10000);
  }
}

// A loopback port nothing listens on: bound by the system, then let go.
int closedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Clearing the structure leaves the port at 0, which asks the system to pick a free one;
  // `getsockname` then tells which one it was.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

std::string fileUrl(const std::string& path) { return "file://" + path; }

// The typed reply written as a map, {"error"} for a failure, "none" for no page.
template <typename T, typename Write>
base::Json written(const std::optional<agent_tools::StudioReply<T>>& reply, Write write) {
  // Keeps three outcomes apart: an empty reply means there is no page, a `StudioError` means the
  // operation failed, and otherwise `write` shapes the value.
  if (!reply) return base::Json("none");
  if (const auto* error = std::get_if<agent_tools::StudioError>(&*reply)) return base::Json{{"error", error->message}};
  return write(std::get<T>(*reply));
}

base::Json pageMap(const agent_tools::BrowserPage& page) {
  return base::Json{{"title", page.title}, {"url", page.url}, {"documentHeight", page.documentHeight},
                    {"width", page.width}, {"height", page.height}};
}

// Cuts toward zero, so 1000.7 becomes 1000 and -1.5 becomes -1. A value that is absent or not a
// number gives an empty result instead of an error.
std::optional<long long> whole(const base::Json& args, const char* key) {
  if (!args.contains(key) || !args[key].is_number()) return std::nullopt;
  return static_cast<long long>(std::trunc(args[key].get<double>()));
}

std::optional<std::string> selectorOf(const base::Json& args) {
  if (!args.contains("selector") || !args["selector"].is_string()) return std::nullopt;
  return args["selector"].get<std::string>();
}

// As the tools read an address: its text, else its JSON form, "null" when absent.
std::string urlOf(const base::Json& args) {
  // Text passes through as it is, and the number 5 would become `5`. An absent address becomes the
  // word `null`, which the address check then names in its refusal.
  if (!args.contains("url")) return "null";
  return args["url"].is_string() ? args["url"].get<std::string>() : base::writeCompactJson(args["url"]);
}

// One browser operation by its tool's name, with the tool's arguments read as the tools read them.
base::Json handle(BrowserControl& control, const std::string& op, base::Json args = base::Json::object()) {
  using Handler = std::function<base::Json(BrowserControl&, const base::Json&)>;
  static const std::map<std::string, Handler> operations = {
      {"open",
       [](BrowserControl& c, const base::Json& a) {
         agent_tools::BrowserOpenRequest request;
         request.preview = a.value("preview", false);
         // A preview request drops any `url` it was given, so the two ways of naming a page cannot
         // conflict.
         request.url = request.preview ? "" : urlOf(a);
         request.width = agent_tools::browserDimension(a, "width", 1280);
         request.height = agent_tools::browserDimension(a, "height", 900);
         return written(base::waitFor(c.open(request)), pageMap);
       }},
      {"navigate", [](BrowserControl& c, const base::Json& a) { return written(base::waitFor(c.navigate(urlOf(a))), pageMap); }},
      {"resize",
       [](BrowserControl& c, const base::Json& a) {
         return written(base::waitFor(c.resize({agent_tools::browserDimension(a, "width", 1280),
                                                agent_tools::browserDimension(a, "height", 900)})),
                        pageMap);
       }},
      {"scroll",
       [](BrowserControl& c, const base::Json& a) {
         return written(base::waitFor(c.scroll({a.value("toBottom", false), whole(a, "y")})),
                        [](const agent_tools::BrowserScroll& p) {
                          return base::Json{{"scrollY", p.scrollY},
                                            {"documentHeight", p.documentHeight},
                                            {"viewportHeight", p.viewportHeight}};
                        });
       }},
      {"click",
       [](BrowserControl& c, const base::Json& a) {
         // Passes an incomplete pair on as it is, so that the control's own error for it can be
         // tested.
         return written(base::waitFor(c.click({selectorOf(a), whole(a, "x"), whole(a, "y")})),
                        [](const agent_tools::BrowserClicked& p) {
                          return base::Json{{"title", p.title}, {"url", p.url}, {"documentHeight", p.documentHeight}};
                        });
       }},
      {"screenshot",
       [](BrowserControl& c, const base::Json& a) {
         return written(base::waitFor(c.screenshot(a.value("fullPage", false))),
                        [](const std::vector<std::uint8_t>& png) { return base::Json{{"png", base::Json::binary(png)}}; });
       }},
      {"text",
       [](BrowserControl& c, const base::Json& a) {
         return written(base::waitFor(c.text(selectorOf(a))),
                        [](const std::string& text) { return base::Json{{"text", text}}; });
       }},
      {"close",
       [](BrowserControl& c, const base::Json&) {
         return written(base::waitFor(c.close()),
                        [](const agent_tools::BrowserClosed&) { return base::Json{{"closed", true}}; });
       }},
  };
  // An unknown name throws out of `at`, so a misspelt operation ends the test instead of passing
  // quietly.
  return operations.at(op)(control, args);
}

std::string writeScript(const base::TempDir& folder, const std::string& name, const std::string& body) {
  const std::string path = folder.file(name);
  base::writeFileAtomically(path, "#!/bin/sh\n" + body);
  ::chmod(path.c_str(), 0755);
  return path;
}

TEST(BrowserUrlGuard, AllowsTheWebAndTheProjectOnly) {
  base::TempDir project("guard_project");
  base::TempDir outside("guard_outside");
  base::makeDirectories(project.file("pages"));
  base::writeFileAtomically(project.file("pages/a b.html"), "<p>in</p>");
  base::writeFileAtomically(outside.file("secret.html"), "<p>out</p>");
  // A link inside the project that points out of it, to show that the target decides and not the
  // spelling of the path.
  std::filesystem::create_symlink(outside.path(), project.file("escape"));
  // The refusal names the resolved path, and the temporary folder may itself be reached through a
  // link, so the expected text is resolved too.
  const std::string outsideFile = canonicalBrowserPath(outside.file("secret.html"));
  struct Case {
    std::string address;
    std::optional<std::string> root;
    std::optional<std::string> refusal;
  };
  const std::string outsideRefusal = "file:// outside the project is refused: " + outsideFile +
                                     " (attach the file to the chat and open it from `.tovik/attachments/`)";
  // Capitals in the scheme and spaces around a web address do not matter, and a file that does not
  // exist yet, such as `pages/new.html`, is allowed inside the project. The `pages/../../` row
  // climbs from `pages` past the project and into the other temporary folder, so a comparison of
  // the raw text with the project path would let it through.
  const std::vector<Case> cases = {
      {"https://example.org/a?b", std::nullopt, std::nullopt},
      {"  HTTP://127.0.0.1:8080/ ", std::nullopt, std::nullopt},
      {fileUrl(project.file("pages/a%20b.html")), project.path(), std::nullopt},
      {fileUrl(project.path()), project.path(), std::nullopt},
      {"file://localhost" + project.file("pages/new.html"), project.path(), std::nullopt},
      {fileUrl(outside.file("secret.html")), project.path(), outsideRefusal},
      {fileUrl(project.file("escape/secret.html")), project.path(), outsideRefusal},
      {fileUrl(project.file("pages/../../" + std::filesystem::path(outside.path()).filename().string() +
                            "/secret.html")),
       project.path(), outsideRefusal},
      {fileUrl(project.file("pages/a%20b.html")), std::nullopt, "file:// needs an open project"},
      {"javascript:alert(1)", project.path(), "the `javascript:` scheme is not allowed here"},
      {"data:text/html,hi", project.path(), "the `data:` scheme is not allowed here"},
      {"example.org", project.path(), "not an address: `example.org` — use https://… or file:///…"},
      {" ", project.path(), "not an address: ` ` — use https://… or file:///…"},
      {"null", project.path(), "not an address: `null` — use https://… or file:///…"},
  };
  for (const Case& c : cases) EXPECT_EQ(browserUrlRefusal(c.address, c.root), c.refusal) << c.address;
}

TEST(ChromeExecutable, TheChosenOneThenTheNamesOnPathInOrder) {
  // Replaces the file system with an exact text comparison, so a path joined with a doubled slash
  // would not be found.
  const auto exists = [](std::vector<std::string> present) {
    return [present](const std::string& path) {
      return std::find(present.begin(), present.end(), path) != present.end();
    };
  };
  // The `PATH` has an empty entry between its colons and a slash at its end. The cases below need
  // `/usr/bin/` joined without a second slash, and need the empty entry not to be read as the
  // current folder.
  const std::map<std::string, std::string> environment = {{"CHROME_EXECUTABLE", "/opt/mine/chrome"},
                                                          {"PATH", "/usr/local/bin::/usr/bin/"}};
  EXPECT_EQ(resolveChromeExecutable(environment, exists({"/opt/mine/chrome", "/usr/bin/chromium"})),
            "/opt/mine/chrome");
  // A chosen browser that is missing is passed over; a name earlier in the list wins over an
  // earlier folder.
  EXPECT_EQ(resolveChromeExecutable(environment,
                                    exists({"/usr/local/bin/chromium", "/usr/bin/google-chrome-stable"})),
            "/usr/bin/google-chrome-stable");
  EXPECT_EQ(resolveChromeExecutable(environment, exists({"/usr/bin/microsoft-edge"})),
            "/usr/bin/microsoft-edge");
  EXPECT_EQ(resolveChromeExecutable(environment, exists({"chromium"})), std::nullopt);
  EXPECT_EQ(resolveChromeExecutable({{"CHROME_EXECUTABLE", ""}}, exists({""})), std::nullopt);
}

TEST(BrowserControl, DimensionsAndOperationsWithoutAPage) {
  struct Case {
    base::Json args;
    int expected;
  };
  // The range and the fallback by example: 50 is raised to 100, 10000 is lowered to 7680, text
  // gives the default 1280, and 1280.9 is cut to 1280.
  for (const Case& c : std::vector<Case>{{{{"width", 50}}, 100},
                                         {{{"width", 10000}}, 7680},
                                         {{{"width", "wide"}}, 1280},
                                         {{{"width", 1280.9}}, 1280},
                                         {base::Json::object(), 1280}}) {
    EXPECT_EQ(agent_tools::browserDimension(c.args, "width", 1280), c.expected) << c.args.dump();
  }
  base::EventLoop loop;
  int launches = 0;
  // Has neither a project root nor a preview address, and a launcher that throws at once instead
  // of returning a failed future.
  BrowserControl control([] { return std::optional<std::string>(); },
                         [] { return base::makeReadyFuture(std::optional<std::string>()); },
                         [&launches]() -> base::Future<LaunchedBrowser> {
                           ++launches;
                           throw std::runtime_error("not to be started");
                         });
  for (const char* op : {"navigate", "resize", "scroll", "click", "screenshot", "text"}) {
    EXPECT_EQ(handle(control, op, {{"url", "https://example.org"}}), "none") << op;
  }
  EXPECT_EQ(handle(control, "close"), (base::Json{{"closed", true}}));
  EXPECT_EQ(handle(control, "open", {{"preview", true}}),
            (base::Json{
                {"error",
                 "No site is being served: open a `kind:website` configuration in the web preview first, or "
                 "pass a `url`."}}));
  EXPECT_EQ(handle(control, "open"),
            (base::Json{{"error", "not an address: `null` — use https://… or file:///…"}}));
  EXPECT_EQ(handle(control, "open", {{"url", "file:///etc/passwd"}}),
            (base::Json{{"error", "file:// needs an open project"}}));
  // The refusals above have to come before the launch, so a bad address costs no browser process.
  EXPECT_EQ(launches, 0);
  // An exception thrown by the launcher is turned into an answer with the prefix `browser: ` and
  // does not escape to the caller.
  EXPECT_EQ(handle(control, "open", {{"url", "https://example.org"}}),
            (base::Json{{"error", "browser: not to be started"}}));
}

TEST(BrowserControl, LaunchFailuresAreAnsweredAndLeaveNoProfile) {
  base::EventLoop loop;
  base::TempDir scripts("browser_scripts");
  const std::string seen = scripts.file("seen");
  const auto control = [] {
    return std::make_unique<BrowserControl>(
        [] { return std::optional<std::string>(); },
        [] { return base::makeReadyFuture(std::optional<std::string>()); },
        [] {
          HeadlessChromeOptions options;
          // Bounds the case that stays silent; the script there sleeps for 30 seconds, far longer
          // than this.
          options.announceTimeout = std::chrono::seconds(2);
          return launchHeadlessChrome(options);
        });
  };
  // What the browser was started with, and the mode of its profile, written down by the stand-in.
  const std::string record =
      "echo \"$@\" > " + seen +
      "\nfor a in \"$@\"; do case \"$a\" in --user-data-dir=*) stat -c %a \"${a#--user-data-dir=}\" >> " +
      seen + ";; esac; done\n";
  struct Case {
    const char* name;
    std::string body;
    std::string error;
  };
  // `exits` ends before it announces anything, and its exit code has to reach the message. In
  // `silent`, `exec` replaces the shell with `sleep`, so ending the started process leaves no
  // child behind.
  const std::vector<Case> cases = {
      {"exits", record + "echo starting >&2\nexit 3\n",
       "CDP launch failed: the browser exited with code 3 before announcing DevTools"},
      {"silent", record + "exec sleep 30\n", "the browser did not answer in time"},
  };
  for (const Case& c : cases) {
    ScopedEnvironment chosen("CHROME_EXECUTABLE", writeScript(scripts, c.name, c.body));
    auto browser = control();
    EXPECT_EQ(handle(*browser, "open", {{"url", "https://example.org"}}), (base::Json{{"error", c.error}}))
        << c.name;
    const std::string lines = base::readFile(seen);
    EXPECT_EQ(lines.substr(0, lines.find(' ')), "--headless=new") << lines;
    const std::size_t at = lines.find("--user-data-dir=");
    ASSERT_NE(at, std::string::npos);
    // The flag `--user-data-dir=` is 16 characters long, so the path starts at `at + 16` and its
    // length is the distance to the next blank less 16. The profile path must hold no blank for
    // this.
    const std::string profile = lines.substr(at + 16, lines.find(' ', at) - at - 16);
    EXPECT_NE(profile.find("tovik_agent_browser"), std::string::npos);
    // Driven over a pipe only this process holds, never a port any local process could reach.
    EXPECT_EQ(lines.substr(0, lines.find(" --user-data-dir=")), "--headless=new --remote-debugging-pipe") << lines;
    EXPECT_EQ(lines.find("--remote-debugging-port"), std::string::npos) << lines;
    EXPECT_NE(lines.find(" --no-first-run --no-default-browser-check --disable-gpu --hide-scrollbars "
                         "--window-size=1280,900 about:blank\n"),
              std::string::npos)
        << lines;
    // The script adds the mode of the profile folder on a line of its own after the arguments: 700
    // means the owner alone can enter it.
    EXPECT_NE(lines.find("\n700\n"), std::string::npos) << lines;
    // The script saw the folder while it ran, so its absence here shows that the failed launch
    // removed it.
    EXPECT_FALSE(base::pathExists(profile)) << c.name;
    EXPECT_FALSE(browser->hasSession());
  }
  base::TempDir empty("no_browsers");
  ScopedEnvironment none("CHROME_EXECUTABLE", "");
  // An empty folder as the whole `PATH` keeps browsers installed on the test machine from being
  // found there.
  ScopedEnvironment path("PATH", empty.path());
  auto browser = control();
  EXPECT_EQ(
      handle(*browser, "open", {{"url", "https://example.org"}}),
      (base::Json{
          {"error",
           "CDP launch failed: no Chrome, Chromium or Edge found on this machine (set CHROME_EXECUTABLE)"}}));
}

// The loopback site the real browser is pointed at.
base::Json siteScript() {
  const auto page = [](const std::string& html) {
    base::Json answer = base::Json::object();
    answer["status"] = 200;
    answer["headers"] = base::Json::array({base::Json::array({"Content-Type", "text/html; charset=utf-8"})});
    answer["body"] = html;
    return base::Json::array({answer});
  };
  // The height is fixed by the styles: 200 for the block, 20 for the paragraph and 3000 for the
  // filler make 3220. The button is placed absolutely at 1200 and adds nothing. Its title change
  // needs a mouse-down first, so a click event made by script alone would not count.
  const std::string home =
      "<!doctype "
      "html><html><head><title>Home</title><style>body{margin:0}#top{height:200px;background:#ff0000}"
      "p{margin:0;height:20px}"
      "#go{position:absolute;top:1200px;left:20px;width:200px;height:60px}</style></head><body>"
      "<div id=top></div><p id=hello>Hello visitor</p><button id=go "
      "onmousedown=\"this.dataset.down=1\" "
      "onclick=\"if(this.dataset.down)document.title='Clicked'\">Press</button>"
      "<div style=\"height:3000px\"></div></body></html>";
  // `/slow` delivers its page but its picture hangs, so the load does not finish; `/never` hangs
  // on the page itself, so the navigation gets no answer. The test needs both, because they end
  // differently.
  return base::Json{
      {"routes",
       {{"/", page(home)},
        {"/tall",
         page("<!doctype html><title>Tall</title><body style=\"margin:0\"><div style=\"height:20000px;"
              "background:#0000ff\"></div></body>")},
        {"/slow", page("<!doctype html><title>Slow</title><body>waiting<img src=\"/hang\"></body>")},
        {"/hang", base::Json::array({base::Json{{"hang", true}}})},
        {"/never", base::Json::array({base::Json{{"hang", true}}})}}}};
}

std::array<int, 3> pixelAt(const project::RgbaImage& image, int x, int y) {
  // A point outside the picture gives -1 in each channel. `near` rejects that for the colours used
  // in these tests, since each has a channel of 255.
  if (x >= image.width || y >= image.height) return {-1, -1, -1};
  // Rows follow one another with four bytes a pixel: in a picture 800 wide, the point (10, 10)
  // starts at byte (10 * 800 + 10) * 4 = 32040.
  const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2]};
}

bool near(const std::array<int, 3>& colour, const std::array<int, 3>& expected) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(colour[i] - expected[i]) > 8) return false;
  }
  return true;
}

project::RgbaImage pictureOf(const base::Json& answer) {
  if (!answer.contains("png") || !answer["png"].is_binary()) {
    ADD_FAILURE() << "no picture: " << answer.dump().substr(0, 200);
    return {};
  }
  return project::decodePng(answer["png"].get_binary());
}

TEST(BrowserControl, DrivesARealHeadlessPage) {
  base::EventLoop loop;
  ScopedEnvironment chosen("CHROME_EXECUTABLE", kTestChromium);
  base::testing_http::ScriptedHttpServer site(siteScript());
  base::TempDir project("browser_project");
  base::writeFileAtomically(
      project.file("page.html"),
      "<!doctype html><title>Local</title><body style=\"margin:0;background:#00ff00\">here</body>");
  // Written by the launch callback at each launch, so it describes the newest browser. The test
  // needs it to compare transports and to stop the browser behind the control's back.
  std::optional<LaunchedBrowser> launched;
  BrowserControl control([&] { return std::optional<std::string>(project.path()); },
                         [] { return base::makeReadyFuture(std::optional<std::string>()); },
                         [&launched]() -> base::Future<LaunchedBrowser> {
                           return launchHeadlessChrome().then([&launched](LaunchedBrowser browser) {
                             launched = browser;
                             return browser;
                           });
                         });
  // Short limits keep the hanging pages from slowing the test: the first bounds waiting for a load
  // to finish, the second a command that gets no answer.
  control.setLoadTimeout(std::chrono::seconds(2));
  control.setCommandTimeout(std::chrono::seconds(5));

  EXPECT_EQ(handle(control, "open", {{"url", site.url("/")}, {"width", 800}, {"height", 600}}),
            (base::Json{{"title", "Home"},
                        {"url", site.url("/")},
                        {"documentHeight", 3220},
                        {"width", 800},
                        {"height", 600}}));
  const project::RgbaImage viewport = pictureOf(handle(control, "screenshot"));
  EXPECT_EQ(viewport.width, 800);
  EXPECT_EQ(viewport.height, 600);
  // The first point lies in the red block, which covers rows 0 to 199; the second, at row 500,
  // lies below the block and the paragraph and shows the plain page.
  EXPECT_TRUE(near(pixelAt(viewport, 10, 10), {255, 0, 0}));
  EXPECT_TRUE(near(pixelAt(viewport, 700, 500), {255, 255, 255}));
  EXPECT_EQ(handle(control, "text", {{"selector", "#hello"}}), (base::Json{{"text", "Hello visitor"}}));
  const std::string body = handle(control, "text")["text"].get<std::string>();
  EXPECT_NE(body.find("Hello visitor"), std::string::npos) << body;
  EXPECT_NE(body.find("Press"), std::string::npos) << body;
  // Reading an element that is not on the page is no error, while clicking one is.
  EXPECT_EQ(handle(control, "text", {{"selector", "#nothing"}}), (base::Json{{"text", ""}}));

  EXPECT_EQ(handle(control, "scroll", {{"y", 1000.7}}),
            (base::Json{{"scrollY", 1000}, {"documentHeight", 3220}, {"viewportHeight", 600}}));
  // `toBottom` wins over `y`: 3220 - 600 = 2620. That leaves the button at 1200 outside the view,
  // so the click that follows also has to bring it back in.
  EXPECT_EQ(handle(control, "scroll", {{"toBottom", true}, {"y", 5}}),
            (base::Json{{"scrollY", 2620}, {"documentHeight", 3220}, {"viewportHeight", 600}}));
  // A real press: the button sees its mouse-down before its click.
  EXPECT_EQ(handle(control, "click", {{"selector", "#go"}}),
            (base::Json{{"title", "Clicked"}, {"url", site.url("/")}, {"documentHeight", 3220}}));
  EXPECT_EQ(
      handle(control, "click", {{"selector", "#missing"}}),
      (base::Json{
          {"error", "CDP Input.dispatchMouseEvent failed: на странице нет элемента по селектору #missing"}}));
  // An `x` without a `y` is no position, and without a selector nothing is left to click.
  EXPECT_EQ(
      handle(control, "click", {{"x", 5}}),
      (base::Json{{"error", "CDP Input.dispatchMouseEvent failed: нажатию нужен selector или пара x/y"}}));
  // The width of 390 stays with the page and comes back as the width of the full-page picture
  // below.
  EXPECT_EQ(handle(control, "resize", {{"width", 390}, {"height", 50}})["width"], 390);

  EXPECT_EQ(handle(control, "navigate", {{"url", site.url("/tall")}})["documentHeight"], 20000);
  const project::RgbaImage full = pictureOf(handle(control, "screenshot", {{"fullPage", true}}));
  EXPECT_EQ(full.width, 390);
  // The document is 20000 high, so the full-page picture is cut off at 8000; row 7990 must still
  // be drawn.
  EXPECT_EQ(full.height, 8000);
  EXPECT_TRUE(near(pixelAt(full, 200, 7990), {0, 0, 255}));

  // A page whose load never ends still answers after the load time-out.
  EXPECT_EQ(handle(control, "navigate", {{"url", site.url("/slow")}})["title"], "Slow");
  // A page whose server never answers holds the navigation itself: it fails in time.
  EXPECT_EQ(handle(control, "navigate", {{"url", site.url("/never")}}),
            (base::Json{{"error", "the browser did not answer in time"}}));
  EXPECT_EQ(handle(control, "navigate", {{"url", "http://127.0.0.1:" + std::to_string(closedPort()) + "/"}}),
            (base::Json{{"error", "CDP Page.navigate failed: net::ERR_CONNECTION_REFUSED"}}));
  EXPECT_EQ(handle(control, "navigate", {{"url", "javascript:alert(1)"}}),
            (base::Json{{"error", "the `javascript:` scheme is not allowed here"}}));

  // A file inside the project opens in a new browser; the old one is gone with its profile.
  ASSERT_TRUE(launched);
  // Holding the first transport keeps its memory in use, so the second one cannot get the same
  // address and the comparison of pointers means something.
  const std::shared_ptr<CdpTransport> first = launched->transport;
  const base::Json local = handle(control, "open", {{"url", fileUrl(project.file("page.html"))}});
  EXPECT_EQ(local["title"], "Local");
  EXPECT_EQ(local["width"], 1280);
  EXPECT_NE(launched->transport, first);
  EXPECT_TRUE(near(pixelAt(pictureOf(handle(control, "screenshot")), 5, 5), {0, 255, 0}));

  // The browser dies under the page.
  base::waitFor(launched->stop());
  EXPECT_EQ(handle(control, "text"), (base::Json{{"error", "CDP connection failed: the browser went away"}}));
  // A dead browser still counts as a session: calls answer with an error until `close` clears it,
  // and after that they answer `none`.
  EXPECT_TRUE(control.hasSession());
  EXPECT_EQ(handle(control, "close"), (base::Json{{"closed", true}}));
  EXPECT_FALSE(control.hasSession());
  EXPECT_EQ(handle(control, "text"), "none");
}

// Answers until one holds an error (a load stopped later than the call that caused it is told
// with the next answer), for at most a generous while.
std::vector<base::Json> answersUntilError(base::EventLoop& loop, BrowserControl& control, const std::string& op) {
  std::vector<base::Json> answers;
  // If the time runs out, the last answer holds no error, and the caller's comparison with the
  // refusal fails.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    // All answers are kept, not just the last, so the caller can check that none of them showed
    // the forbidden text on the way.
    answers.push_back(handle(control, op));
    if (answers.back().contains("error")) break;
    loop.runUntilIdle();
    ::usleep(20000);
  }
  return answers;
}

TEST(BrowserControl, FilePagesStayInsideTheProjectOnEveryLoad) {
  base::EventLoop loop;
  ScopedEnvironment chosen("CHROME_EXECUTABLE", kTestChromium);
  base::TempDir project("guarded_project");
  base::TempDir outside("guarded_outside");
  const std::string secret = outside.file("key.html");
  base::writeFileAtomically(secret, "<!doctype html><title>Key</title><body>PRIVATE-KEY-TEXT</body>");
  // Changes the title if it ever runs, which would make it visible in answers that carry a title.
  base::writeFileAtomically(outside.file("leak.js"), "document.title='LEAKED-BY-SCRIPT';");
  const std::string away = fileUrl(secret);
  const auto page = [&](const std::string& name, const std::string& html) {
    base::writeFileAtomically(project.file(name), "<!doctype html>" + html);
    return fileUrl(project.file(name));
  };
  // The delay is 0, so the redirect starts as soon as the page is read and may be stopped before
  // or after `open` answers.
  const std::string refresh =
      page("refresh.html", "<meta http-equiv=\"refresh\" content=\"0; url=" + away + "\"><title>Refresh</title>moving");
  const std::string script = page("script.html", "<title>Script</title><script>location.href=\"" + away + "\"</script>");
  const std::string parts = page("parts.html", "<title>Parts</title>parts<iframe src=\"" + away +
                                                   "\"></iframe><script src=\"" + fileUrl(outside.file("leak.js")) +
                                                   "\"></script>");
  // A script inside the project has to load: it turns the title from `Loading` into `Links`, which
  // the test expects in the answer to `open`.
  base::writeFileAtomically(project.file("ready.js"), "document.title='Links';");
  const std::string links = page(
      "links.html",
      "<title>Loading</title><script src=\"ready.js\"></script><body style=\"margin:0\">"
      "<a id=here href=\"" + away + "\" style=\"display:block;height:40px\">here</a>"
      "<a id=tab target=_blank href=\"" + away + "\" style=\"display:block;height:40px\">tab</a>"
      "<a id=linked href=\"linked.html\" style=\"display:block;height:40px\">linked</a></body>");
  // A link inside the project that leads out of it.
  std::filesystem::create_symlink(secret, project.file("linked.html"));
  BrowserControl control([&] { return std::optional<std::string>(project.path()); },
                         [] { return base::makeReadyFuture(std::optional<std::string>()); });
  control.setLoadTimeout(std::chrono::seconds(2));
  // Names the resolved target, so the link `linked.html` is expected to give the same text as the
  // direct address.
  const base::Json refused{{"error", "file:// outside the project is refused: " + canonicalBrowserPath(secret) +
                                         " (attach the file to the chat and open it from `.tovik/attachments/`)"}};
  const auto neverShown = [](const std::vector<base::Json>& answers) {
    for (const base::Json& answer : answers) {
      const std::string text = answer.dump();
      if (text.find("PRIVATE-KEY-TEXT") != std::string::npos || text.find("LEAKED") != std::string::npos)
        return false;
    }
    return true;
  };

  // A redirect by the page and one by its script are stopped; the answer says so.
  for (const std::string& address : {refresh, script}) {
    std::vector<base::Json> answers{handle(control, "open", {{"url", address}})};
    if (!answers.back().contains("error")) {
      const std::vector<base::Json> later = answersUntilError(loop, control, "text");
      answers.insert(answers.end(), later.begin(), later.end());
    }
    EXPECT_EQ(answers.back(), refused) << address;
    EXPECT_TRUE(neverShown(answers)) << address;
    EXPECT_TRUE(neverShown({handle(control, "text")})) << address;
  }
  // A frame and a script of the page from outside never load; the page itself does. Either
  // refusal may come first.
  const base::Json withParts = handle(control, "open", {{"url", parts}});
  const base::Json scriptRefused{
      {"error", "file:// outside the project is refused: " + canonicalBrowserPath(outside.file("leak.js")) +
                    " (attach the file to the chat and open it from `.tovik/attachments/`)"}};
  EXPECT_TRUE(withParts == refused || withParts == scriptRefused) << withParts.dump();
  // The answer now carries no refusal, so an earlier one is not repeated, and the title is still
  // the page's own, so the outside script did not run.
  EXPECT_EQ(handle(control, "resize", {{"width", 800}, {"height", 600}})["title"], "Parts");
  // Links clicked on a page inside, in its own tab, in a new one, or through a link in the
  // project that leads out.
  for (const char* link : {"#here", "#tab", "#linked"}) {
    EXPECT_EQ(handle(control, "open", {{"url", links}})["title"], "Links") << link;
    std::vector<base::Json> answers{handle(control, "click", {{"selector", link}})};
    // The click's own call can fail as its page navigates away; the refusal of what that page
    // then loads comes with the next answer.
    const bool navigatedAway = answers.back().value("error", "").find("navigated or closed") != std::string::npos;
    if (!answers.back().contains("error") || navigatedAway) {
      const std::vector<base::Json> later = answersUntilError(loop, control, "text");
      answers.insert(answers.end(), later.begin(), later.end());
    }
    EXPECT_EQ(answers.back(), refused) << link;
    EXPECT_TRUE(neverShown(answers)) << link;
  }
}

TEST(WebPreviewLauncher, OneWindowWithItsOwnProfileGoneWhenItCloses) {
  base::EventLoop loop;
  base::TempDir scripts("launcher_scripts");
  const std::string seen = scripts.file("seen");
  // The window stays until it is told to close (a file appears).
  const std::string stop = scripts.file("close");
  // Writes its arguments down first and then looks every 0.05 seconds for the file that stands for
  // closing the window.
  ScopedEnvironment chosen("CHROME_EXECUTABLE", writeScript(scripts, "window",
                                                            "echo \"$@\" > " + seen + "\nwhile [ ! -f " +
                                                                stop + " ]; do sleep 0.05; done\n"));
  WebPreviewLauncher launcher;
  EXPECT_EQ(launcher.launch("http://127.0.0.1:5/"), WebPreviewLaunchResult::launched);
  EXPECT_EQ(launcher.launch("http://127.0.0.1:5/"), WebPreviewLaunchResult::alreadyRunning);
  // Copied now, because the launcher's path is empty once the window has closed.
  const std::string profile = launcher.profilePath();
  ASSERT_FALSE(profile.empty());
  EXPECT_NE(profile.find("tovik_web_preview_profile"), std::string::npos) << profile;
  // The shell creates the file before `echo` fills it, so waiting for it to exist would not be
  // enough.
  pumpUntil(loop, [&] { return base::pathExists(seen) && !base::readFile(seen).empty(); });
  // The address reaches the browser over its pipe, never on its command line.
  EXPECT_EQ(base::readFile(seen), "--app=about:blank --remote-debugging-pipe --user-data-dir=" + profile +
                                      " --no-first-run --no-default-browser-check\n");
  // The user closes the window: idle again, and the profile is gone.
  base::writeFileAtomically(stop, "");
  // The launcher learns of the exit through the loop, so the loop has to run before the state is
  // checked.
  pumpUntil(loop, [&] { return !launcher.running(); });
  EXPECT_FALSE(base::pathExists(profile));
  EXPECT_EQ(launcher.profilePath(), "");
  EXPECT_EQ(toString(WebPreviewLaunchResult::chromeNotFound), "WebPreviewLaunchResult.chromeNotFound");
  // A second window starts afresh, and stop ends it and its profile.
  ::unlink(stop.c_str());
  // The file that closes the window has to be gone first, or the new script would end at once.
  EXPECT_EQ(launcher.launch("http://127.0.0.1:6/"), WebPreviewLaunchResult::launched);
  const std::string second = launcher.profilePath();
  EXPECT_NE(second, profile);
  launcher.stop();
  EXPECT_FALSE(launcher.running());
  EXPECT_FALSE(base::pathExists(second));
  launcher.stop();
  base::TempDir empty("no_browsers");
  ScopedEnvironment none("CHROME_EXECUTABLE", "");
  ScopedEnvironment path("PATH", empty.path());
  EXPECT_EQ(launcher.launch("http://127.0.0.1:5/"), WebPreviewLaunchResult::chromeNotFound);
}

}  // namespace browser_control_test
}  // namespace tovik::editor
