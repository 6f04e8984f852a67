/*
 * Sends action strings such as "unpublish:p1" to handlePublicationsAction and checks what they do
 * to the controller, the transfers and the saved files. The fixture supplies inputs whose
 * callbacks write into its own vectors, so a test calls act and then reads what was opened,
 * revealed or asked for. Results arrive through futures, so the event loop is run before anything
 * is read. The last test shows the whole screen in a host, with a loader that yields no document,
 * and compares the fallback with a picture.
 */
#include "product_ui/screens/publications_screen.h"

#include <gtest/gtest.h>

#include "platform/client/account_model/publication_records.h"
#include "platform/client/account_model/saved_files.h"
#include "platform/client/account_model/transfers.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/tests/product_screen_fixture.h"
#include "render/tests/picture_compare.h"

namespace tovik::product_ui {
namespace publications_screen_test {

using platform::Publication;
using platform::PublicationApp;
using platform::PublicationState;

// A controller that records what the screen asks of it.
class RecordingPublications final : public platform::PublicationsController {
 public:
  // Tests fill this directly. publications() returns a reference to it, so later changes show
  // through to whoever holds that reference.
  std::vector<Publication> list;
  int loads = 0;
  std::vector<std::string> unpublished;
  std::vector<std::pair<std::string, std::string>> saves;
  // The answer saveArtifactTo gives. A failed save is a ready future holding false, not an
  // exception.
  bool saveSucceeds = true;
  const std::vector<Publication>& publications() const override { return list; }
  bool loading() const override { return false; }
  std::exception_ptr error() const override { return nullptr; }
  // Only counts the call and leaves the list alone, so a test decides by itself what there is to
  // show.
  base::Future<void> load() override {
    ++loads;
    return base::makeReadyFuture();
  }
  void clear() override { list.clear(); }
  base::Future<void> unpublish(Publication publication) override {
    unpublished.push_back(publication.projectId + "/" + publication.name);
    return base::makeReadyFuture();
  }
  // Records the request before answering, so a failed save counts in saves too. Progress is
  // reported as 4 of 8 before the future is returned, and a caller may pass no progress callback.
  base::Future<bool> saveArtifactTo(PublicationApp app, std::string path,
                                    platform::DownloadProgress onProgress) override {
    saves.emplace_back(publicationAppId(app), path);
    if (onProgress) onProgress(4, 8);
    return base::makeReadyFuture(saveSucceeds);
  }
  base::Future<std::optional<std::string>> artifactUrl(PublicationApp) override {
    return base::makeReadyFuture(std::optional<std::string>());
  }
  // Uses the platform's own naming, so the expected names are real ones: slug "shop", revision 3
  // and target android give shop.rev3.apk.
  std::string artifactFileNameFor(const PublicationApp& app) const override {
    return platform::artifactFileName(app.revision, app.projectSlug, app.target);
  }
};

// The slug and state are fixed, so test publications differ only in project id, name and apps.
Publication publication(const std::string& id, const std::string& name,
                        std::vector<PublicationApp> apps = {}) {
  Publication p;
  p.projectId = id;
  p.projectSlug = "shop";
  p.name = name;
  p.state = PublicationState::published;
  p.apps = std::move(apps);
  return p;
}

class PublicationsActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two publications share p1 and only the first has apps, so a lookup that settled on the
    // second would find nothing to download. The android app has revision 3 and the ios app has
    // none, which covers both forms of the saved key.
    controller.list = {publication("p1", "Shop",
                                   {{"p1", "shop", "android", true, 3, "t-1"},
                                    {"p1", "shop", "ios", true, std::nullopt, "t-2"}}),
                       publication("p1", "Shop again"), publication("p2", "Blog")};
  }
  // Builds a fresh set on each call, holding pointers to fixture members and lambdas that capture
  // this, so it must not outlive the fixture. The callbacks read members such as revealAnswer when
  // they are called, which lets a test change an answer between two actions.
  PublicationsScreenInputs inputs() {
    return {&controller,
            [this](const std::string& address) { opened.push_back(address); },
            nullptr,
            [this](const std::string& path) {
              revealed.push_back(path);
              return base::makeReadyFuture(revealAnswer);
            },
            &transfers,
            &saved,
            nullptr};
  }
  // The result says only whether the action was recognised. The loop runs before returning, so
  // work waiting on the ready futures is done when the test looks at its effects.
  bool act(const std::string& action) {
    const bool handled = handlePublicationsAction(action, inputs(), [this](const std::string& suggested) {
      asked.push_back(suggested);
      return base::makeReadyFuture(chosen);
    });
    loop.runUntilIdle();
    return handled;
  }

