/*
 * Tests the version history from session to window over an in-memory FakeCloud, whose hooks stand
 * in for the platform. The first tests drive a VersionHistorySession directly and through
 * "history:" action strings; the fixture then mounts a small markup document and reads back the
 * variables the data builder publishes; the last test taps through the native dialog. A session is
 * opened first, which reads the revisions and the current id, and a restore is then asked for and
 * confirmed in two separate steps. The hooks read FakeCloud's fields when they are called, so a
 * test can change the cloud between steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "editor/services/version_history_session.h"
#include "editor/version_history/version_history_action.h"
#include "editor/version_history/version_history_data_builder.h"
#include "editor/version_history/version_history_dialog.h"
#include "editor/tests/dialog_page_fixture.h"
#include "editor/tests/guest_panels_fixture.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/tests/scoped_builders.h"

namespace tovik::editor {
namespace version_history_test {

// A revision without a number is labelled by its id, which is why the tests expect "r2" for the
// second row but "1" for the first.
platform::RevisionSummary revision(std::string id, std::optional<std::int64_t> number,
                                   std::optional<std::string> committedAt = std::nullopt,
                                   std::optional<std::int64_t> files = std::nullopt) {
  platform::RevisionSummary summary;
  summary.revisionId = std::move(id);
  summary.revision = number;
  summary.committedAt = std::move(committedAt);
  summary.fileCount = files;
  return summary;
}

// A cloud with two revisions, the second current, whose checkout answers as told.
struct FakeCloud {
  // Read again at each isLinked call, so flipping it affects a session that is already open.
  bool linked = true;
  std::vector<platform::RevisionSummary> revisions = {revision("r1", 1, "2026-03-04T23:30:00Z", 12),
                                                      revision("r2", std::nullopt)};
  // Starts at the newer revision, which leaves r1 as the one that can be restored; a successful
  // checkout moves it.
  std::optional<std::string> current = std::string("r2");
  bool checkoutWorks = true;
  // One "id label" entry per checkout call, failed calls included.
  std::vector<std::string> checkedOut;
  PlatformVersionHistorySync sync() {
    PlatformVersionHistorySync hooks;
    // The hooks hold a pointer to this FakeCloud, so it must stay in place and outlive any session
    // built from them. The tests declare the cloud before the session for that reason.
    hooks.isLinked = [this] { return linked; };
    hooks.revisionHistory = [this] { return base::makeReadyFuture(revisions); };
    hooks.syncedRevisionId = [this] { return base::makeReadyFuture(current); };
    hooks.checkoutRevision = [this](const std::string& id, const std::string& label) {
      // Recorded before the outcome is decided, so a test can count attempts even while
      // checkoutWorks is false.
      checkedOut.push_back(id + " " + label);
      // Moving the current id here lets the session's next read report the restored revision; a
      // failed checkout leaves r2 current and r1 still on offer.
      if (checkoutWorks) current = id;
      return base::makeReadyFuture(checkoutWorks);
    };
    return hooks;
  }
};

TEST(VersionHistorySessionTest, LabelsAndDatesInTheTextsOwnZone) {
  EXPECT_EQ(VersionHistorySession::labelOf(revision("abc", 7)), "7");
  EXPECT_EQ(VersionHistorySession::labelOf(revision("abc", std::nullopt)), "abc");
  // The day is taken as written, without converting to the machine's zone: 2026-03-04T23:30:00Z
  // stays 4.3.2026, although a clock one hour east of UTC would already show 5 March. Day and
  // month lose their leading zeros, and a text without a time part is accepted.
  const std::vector<std::pair<std::optional<std::string>, std::string>> dates = {
      {"2026-03-04T23:30:00Z", "4.3.2026"},        {"2026-12-31T23:59:59+05:00", "31.12.2026"},
      {"2026-01-09", "9.1.2026"},                  {std::nullopt, ""},
      {"yesterday", ""},                           {"2026-13-01T00:00:00Z", ""},
  };
  for (const auto& [text, expected] : dates) EXPECT_EQ(VersionHistorySession::dateOf(text), expected) << text.value_or("-");
}

TEST(VersionHistoryActionTest, VerbsAndTheRestoreExchange) {
  base::EventLoop loop;
  FakeCloud cloud;
  VersionHistorySession session(cloud.sync());
  // The restore checks below depend on the loaded list and current id, so the session has to
  // finish opening first.
  base::waitFor(session.open());
  int closed = 0;
  auto act = [&](const std::string& action) { return handleVersionHistoryAction(session, action, [&] { ++closed; }); };

  struct Case {
    const char* action;
    bool handled;
  };
  // The handled flag says whether the string belongs to the history, not whether it had an effect.
  // An unknown verb or a missing colon is left to other handlers, while "history:restore" without
  // an id is claimed and does nothing. Extra text after "close" is ignored, and as that is the one
  // closing row, the counter ends at 1.
  for (const Case& c : std::vector<Case>{{"history:", false},
                                         {"history:nope", false},
                                         {"historyclose", false},
                                         {"layers:select:x", false},
                                         {"history:close:anything", true},
                                         {"history:restore", true}}) {
    EXPECT_EQ(act(c.action), c.handled) << c.action;
  }
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(session.pending()) << "restore without an id changes nothing";

  EXPECT_TRUE(act("history:restore:r2"));
  EXPECT_FALSE(session.pending()) << "the current revision is not restored";
  // An id that is not in the loaded list is still claimed as a history action, but no question is
  // opened for it.
  EXPECT_TRUE(act("history:restore:missing"));
  EXPECT_FALSE(session.pending());
  EXPECT_TRUE(act("history:restore:r1"));
  ASSERT_TRUE(session.pending());
  EXPECT_TRUE(act("history:cancel"));
  EXPECT_FALSE(session.pending());

  act("history:restore:r1");
  EXPECT_TRUE(act("history:confirm"));
  // Confirming starts asynchronous work; running the loop until idle lets both the checkout and
  // the following re-read of the history finish before the checks.
  loop.runUntilIdle();
  // The hook receives the id together with the label shown to the user, here "r1" and its revision
  // number 1.
  EXPECT_EQ(cloud.checkedOut, std::vector<std::string>{"r1 1"});
  EXPECT_EQ(session.outcome(), RestoreOutcome::restored);
  EXPECT_EQ(session.currentRevisionId(), std::string("r1")) << "the history was read again";
  EXPECT_TRUE(act("history:confirm")) << "nothing pending: handled, nothing done";
  EXPECT_EQ(cloud.checkedOut.size(), 1u);
  EXPECT_TRUE(act("history:dismiss"));
  EXPECT_EQ(session.outcome(), RestoreOutcome::none);

  // One verb toggles both ways: the first call maximizes the window and the second restores it.
  EXPECT_TRUE(act("history:window"));
  EXPECT_TRUE(session.maximized());
  act("history:window");
  EXPECT_FALSE(session.maximized());
}

TEST(VersionHistorySessionTest, AFailingReadEndsAsAnEmptyList) {
  base::EventLoop loop;
  PlatformVersionHistorySync sync;
  sync.isLinked = [] { return true; };
  // The hook throws at the call itself instead of returning a failed future, so open() has to cope
  // with an exception raised before there is anything to wait for. It must still end as loaded and
  // not loading, or the list would stay in its loading state.
  sync.revisionHistory = []() -> base::Future<std::vector<platform::RevisionSummary>> {
    throw std::runtime_error("offline");
  };
  VersionHistorySession session(sync);
  base::waitFor(session.open());
  EXPECT_TRUE(session.loaded());
  EXPECT_FALSE(session.loading());
  EXPECT_TRUE(session.revisions().empty());
}

// Mounts a document whose VersionHistoryData element is built from this fixture's session. Members
// are destroyed in reverse order, so the session goes before the host; the order of declaration
// matters here.
class VersionHistoryDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to be registered before show() builds the document. The builder gets the session through
    // a callback that points into the fixture.
    builders.add(
        {std::make_shared<VersionHistoryDataBuilder>([this] { return &session; })});
  }
  void TearDown() override {
    // Replaces the mounted document and pumps once so that its views are let go while the session
    // they use still exists; the host itself is destroyed after the session.
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
  }
  void show() {
    // The root declares the variables and passes them to the element as parameters. The builder
    // writes its results into them, which is what valueOf() reads.
    root = language::TovikElementParser::fromString(
        "Column @listState: \"\" @items: 0 @count: 0 @pendingLabel: \"\" @outcome: \"\" @linked: 0\n"
        "  VersionHistoryData listState: $listState items: $items count: $count pendingLabel: $pendingLabel "
        "outcome: $outcome linked: $linked\n"
        "    SizedBox id: loading\n"
        "    SizedBox id: ready\n");
    host.setRootView(quillon::makeView<render::TovikBuilder>(root));
    host.pump();
  }
  language::TovikValue valueOf(const std::string& name) {
    // Reads the variable behind a parameter of the first child. The name must be one of the
    // parameters spelled in the markup, since the lookup result is used unchecked.
    return root->children.at(0)->params.find(name)->objectPtr<language::TovikSubscribeVariable>()->value();
  }

  base::EventLoop loop;
  quillon::HeadlessHost host{{200, 200}};
  FakeCloud cloud;
  VersionHistorySession session{cloud.sync()};
  language::TovikRootElementPtr root;
  // What it adds to the default register goes when it ends.
  render::testing::ScopedBuilders builders;
};

TEST_F(VersionHistoryDataTest, PublishesTheRowsAndTheirStates) {
  show();
  EXPECT_EQ(valueOf("listState"), language::TovikValue("loading")) << "before the first load";
  base::waitFor(session.open());
  // Opening changes the session, but the variables follow when the document is rebuilt, so a pump
  // is needed before reading them.
  host.pump();
  EXPECT_EQ(valueOf("listState"), language::TovikValue("ready"));
  EXPECT_EQ(valueOf("count"), language::TovikValue(std::int64_t(2)));
  const auto rows = valueOf("items").asList();
  ASSERT_EQ(rows->items.size(), 2u);
  const auto first = rows->items[0].asMap();
  EXPECT_EQ(first->get("label"), language::TovikValue("1"));
  EXPECT_EQ(first->get("date"), language::TovikValue("4.3.2026"));
  // The file count is published as text, unlike the integer "count" above.
  EXPECT_EQ(first->get("files"), language::TovikValue("12"));
  EXPECT_EQ(first->get("isCurrent"), language::TovikValue(false));
  EXPECT_EQ(first->get("restoreAction"), language::TovikValue("history:restore:r1"));
  const auto second = rows->items[1].asMap();
  EXPECT_EQ(second->get("label"), language::TovikValue("r2"));
  EXPECT_EQ(second->get("isCurrent"), language::TovikValue(true));
  EXPECT_EQ(second->get("restoreAction"), language::TovikValue(""));

  session.askRestore("r1");
  host.pump();
  EXPECT_EQ(valueOf("pendingLabel"), language::TovikValue("1"));

  // Changing the plain field notifies nobody. Cancelling the pending restore changes the session,
  // and the pump after it publishes the new link state, which takes precedence over the two
  // revisions still loaded.
  cloud.linked = false;
  session.cancelRestore();
  host.pump();
  EXPECT_EQ(valueOf("listState"), language::TovikValue("notLinked"));
  EXPECT_EQ(valueOf("linked"), language::TovikValue(false));
}

TEST_F(VersionHistoryDataTest, AnEmptyHistoryIsEmptyOnceLoaded) {
  // Cleared before open(), because the hook reads the list when it is called.
  cloud.revisions.clear();
  show();
  base::waitFor(session.open());
  host.pump();
  EXPECT_EQ(valueOf("listState"), language::TovikValue("empty"));
  EXPECT_EQ(valueOf("count"), language::TovikValue(std::int64_t(0)));
}

// The window's own list, when its document cannot be shown: a restore says how it ended and the
// window stays, a failure included.
TEST(VersionHistoryNativeList, ARestoreSaysItsOutcomeAndAFailureLeavesTheWindowOpen) {
  dialog_page_fixture::DialogPage at({900, 700}, "ru");
  ASSERT_NE(at.page, nullptr);
  FakeCloud cloud;
  VersionHistorySession session{cloud.sync()};
  // The returned future becomes ready when the window closes, so it serves below as the test for
  // "still open". The test never opens the session itself; the dialog is left to load it.
  base::Future<void> closed = showVersionHistoryDialog(
      *at.page, cloud.sync(), [](const std::string&) { return base::makeReadyFuture(std::optional<std::string>()); },
      session);
  at.settle();
  // The row's "Восстановить", then the question's own, the last one drawn.
  const auto restoreFirst = [&] {
    const auto restore = guest_panels_fixture::shownText(at.host, "Восстановить");
    // A failed ASSERT inside this lambda returns from the lambda alone, and the test body carries
    // on after it.
    ASSERT_TRUE(restore) << "the first revision's button";
    at.host.tap(restore->rect.center());
    at.settle();
    std::optional<guest_panels_fixture::ShownText> confirm;
    // Each match overwrites the previous one, leaving the last drawn text, which is the button of
    // the question and not the row's button beneath it.
    for (const auto& text : guest_panels_fixture::shownTexts(at.host))
      if (text.text == "Восстановить") confirm = text;
    ASSERT_TRUE(confirm);
    at.host.tap(confirm->rect.center());
    at.settle();
  };
  cloud.checkoutWorks = false;
  restoreFirst();
  EXPECT_TRUE(guest_panels_fixture::shownText(at.host, "Не удалось восстановить ревизию"));
  EXPECT_FALSE(closed.isReady()) << "a failed restore leaves the window open";
  // The same window is used again, showing that a failed attempt does not block a second one.
  cloud.checkoutWorks = true;
  restoreFirst();
  EXPECT_TRUE(guest_panels_fixture::shownText(at.host, "Ревизия 1 восстановлена"));
  EXPECT_EQ(cloud.checkedOut, (std::vector<std::string>{"r1 1", "r1 1"}));
}

}  // namespace version_history_test
}  // namespace tovik::editor
