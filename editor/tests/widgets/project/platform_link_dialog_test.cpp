/*
 * Drives the dialog that ties a local project folder to a platform project, from its first frame
 * to the value its future gives back. The fixture puts a real sync service and HTTP client over a
 * scripted loopback server, and a headless host draws the frames. A test calls open first, which
 * mounts a page and shows the dialog over it, then waitFor until the server's data is on screen,
 * then tap. The outcome is read from two places: answer, and the project.json left in the folder.
 */
#include "editor/widgets/project/platform_link_dialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/services/editor_platform_sync_service.h"
#include "editor/tests/guest_panels_fixture.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/tests/platform_fakes.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/key.h"
#include "quillon/material/text_field.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "render/tests/picture_compare.h"

namespace tovik::editor {
namespace platform_link_dialog_test {

using base::Json;
using platform::testing::jsonAnswer;
namespace shown = guest_panels_fixture;

// The dialog over a page of a project folder "shop", against a loopback platform whose one
// organisation holds two projects.
class PlatformLinkDialogTest : public ::testing::Test {
 protected:
  // The order matters: the server has to exist before the client is configured with its URL, and
  // the token store gets a current account and its tokens before the client is made with it.
  PlatformLinkDialogTest() {
    base::makeDirectories(folder);
    base::writeFileAtomically(folder + "/project.json",
                              R"({"schemaVersion": 1, "entry": "tovik/main.tovik"})");
    const Json team = {{"orgId", "o-1"}, {"slug", "studio-team"}, {"name", "Studio team"}};
    // Only the second project has a defaultDomain, so a list built from this answer covers both
    // cases: blog can show its domain, while shop has none to show.
    const Json projects =
        Json::array({Json{{"projectId", "p-1"}, {"orgId", "o-1"}, {"slug", "shop"}, {"name", "Shop"}},
                     Json{{"projectId", "p-2"},
                          {"orgId", "o-1"},
                          {"slug", "blog"},
                          {"name", "Blog"},
                          {"defaultDomain", "blog.example.com"}}});
    api = std::make_unique<base::testing_http::ScriptedHttpServer>(
        Json{{"routes",
              {{"/api/v1/organizations", Json::array({jsonAnswer(Json::array({team}))})},
               {"/api/v1/organizations/o-1/projects", Json::array({jsonAnswer(projects)})}}}});
    // Qualified with base, because inside the class a plain waitFor would find the member that
    // waits for a text.
    base::waitFor(memory.store->setCurrent(std::string("me@x")));
    base::waitFor(memory.store->write({"access", "refresh", "Bearer", std::nullopt}));
    client = std::make_shared<platform::TovikPlatformClient>(
        platform::PlatformConfig{api->url("")}, [] {}, memory.store,
        std::make_shared<base::CurlHttpClient>());
    sync = std::make_unique<EditorPlatformSyncService>([this] { return std::optional(folder); },
                                                       std::make_shared<LocalEditorFileSystem>(), client);
  }
  ~PlatformLinkDialogTest() override {
    // Replaces the tree and draws once while the members are still alive, so the dialog's views
    // are let go before the sync service, the client and the loop are destroyed.
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
  }

  void open(const std::string& locale) {
    auto page = quillon::makeView<quillon::Builder>([this](quillon::BuildContext& context) {
      // The page's context is known only once the Builder has run, so page_ stays null until the
      // first frame of the new tree.
      page_ = &context;
      return quillon::SizedBox::shrink();
    });
    host.setRootView(
        quillon::makeView<quillon::Theme>(project::TovikEditorTheme::dark().toThemeData(),
                                          quillon::makeView<editor_ui::EditorLocalizationsScope>(
                                              editor_ui::lookupEditorLocalizationsByName(locale),
                                              std::make_shared<quillon::Navigator>(
                                                  [page](const quillon::RouteSettings&) {
                                                    return std::make_unique<quillon::MaterialPageRoute>(
                                                        [page](quillon::BuildContext&) { return page; });
                                                  },
                                                  quillon::makeValueKey("navigator-" + locale)))));
    // Must run before the dialog is shown: these frames build the page and fill page_, which the
    // next line dereferences.
    settle();
    answer = showPlatformLinkDialog(*page_, *sync);
    settle();
  }
  // Frames stamped 50 ms apart, so the entrance finishes whatever the machine's speed.
  void settle() {
    for (int i = 0; i < 12; ++i) {
      loop.runUntilIdle();
      // The time carries on from one call to the next and never goes back; twelve steps of 50 ms
      // move it by 600 ms per call.
      frameTime_ += std::chrono::milliseconds(50);
      host.binding().drawFrame(frameTime_);
    }
  }
  // The platform answers on its own time: frames until the text shows.
  void waitFor(const std::string& text) {
    // The server is reached over a real socket, so real time has to pass: up to 500 turns of 10
    // ms, about 5 s of sleep plus the frames, before the wait gives up.
    for (int turn = 0; turn < 500 && !shown::shownText(host, text); ++turn) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      settle();
    }
    // A failed ASSERT returns from this helper alone; the test that called it goes on with its
    // next statement.
    ASSERT_TRUE(shown::shownText(host, text)) << text;
    settle();
  }
  void tap(const std::string& text) {
    auto found = shown::shownText(host, text);
    ASSERT_TRUE(found) << text;
    host.tap(found->rect.center());
    settle();
  }