  // Declared first, so it is constructed before the other members and destroyed after them.
  base::EventLoop loop;
  RecordingPublications controller;
  platform::Transfers transfers;
  platform::SavedFiles saved;
  std::vector<std::string> opened, revealed, asked;
  // What the save dialog answers; no value stands for a cancelled dialog.
  std::optional<std::string> chosen = "/tmp/downloads/shop.apk";
  bool revealAnswer = true;
};

// A known prefix with an unknown project is still handled and does nothing, while an unknown
// prefix, or a known one without its colon and arguments, is refused with false.
TEST_F(PublicationsActionsTest, UnpublishTakesTheFirstPublicationOfTheProject) {
  EXPECT_TRUE(act("unpublish:p1"));
  EXPECT_TRUE(act("unpublish:nobody"));
  EXPECT_EQ(controller.unpublished, std::vector<std::string>{"p1/Shop"});
  EXPECT_FALSE(act("unpublished:p1")) << "not one of the screen's prefixes";
  EXPECT_FALSE(act("download-artifact"));
}

TEST_F(PublicationsActionsTest, DownloadsAskForAPlaceThenSaveUnderTheRevisionKey) {
  // An empty asked list means the dialog must never open, which is how the unknown app and unknown
  // project cases are told apart from a cancelled dialog.
  struct Case {
    const char* what;
    std::string action;
    std::optional<std::string> chosen;
    bool succeeds;
    std::vector<std::string> asked;
    std::string savedKey;                          // empty: nothing recorded
    std::optional<platform::TransferPhase> phase;  // none: no transfer left
  };
  // The key joins project, target and revision: p1 with android finds revision 3 and gives
  // p1:android:rev3. Without a revision the suggested name drops that part, shop.ipa, and the key
  // ends in rev?.
  const std::vector<Case> cases = {
      {"saved with its revision",
       "download-artifact:p1:android",
       "/d/a.apk",
       true,
       {"shop.rev3.apk"},
       "p1:android:rev3",
       std::nullopt},
      {"no revision",
       "download-artifact:p1:ios",
       "/d/b.ipa",
       true,
       {"shop.ipa"},
       "p1:ios:rev?",
       std::nullopt},
      {"cancelled dialog",
       "download-artifact:p1:android",
       std::nullopt,
       true,
       {"shop.rev3.apk"},
       "",
       std::nullopt},
      {"failed save",
       "download-artifact:p1:android",
       "/d/a.apk",
       false,
       {"shop.rev3.apk"},
       "",
       platform::TransferPhase::failed},
      {"unknown app", "download-artifact:p1:web", "/d/a.apk", true, {}, "", std::nullopt},
      {"unknown project", "download-artifact:p9:android", "/d/a.apk", true, {}, "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    asked.clear();
    controller.saves.clear();
    saved.clear();
    chosen = c.chosen;
    controller.saveSucceeds = c.succeeds;
    EXPECT_TRUE(act(c.action));
    EXPECT_EQ(asked, c.asked);
    // A failed save still counts as one request. The cancelled case gives 0 because chosen is
    // empty, and the unknown ones give 0 although a path is set, because asked is empty.
    EXPECT_EQ(controller.saves.size(), c.chosen && !c.asked.empty() ? 1u : 0u)
        << "a cancelled dialog saves nothing";
    EXPECT_EQ(saved.size(), c.savedKey.empty() ? 0u : 1u);
    if (!c.savedKey.empty()) {
      EXPECT_EQ(saved[c.savedKey], c.chosen);
    }
    // Swaps the action prefix: download-artifact:p1:android becomes publication:p1:android. Unlike
    // the saved key, the transfer key carries no revision.
    const std::string transfer = "publication:" + c.action.substr(std::string("download-artifact:").size());
    // The failed case comes after the finished ones of the same app, and none follows it.
    if (c.phase) {
      ASSERT_TRUE(transfers[transfer]);
      EXPECT_EQ(transfers[transfer]->phase, *c.phase);
    } else {
      EXPECT_FALSE(transfers[transfer]) << "a finished or never started download leaves no transfer";
    }
  }
}

// RecordingPublications answers at once, so its transfer is already over when act returns. Here
// the save stays open on a promise, which lets the running transfer be seen.
TEST_F(PublicationsActionsTest, AProgressReportReachesTheTransfer) {
  base::Promise<bool> finishing;
  // Takes the list from inner, so the lookup finds the same apps as in the other tests. Both
  // pointers must be set before the controller is used, and the test owns what they point to.
  struct Holding final : platform::PublicationsController {
    RecordingPublications* inner;
    base::Promise<bool>* result;
    const std::vector<Publication>& publications() const override { return inner->list; }
    bool loading() const override { return false; }
    std::exception_ptr error() const override { return nullptr; }
    base::Future<void> load() override { return base::makeReadyFuture(); }
    void clear() override {}
    base::Future<void> unpublish(Publication) override { return base::makeReadyFuture(); }
    base::Future<bool> saveArtifactTo(PublicationApp, std::string,
                                      platform::DownloadProgress progress) override {
      progress(5, 10);
      return result->future();
    }
    base::Future<std::optional<std::string>> artifactUrl(PublicationApp) override {
      return base::makeReadyFuture(std::optional<std::string>());
    }
    std::string artifactFileNameFor(const PublicationApp&) const override { return "x"; }
  } holding;
  holding.inner = &controller;
  holding.result = &finishing;
  // Only the controller is exchanged; transfers and saved files remain the fixture's, so the
  // checks below read them as usual.
  PublicationsScreenInputs held = inputs();
  held.publications = &holding;
  handlePublicationsAction("download-artifact:p1:android", held, [](const std::string&) {
    return base::makeReadyFuture(std::optional<std::string>("/d/x"));
  });
  loop.runUntilIdle();
  ASSERT_TRUE(transfers["publication:p1:android"]);
  EXPECT_EQ(transfers["publication:p1:android"]->phase, platform::TransferPhase::running);
  EXPECT_EQ(transfers["publication:p1:android"]->fraction(), 0.5);
  // Completes the save. The loop runs once more so that the waiting work can drop the transfer and
  // record the path.
  finishing.setValue(true);
  loop.runUntilIdle();
  EXPECT_FALSE(transfers["publication:p1:android"]);
  EXPECT_EQ(saved["p1:android:rev3"], "/d/x");
}

// A reveal that answers true keeps the saved record, and one that answers false removes that
// record alone. An app with nothing saved, or an unknown project, is handled without calling
// reveal.
TEST_F(PublicationsActionsTest, RevealForgetsAFileThatIsGone) {
  EXPECT_TRUE(act("reveal-artifact:p1:android"));
  EXPECT_TRUE(revealed.empty()) << "nothing saved, nothing shown";
  saved.record("p1:android:rev3", "/d/a.apk");
  saved.record("p1:ios:rev?", "/d/b.ipa");
  EXPECT_TRUE(act("reveal-artifact:p1:android"));
  EXPECT_EQ(saved["p1:android:rev3"], "/d/a.apk");
  revealAnswer = false;
  EXPECT_TRUE(act("reveal-artifact:p1:android"));
  EXPECT_FALSE(saved["p1:android:rev3"]);
  EXPECT_EQ(saved["p1:ios:rev?"], "/d/b.ipa") << "the other target is another app";
  EXPECT_TRUE(act("reveal-artifact:p7:android"));
  // Two calls only: the successful reveal and the failed one. The first action and the p7 one add
  // nothing.
  EXPECT_EQ(revealed, (std::vector<std::string>{"/d/a.apk", "/d/a.apk"}));
}

TEST_F(PublicationsActionsTest, OnlyWebAddressesReachTheBrowser) {
  struct Case {
    std::string address;
    bool opens;
  };
  for (const Case& c : std::vector<Case>{{"https://shop.tovik.site", true},
                                         {"http://127.0.0.1:8080/a?b=c", true},
                                         {"HTTPS://Shop.example", true},
                                         {"", false},
                                         {"https://", false},
                                         {"https:///etc/passwd", false},
                                         {"file:///etc/passwd", false},
                                         {"javascript:alert(1)", false},
                                         {"--help", false},
                                         {"https://a.example/ b", false},
                                         {"https://a.example/\nb", false}}) {
    SCOPED_TRACE(c.address);
    opened.clear();
    EXPECT_EQ(isWebAddress(c.address), c.opens);
    EXPECT_TRUE(act("open-url:" + c.address));
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
  }
}

// The loader returns an empty Text, so the screen falls back to its message.
TEST(PublicationsScreen, LoadsOnceWhenShownAndSaysSoWhenItsDocumentFails) {
  screen_fixture::ScreenHost host({900, 500});
  RecordingPublications controller;
  platform::Transfers transfers;
  platform::SavedFiles saved;
  PublicationsScreenInputs inputs{
      &controller, nullptr, nullptr, nullptr, &transfers, &saved, [](const std::string&) {
        return base::makeReadyFuture(screen_fixture::Text());
      }};
  host.show(publicationsScreen(inputs));
  EXPECT_EQ(controller.loads, 1);
  EXPECT_TRUE(host.shows("The publications screen could not be shown."));
  EXPECT_TRUE(
      render::testing::matchesReviewedPicture(host.host.frame(), "pictures/publications_native_dark_en.png"));
  // Takes the first screen down so that the Russian one is mounted afresh. The load count is
  // checked before this, since a second mount may load again.
  host.host.setRootView(quillon::SizedBox::shrink());
  host.show(publicationsScreen(inputs), "ru");
  EXPECT_TRUE(host.shows("Не удалось показать экран публикаций."));
}

}  // namespace publications_screen_test
}  // namespace tovik::product_ui
