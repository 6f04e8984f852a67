/*
 * Drives the AppUpdate element headless against a scripted update source and reads back the
 * variables the element writes. The source goes into the shared render host before the document is
 * shown, and a later publish() or apply() reaches the element through notifyListeners(). Tests
 * then look at the bound variables, call the actions stored in them and check the counters on the
 * source. The host's service slot and error hook outlive a single test, so whatever a test sets
 * there has to be taken out again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "language/variables/tovik_callback_variable.h"
#include "quillon/views/text_views.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/hosts/tovik_app_update_interface.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::render {
namespace app_update_element_test {

using language::TovikValue;

// A source whose status the test sets; applying clears the pending revision.
class ScriptedAppUpdate : public TovikAppUpdateInterface {
 public:
  TovikAppUpdateStatus status() const override { return current; }
  // Depends on the id alone: a status with pendingRevision set but no pendingRevisionId offers
  // nothing to apply.
  bool canApply() const override { return current.pendingRevisionId.has_value(); }
  base::Future<void> apply() override {
    ++applied;
    current.pendingRevision.reset();
    current.pendingRevisionId.reset();
    // Comes after both fields are cleared, since a listener that reads status() during the call
    // must already see nothing pending.
    notifyListeners();
    return base::makeReadyFuture();
  }
  base::Future<void> check() override {
    ++checked;
    return base::makeReadyFuture();
  }
  void publish(TovikAppUpdateStatus next) {
    current = std::move(next);
    notifyListeners();
  }
  TovikAppUpdateStatus current;
  int applied = 0;
  int checked = 0;
};

class AppUpdateElementTest : public testing::HeadlessDocumentTest {
 protected:
  void TearDown() override {
    // The slot belongs to the host and not to the fixture; a source left here would break the test
    // that expects none.
    tovikRenderHost().services.defaultAppUpdate = nullptr;
    HeadlessDocumentTest::TearDown();
  }
  std::vector<std::string> texts() {
    std::vector<std::string> shown;
    for (const quillon::Text* text : views<quillon::Text>()) shown.push_back(text->data);
    return shown;
  }
  void call(const std::string& name) { valueOf(name).objectAs<language::TovikCallbackVariable>()->call(); }
  bool isCallback(const std::string& name) { return valueOf(name).objectPtr<language::TovikCallbackVariable>() != nullptr; }

  // The variables start at 0, so a none read later was written by the element and is not just an
  // untouched start value.
  static constexpr const char* kDocument =
      "Column @rev: 0 @id: 0 @at: 0 @p: 0 @prev: 0 @pid: 0 @st: 0 @ch: 0 @ap: 0 @ck: 0\n"
      "  AppUpdate revision: $rev revisionId: $id installedAt: $at pending: $p pendingRevision: $prev "
      "pendingRevisionId: $pid state: $st checkedAt: $ch apply: $ap check: $ck\n"
      "    Text \"wait\" id: loading\n"
      "    Text \"up to date\" id: ready\n";
};

TEST_F(AppUpdateElementTest, WithoutASourceEverythingIsNoneAndNoActionIsOffered) {
  show(kDocument, {200, 100});
  EXPECT_TRUE(valueOf("rev").isNone());
  EXPECT_TRUE(valueOf("id").isNone());
  EXPECT_TRUE(valueOf("p") == TovikValue(false));
  EXPECT_TRUE(valueOf("ap").isNone());
  EXPECT_TRUE(valueOf("ck").isNone());
  EXPECT_EQ(texts(), std::vector<std::string>{"up to date"});
}

TEST_F(AppUpdateElementTest, APendingRevisionOffersApplyUntilTheSourceAppliedIt) {
  auto source = std::make_shared<ScriptedAppUpdate>();
  source->current.revision = 2;
  source->current.revisionId = "r2";
  // 1700000000123 ms after the epoch is 2023-11-14T22:13:20.123Z, so the odd 123 shows that
  // milliseconds survive the formatting.
  source->current.installedAt = std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000123));
  source->current.state = "upToDate";
  tovikRenderHost().services.defaultAppUpdate = source;
  show(kDocument, {200, 100});
  EXPECT_TRUE(valueOf("rev") == TovikValue(2));
  EXPECT_TRUE(valueOf("id") == TovikValue("r2"));
  EXPECT_TRUE(valueOf("at") == TovikValue("2023-11-14T22:13:20.123Z"));
  EXPECT_TRUE(valueOf("st") == TovikValue("upToDate"));
  EXPECT_TRUE(valueOf("p") == TovikValue(false));
  EXPECT_FALSE(isCallback("ap"));
  ASSERT_TRUE(isCallback("ck"));
  call("ck");
  EXPECT_EQ(source->checked, 1);

  // Copied from the current status so that installedAt carries over; only the fields set below
  // change.
  TovikAppUpdateStatus pending = source->current;
  pending.revision = 3;
  pending.revisionId = "r3";
  pending.pendingRevision = 3;
  pending.pendingRevisionId = "r3";
  pending.state = "installed";
  source->publish(pending);
  EXPECT_TRUE(valueOf("p") == TovikValue(true));
  EXPECT_TRUE(valueOf("prev") == TovikValue(3));
  EXPECT_TRUE(valueOf("pid") == TovikValue("r3"));
  ASSERT_TRUE(isCallback("ap"));
  // Runs the source's apply(), which clears the pending pair and notifies, so the same variable
  // must then hold no callback.
  call("ap");
  EXPECT_EQ(source->applied, 1);
  EXPECT_TRUE(valueOf("p") == TovikValue(false));
  EXPECT_TRUE(valueOf("pid").isNone());
  EXPECT_FALSE(isCallback("ap"));
  EXPECT_EQ(texts(), std::vector<std::string>{"up to date"});
}

TEST_F(AppUpdateElementTest, AnAttributeThatIsNotAVariableFailsTheElement) {
  auto source = std::make_shared<ScriptedAppUpdate>();
  tovikRenderHost().services.defaultAppUpdate = source;
  std::vector<std::string> errors;
  tovikRenderHost().build.onError = [&errors](const TovikErrorInfo& info) { errors.push_back(info.message); };
  show("Column\n  AppUpdate revision: 5\n    Text \"up to date\"\n  Text \"after\"\n", {200, 100});
  // The hook captures the local errors by reference. It is removed before the ASSERT, which
  // returns from the test when it fails.
  tovikRenderHost().build.onError = nullptr;
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("revision"), std::string::npos);
  // The sibling after the failed element is still built, so the failure stays within the element.
  EXPECT_EQ(texts().back(), "after");
}

}  // namespace app_update_element_test
}  // namespace tovik::render
