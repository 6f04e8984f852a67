/*
 * Exercises the router that turns links and command lines into project paths, over an in-memory
 * messenger pair with the router on one end and a fake window side on the other. On start the
 * router asks for what is pending; afterwards the window side pushes calls to it. Both routes end
 * in one handler, which records the paths it accepts, while the logger captures each line for
 * exact comparison. Answers must be installed before the router starts, or its requests find no
 * handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/studio_platform.h"
#include "app/logging/app_logger.h"
#include "base/loop/event_loop.h"
#include "editor/services/deep_link_router.h"
#include "editor/services/open_project_link.h"
#include "quillon/services/binary_messenger.h"
#include "quillon/services/method_channel.h"

namespace tovik::editor {
namespace {

// Members are declared in dependency order: the messenger pair precedes the router and the channel
// that use its two ends, and `logged` precedes the logger that appends to it.
struct RouterBench {
  base::EventLoop loop;
  std::pair<std::shared_ptr<quillon::BinaryMessenger>, std::shared_ptr<quillon::BinaryMessenger>> pair =
      quillon::BinaryMessenger::createPair();
  std::vector<std::string> logged;
  app::AppLogger logger{[](app::LogLevel) { return true; },
                        [this](app::LogLevel, std::string_view line) { logged.emplace_back(line); }};
  DeepLinkRouter router{pair.first, &logger};
  quillon::MethodChannel native{pair.second, app::StudioPlatform::kWindowChannel};
  std::vector<std::string> taken;

  RouterBench() {
    // The return value tells the router whether the link was taken; a false answer is what leads
    // to the "nobody took" line.
    router.addHandler([this](const std::string& link) {
      const std::optional<std::string> path = openProjectPathFrom(link);
      if (path) taken.push_back(*path);
      return path.has_value();
    });
  }
  // The native side answers the two pending lists, or has no handler at all.
  void answer(std::optional<quillon::MethodResult> links, std::optional<quillon::MethodResult> lines) {
    // Captures by copy, since the handler outlives this call and its arguments. Any method other
    // than "pendingDeepLinks" gets the command lines.
    native.setMethodCallHandler([=](const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
      respond(call.method == "pendingDeepLinks" ? links : lines);
    });
  }
  // The reply is not awaited; running the loop until idle lets the router handle the call before
  // the test looks at the results.
  void send(const std::string& method, quillon::EncodableValue argument) {
    native.invokeMethod(method, std::move(argument));
    loop.runUntilIdle();
  }
};

TEST(DeepLinkRouter, PendingLinksThenCommandLinesAreOfferedToTheHandlersInOrder) {
  RouterBench bench;
  // Covers the filtering of entries: surrounding spaces are trimmed, while "word" and the number 7
  // are dropped without a log line. The https link is still offered, and then refused.
  bench.answer(quillon::MethodResult::ok(quillon::EncodableList{" tovik://open?path=%2Fhome%2Fu%2Fmy+app ",
                                                                "word", "https://example.com/x", 7}),
               quillon::MethodResult::ok(quillon::EncodableList{"tovik_studio /srv/site", "tovik_studio --preview /p",
                                                                "tovik_studio"}));
  base::waitFor(bench.router.start());
  // Form decoding turns %2F into "/" and "+" into a space, hence "/home/u/my app".
  EXPECT_EQ(bench.taken, (std::vector<std::string>{"/home/u/my app", "/srv/site"}));
  // A command line with a project is first rewritten as an open link: "/srv/site" is logged as
  // path=%2Fsrv%2Fsite, so it takes the same route as a real link. Lines without a project are
  // logged but never offered.
  EXPECT_EQ(bench.logged, (std::vector<std::string>{
                              "[DeepLinkRouter] deep link: tovik://open?path=%2Fhome%2Fu%2Fmy+app",
                              "[DeepLinkRouter] deep link: https://example.com/x",
                              "[DeepLinkRouter] nobody took https://example.com/x",
                              "[DeepLinkRouter] deep link: tovik://open?path=%2Fsrv%2Fsite",
                              "[DeepLinkRouter] launch args carried no project: tovik_studio --preview /p",
                              "[DeepLinkRouter] launch args carried no project: tovik_studio",
                          }));

  // Later calls from the window: links and command lines; other methods and arguments are ignored.
  bench.logged.clear();
  // The form without slashes after the scheme is accepted as well.
  bench.send("deepLink", std::string("tovik:open?path=%2Fthird"));
  // The path may also come as an --open= option instead of a bare argument.
  bench.send("launchArgs", std::string("tovik_studio --open=/fourth"));
  bench.send("deepLink", std::int32_t(3));
  bench.send("other", std::string("tovik://open?path=%2Fnever"));
  EXPECT_EQ(bench.taken, (std::vector<std::string>{"/home/u/my app", "/srv/site", "/third", "/fourth"}));
  // One line for each of the two calls that were taken; the integer argument and the unknown
  // method add nothing.
  EXPECT_EQ(bench.logged.size(), 2u);
}

TEST(DeepLinkRouter, AMissingOrFailingWindowPlugInIsLoggedAndStartStillEnds) {
  {
    // With no handler on the window side, each of the two requests is logged as unavailable, and a
    // failed first request does not stop the second.
    RouterBench missing;
    base::waitFor(missing.router.start());
    EXPECT_EQ(missing.logged, (std::vector<std::string>{"[DeepLinkRouter] deep links unavailable on this platform",
                                                        "[DeepLinkRouter] launch args unavailable on this platform"}));
  }
  RouterBench failing;
  // One error has a message and the other only a code, so the log reads "io: pipe closed" for the
  // first and plain "denied" for the second.
  failing.answer(quillon::MethodResult::error("io", "pipe closed"), quillon::MethodResult::error("denied"));
  base::waitFor(failing.router.start());
  EXPECT_EQ(failing.logged,
            (std::vector<std::string>{"[DeepLinkRouter] deep links: io: pipe closed", "[DeepLinkRouter] launch args: denied"}));
}

TEST(OpenProjectLink, APathTravelsFormEncodedAndReadsBackWhole) {
  EXPECT_EQ(openProjectLink("/home/u/My App"), "tovik://open?path=%2Fhome%2Fu%2FMy+App");
  // A literal plus must become %2B, because a bare "+" would read back as a space.
  EXPECT_EQ(openProjectLink("C:\\a+b"), "tovik://open?path=C%3A%5Ca%2Bb");
  // These paths hold characters that would break the query if left raw: "&" and "=" separate
  // fields, "%" starts an escape, and "ü" lies outside ASCII.
  for (const std::string path : {"/home/u/My App", "/tmp/a+b&c=d/ü", "/x/100%"})
    EXPECT_EQ(openProjectPathFrom(openProjectLink(path)), path);
}

}  // namespace
}  // namespace tovik::editor
