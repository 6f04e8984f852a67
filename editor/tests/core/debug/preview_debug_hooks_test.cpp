/*
 * Checks the hooks that let a debug client ask about the preview panel and press its toolbar
 * actions. They are called through invokeHook on a server that is never started, so no port is
 * involved. Each question goes from the hook to the session hub and on to the panel enrolled
 * there, which is a fake whose callbacks supply the answers. With nothing enrolled, each hook
 * falls back to its own empty answer.
 */
#include "editor/core/debug/preview_debug_hooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "agent_tools/studio/preview_session.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/core/debug/debug_control_server.h"
#include "editor/tests/fake_preview_session.h"

namespace tovik::editor {
namespace preview_debug_hooks_test {

// The server keeps hooks only while the debug switch is on; this turns it on for one test.
class PreviewDebugHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TOVIK_DEBUG_CONTROL");
    // Stays empty when the variable was unset, so that TearDown can tell unset from empty.
    if (old) saved = old;
    ::setenv("TOVIK_DEBUG_CONTROL", "1", 1);
    // Must come after the switch is on, because a server that is switched off drops the hooks it
    // is given.
    registerPreviewDebugHooks(server, sessions);
  }
  void TearDown() override {
    if (saved)
      ::setenv("TOVIK_DEBUG_CONTROL", saved->c_str(), 1);
    else
      ::unsetenv("TOVIK_DEBUG_CONTROL");
  }

  std::string ask(const std::string& hook, const DebugControlServer::Parameters& parameters = {}) {
    return base::waitFor(server.invokeHook(hook, parameters)).value_or("<none>");
  }

  std::optional<std::string> saved;
  base::EventLoop loop;
  DebugControlServer server{loop};
  agent_tools::PreviewSessionHub sessions;
};

TEST_F(PreviewDebugHooksTest, WithoutAPanelTheHooksAnswerTheirEmptyForms) {
  // The state hook answers with an empty object, so a client can parse the reply in either case.
  EXPECT_EQ(ask("preview.state"), "{}");
  EXPECT_EQ(ask("preview.action", {{"action", "preview:window"}}), "no preview or no preview action");
  EXPECT_EQ(ask("preview.ticket"), "");
  EXPECT_EQ(ask("preview.token"), "");
}

TEST_F(PreviewDebugHooksTest, TheHooksReachThePanelOnScreen) {
  testing::FakePreviewSession panel;
  panel.onDebugReport = [] {
    return base::makeReadyFuture(base::Json{{"source", "web"}, {"elements", base::Json::array({"title"})}});
  };
  std::vector<std::string> actions;
  panel.onToolbarAction = [&actions](const std::string& action) { actions.push_back(action); };
  panel.onOneUseSiteUrl = [] { return std::optional<std::string>("http://127.0.0.1:4100/?tovik_ticket=ab"); };
  // The registration keeps the panel enrolled. It is declared after the panel and so is destroyed
  // first, and the hub is not left with a panel that is gone.
  agent_tools::PreviewSessionRegistration registration = sessions.enroll(panel);

  // Compared as parsed JSON, so spacing and key order do not matter.
  EXPECT_EQ(base::parseJson(ask("preview.state")),
            (base::Json{{"source", "web"}, {"elements", base::Json::array({"title"})}}));
  EXPECT_EQ(ask("preview.ticket"), "http://127.0.0.1:4100/?tovik_ticket=ab");
  // Set after enrolling: the hook reads the panel when it is asked and keeps no earlier copy.
  panel.token = "0123456789abcdef0123456789abcdef";
  EXPECT_EQ(ask("preview.token"), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(ask("preview.action", {{"action", "preview:source:web"}}), "done");
  // Only the toolbar's own actions pass; another word or none reaches nothing.
  EXPECT_EQ(ask("preview.action", {{"action", "git:commit"}}), "no preview or no preview action");
  EXPECT_EQ(ask("preview.action"), "no preview or no preview action");
  // Four requests in the list's reach would show here; just the one accepted action may arrive.
  EXPECT_EQ(actions, std::vector<std::string>{"preview:source:web"});

  panel.onOneUseSiteUrl = [] { return std::optional<std::string>(); };
  EXPECT_EQ(ask("preview.ticket"), "") << "no site served";
}

TEST_F(PreviewDebugHooksTest, TheNewestPanelAnswersAndAnOlderOneGoingLeavesIt) {
  testing::FakePreviewSession older;
  older.onDebugReport = [] { return base::makeReadyFuture(base::Json{{"panel", "older"}}); };
  testing::FakePreviewSession newer;
  newer.onDebugReport = [] { return base::makeReadyFuture(base::Json{{"panel", "newer"}}); };
  agent_tools::PreviewSessionRegistration first = sessions.enroll(older);
  agent_tools::PreviewSessionRegistration second = sessions.enroll(newer);
  // Withdrawing the older panel must remove only its own entry. A hub that cleared its current
  // panel on any withdrawal would answer "{}" here.
  first.reset();
  EXPECT_EQ(base::parseJson(ask("preview.state")), (base::Json{{"panel", "newer"}}));
  second.reset();
  // The older panel has already gone, so there is none to fall back to.
  EXPECT_EQ(ask("preview.state"), "{}");
}

}  // namespace preview_debug_hooks_test
}  // namespace tovik::editor