  base::EventLoop loop;
  base::TempDir disk{"link-dialog"};
  // Initialised from disk.path(), so disk must stay declared above it.
  const std::string folder = disk.path() + "/shop";
  platform::testing::MemoryTokenStore memory;
  std::unique_ptr<base::testing_http::ScriptedHttpServer> api;
  std::shared_ptr<platform::TovikPlatformClient> client;
  std::unique_ptr<EditorPlatformSyncService> sync;
  quillon::HeadlessHost host{{900, 640}};
  quillon::BuildContext* page_ = nullptr;
  quillon::FrameDuration frameTime_{};
  // Empty until open has shown the dialog. The inner optional is the dialog's own result: the
  // tests expect true after linking and false after Cancel.
  std::optional<base::Future<std::optional<bool>>> answer;
};

TEST_F(PlatformLinkDialogTest, TheOrganisationsProjectsAndAChosenOneIsLinked) {
  open("en");
  // This text is the defaultDomain of the second project, so seeing it means the project list has
  // arrived and been drawn.
  waitFor("blog.example.com");
  EXPECT_TRUE(shown::shownText(host, "Link project to the platform")) << "the dialog's title";
  EXPECT_TRUE(shown::shownText(host, "Studio team (studio-team)"));
  EXPECT_TRUE(shown::shownText(host, "shop")) << "a project without a domain shows its slug";
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/platform_link_dark_en.png"));
  tap("Shop");
  // The frames drawn by tap may not be enough for linking to finish, so the answer is polled with
  // the same limit as in waitFor, and get is called after the ASSERT has shown the future ready.
  for (int turn = 0; turn < 500 && !answer->isReady(); ++turn) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    settle();
  }
  ASSERT_TRUE(answer->isReady());
  EXPECT_EQ(answer->get(), true);
  // Read back from disk, so the test covers the written file and not just the dialog's answer.
  const Json remote = base::parseJson(base::readFile(folder + "/project.json"))["remote"];
  EXPECT_EQ(remote["projectId"], "p-1");
  EXPECT_EQ(remote["orgId"], "o-1");
  EXPECT_EQ(remote["slug"], "shop");
}

TEST_F(PlatformLinkDialogTest, TheCreateFormInRussianTakesTheFolderNameAndCancelAnswersNo) {
  open("ru");
  waitFor("Создать новый проект");
  tap("Создать новый проект");
  EXPECT_TRUE(shown::shownText(host, "Создать и привязать"));
  EXPECT_TRUE(shown::shownText(host, "Привязать проект к платформе"));
  EXPECT_TRUE(
      render::testing::matchesReviewedPicture(host.frame(), "pictures/platform_link_create_dark_ru.png"));
  tap("Отмена");
  // Unlike linking, cancelling gets no extra wait: the frames drawn by tap have to be enough for
  // the answer.
  ASSERT_TRUE(answer->isReady());
  EXPECT_EQ(answer->get(), false);
  // The remote entry is what linking adds to project.json, so its absence shows that cancelling
  // left the folder unlinked.
  EXPECT_FALSE(base::parseJson(base::readFile(folder + "/project.json")).contains("remote"));
}

TEST_F(PlatformLinkDialogTest, TheAddressFollowsTheTypedNameUntilItIsEditedItself) {
  open("en");
  waitFor("Create a new project");
  tap("Create a new project");
  // Looks the field up in the element tree on each call, in tree order: 0 is the name and 1 the
  // address. With fewer fields, at throws instead of reading past the end.
  auto field = [this](std::size_t index) -> quillon::TextEditingController& {
    auto fields = quillon::testing::elementsOf<quillon::TextField>(*host.binding().rootElement(host.viewId()));
    return *static_cast<const quillon::TextField&>(fields.at(index)->view()).controller;
  };
  // The expected address is the name in lower case with the space turned into a hyphen: "shop Two"
  // gives "shop-two".
  field(0).setText("shop Two");
  settle();
  EXPECT_EQ(field(1).text(), "shop-two") << "the address is made from the name";
  field(1).setText("own");
  // No frame has been drawn since the address was changed, so the dialog must count that change as
  // a hand edit at once; otherwise the address made from "Third" would replace "own".
  field(0).setText("Third");
  settle();
  EXPECT_EQ(field(1).text(), "own") << "an address typed by hand stays";
}

}  // namespace platform_link_dialog_test
}  // namespace tovik::editor
