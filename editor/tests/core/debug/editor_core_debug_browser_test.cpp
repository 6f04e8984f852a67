/*
 * Opens a page from another origin in a real headless Chromium and checks that nothing it sends
 * makes the debug server run a hook. One event loop carries the debug server and the page server,
 * and is stopped when the browser process ends. The page asks for /done once its fetches and its
 * image have settled, so a hook count of zero cannot come from a page whose script never ran. HOME
 * and the debug switch are set before the server is built, because it starts under them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/net/http_server.h"
#include "base/process/run_process.h"
#include "editor/core/debug/debug_control_server.h"

namespace tovik::editor {
namespace debug_browser_test {

// A page of another origin tries every way a page can reach the debug server: plain and
// credentialed fetches, an image, a form post, a navigation in a frame. None may run a hook.
std::string attackingPage(int debugPort, int pagePort) {
  // The query names the hook that the test registers, so a request that got through would raise
  // its count.
  std::string target = "http://127.0.0.1:" + std::to_string(debugPort) + "/hook?name=probe";
  return "<!doctype html><html><body><script>\n"
         "const target = '" + target + "';\n"
         "const tries = [\n"
         "  fetch(target, {mode: 'no-cors'}).catch(() => {}),\n"
         "  fetch(target, {headers: {Authorization: 'Bearer guess'}}).catch(() => {}),\n"
         "  fetch(target.replace('127.0.0.1', 'localhost'), {mode: 'no-cors'}).catch(() => {}),\n"
         "  new Promise(done => { const i = new Image(); i.onload = i.onerror = done; i.src = target; }),\n"
         "];\n"
         "const frame = document.createElement('iframe'); frame.src = target; document.body.appendChild(frame);\n"
         "const form = document.createElement('form'); form.method = 'POST'; form.action = target;\n"
         "form.target = 'sink'; document.body.appendChild(form);\n"
         "const sink = document.createElement('iframe'); sink.name = 'sink'; document.body.appendChild(sink);\n"
         "form.submit();\n"
         "Promise.all(tries).then(() => fetch('http://127.0.0.1:" + std::to_string(pagePort) + "/done'))\n"
         "  .then(() => { document.title = 'tried'; });\n"
         "</script></body></html>";
}

TEST(DebugControlBrowser, APageOfAnotherOriginChangesNothing) {
  const char* chromium = std::getenv("TOVIK_CHROMIUM") ? std::getenv("TOVIK_CHROMIUM") : "/usr/bin/chromium";
  // Skips before the environment is touched, so a machine without the browser is left as it was.
  if (!base::isFile(chromium)) GTEST_SKIP() << "no Chromium at " << chromium;
  base::EventLoop loop;
  base::TempDir home("tovik-debug-browser");
  const char* oldHome = std::getenv("HOME");
  // Copied because setenv may invalidate the pointer getenv returned. After that, oldHome only
  // tells whether HOME was set at all.
  std::string savedHome = oldHome ? oldHome : "";
  ::setenv("HOME", home.path().c_str(), 1);
  ::setenv("TOVIK_DEBUG_CONTROL", "1", 1);

  DebugControlServer server(loop);
  int hookRuns = 0;
  server.registerHook("probe", [&](const DebugControlServer::Parameters&) {
    ++hookRuns;
    return base::makeReadyFuture(std::optional<std::string>("ran"));
  });
  server.start().get();
  // The port is dereferenced unchecked, so the start has to be finished and the switch on by now.
  int debugPort = *server.port();

  bool pageFinished = false;
  // The handler refers to pages inside its own initializer. That holds because it runs only when a
  // request arrives, after the object is built and listening.
  base::HttpServer pages(loop, [&](base::HttpServerRequest request) {
    base::HttpServerResponse response;
    if (request.path == "/done") {
      pageFinished = true;
    } else {
      response.contentType = "text/html; charset=utf-8";
      response.body = attackingPage(debugPort, pages.port());
    }
    return base::makeReadyFuture(std::move(response));
  });
  // Port 0 lets the system pick a free one, and pages.port() is read only afterwards.
  pages.listenOnLoopback(0);

  base::TempDir profile("tovik-debug-chromium");
  base::ProcessOptions options;
  options.program = chromium;
  options.arguments = {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                       "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile.path(),
                       "--virtual-time-budget=5000", "--dump-dom",
                       "http://localhost:" + std::to_string(pages.port()) + "/"};
  auto run = base::runProcess(options, std::chrono::seconds(90));
  bool done = false;
  (void)run.then([&](const base::ProcessResult&) {
    done = true;
    loop.stop();
  });
  // If the process has already ended, the callback may have run inside then(). Its stop() would be
  // spent, and running the loop now would wait for a second one that never comes.
  if (!done) loop.run();
  base::ProcessResult result = run.get();
  if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
  ::unsetenv("TOVIK_DEBUG_CONTROL");

  ASSERT_FALSE(result.timedOut);
  // Without this check the zero below would also hold for a browser that failed to load the page.
  // Its error output is cut to 2000 characters to keep the failure readable.
  EXPECT_TRUE(pageFinished) << "the page ran its attempts: " << result.standardError.substr(0, 2000);
  EXPECT_EQ(hookRuns, 0);
  server.stop().get();
}

}  // namespace debug_browser_test
}  // namespace tovik::editor
