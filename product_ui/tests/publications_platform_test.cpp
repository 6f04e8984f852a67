// The publications screen's document against a loopback stand-in of the platform: a package
// downloaded to a chosen path, shown in the file manager, forgotten once gone, then the
// publication unpublished.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/http/curl_http_client.h"
#include "base/tests/scripted_http_server.h"
#include "editor/core/fs/screenshot_saver.h"
#include "platform/client/account_model/saved_files.h"
#include "platform/client/account_model/transfers.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/controllers/platform_publications_controller.h"
#include "platform/tests/platform_fakes.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/data/product_data_element.h"
#include "product_ui/registration/download_location.h"
#include "product_ui/screens/publications_screen.h"
#include "product_ui/tests/product_fakes.h"
#include "product_ui/tests/product_screen_fixture.h"
#include "quillon/foundation/change_notifier.h"
#include "render/register/tovik_register.h"
#include "render/tests/document_ambient.h"
#include "render/tests/scoped_builders.h"

namespace tovik::product_ui {
namespace publications_platform_test {

using base::Json;
using base::testing_http::ScriptedHttpServer;

const std::string kPublications = "/api/v1/tovik/publications";

Json shopPage(const char* state) {
  Json artifact = {{"target", "android"}, {"active", true}, {"revision", 3}, {"lastTaskId", "t-apk"}};
  Json shop = {{"projectId", "pr-1"},
               {"projectSlug", "shop"},
               {"name", "Shop"},
               {"state", state},
               {"revision", 3},
               {"url", "https://shop.tovik.site"},
               {"artifacts", Json::array({artifact})}};
  return platform::testing::jsonAnswer({{"items", Json::array({shop})}});
}

class PublicationsPlatformTest : public ::testing::Test {
  // First, so that it puts the names back after everything the builders hold is gone.
  render::testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    Json routes = {
        {kPublications, Json::array({shopPage("published"), shopPage("gone")})},
        {kPublications + "/pr-1:unpublish", Json::array({platform::testing::jsonAnswer(Json::object())})},
        {"/api/v1/tovik/builds/t-apk",
         Json::array({platform::testing::jsonAnswer({{"artifactRef", "{{origin}}/files/shop.apk"}})})},
        {"/files/shop.apk", Json::array({Json{{"status", 200}, {"body", "APK-BYTES"}}})}};
    api =
        std::make_unique<ScriptedHttpServer>(Json{{"routes", routes}}, base::testing_http::Transport::https);
    auto curl =
        std::make_shared<base::CurlHttpClient>(base::CurlHttpClient::Options{.caFile = api->caFile()});
    base::waitFor(tokens.store->setCurrent(std::string("me@example.com")));
    base::waitFor(tokens.store->write({"pub-access", "pub-refresh", "Bearer", std::nullopt}));
    client = std::make_shared<platform::TovikPlatformClient>(
        platform::PlatformConfig{api->url("")}, [] {}, tokens.store, curl);
    controller = std::make_unique<platform::PlatformPublicationsController>(client, curl);
    auth.current = platform::AccountState::signedIn("me@example.com");
    scopedBuilders_.add({std::make_shared<ProductDataBuilder>(
        publicationsDataDefinition({*controller, auth, states, transfers, saved}))});
  }

  // Polls the loop while the stand-in answers on its own process.
  bool waitUntil(const std::function<bool()>& done) {
    for (int turn = 0; turn < 5000; ++turn) {
      host.settle();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // A document's keys are its own values: matched by their text, as the studio's key list does.
  quillon::Element* keyed(const std::string& name) {
    quillon::Element* found = nullptr;
    std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
      if (found) return;
      if (const quillon::KeyRef& key = element.view().key()) {
        const std::string text = key->toString();
        if (text == "[<" + name + ">]" || text == "[<\"" + name + "\">]" || text == "[<'" + name + "'>]") {
          if (auto* box = dynamic_cast<quillon::RenderBox*>(element.findRenderObject());
              box && box->hasSize()) {
            found = &element;
            return;
          }
        }
      }
      element.visitChildren(walk);
    };
    walk(*host.host.binding().rootElement(host.host.viewId()));
    return found;
  }
  void tapKeyed(const std::string& key) {
    quillon::Element* element = keyed(key);
    ASSERT_TRUE(element) << key;
    auto* box = dynamic_cast<quillon::RenderBox*>(element->findRenderObject());
    ASSERT_TRUE(box) << key;
    host.host.tap(box->localToGlobal({box->size().width / 2, box->size().height / 2}));
    host.settle();
  }
  int requests(const std::string& path) {
    int found = 0;
    for (const auto& request : api->received()) found += request.url.rfind(path, 0) == 0;
    return found;
  }

  screen_fixture::ScreenHost host{{1100, 800}};
  render::testing::DocumentAmbient ambient;
  base::TempDir folder{"tovik-publications-screen"};
  platform::testing::MemoryTokenStore tokens;
  std::unique_ptr<ScriptedHttpServer> api;
  std::shared_ptr<platform::TovikPlatformClient> client;
  std::unique_ptr<platform::PlatformPublicationsController> controller;
  testing_fakes::FakeAuth auth;
  quillon::ChangeNotifier states;
  platform::Transfers transfers;
  platform::SavedFiles saved;
};

TEST_F(PublicationsPlatformTest, APackageIsDownloadedRevealedForgottenThenThePublicationUnpublished) {
  const std::string target = folder.file("Shop package.apk");
  std::vector<std::string> suggested;
  std::vector<std::vector<std::string>> runs;
  PublicationsScreenInputs inputs;
  inputs.publications = controller.get();
  inputs.transfers = &transfers;
  inputs.savedFiles = &saved;
  inputs.loadMarkup = [](const std::string& name) {
    return base::makeReadyFuture(screen_fixture::sealedDocument(name));
  };
  inputs.chooseSaveLocation = [&](quillon::Element&, base::LifetimeToken, const std::string& name) {
    suggested.push_back(name);
    return base::makeReadyFuture(std::optional<std::string>(target));
  };
  inputs.revealInFileManager = [&runs](const std::string& path) {
    return editor::revealInFileManager(path,
                                       [&runs](std::string program, std::vector<std::string> arguments) {
                                         arguments.insert(arguments.begin(), program);
                                         runs.push_back(arguments);
                                         return base::makeReadyFuture(0);
                                       });
  };
  host.show(publicationsScreen(inputs));
  ASSERT_TRUE(waitUntil([&] { return keyed("publicationDownload-pr-1-android"); }))
      << "the publication's app; " << controller->publications().size() << " listed, shown as "
      << host.surfaces().at(0)->shownKind() << (host.lines.empty() ? "" : ": " + host.lines[0]);
  EXPECT_EQ(host.surfaces().at(0)->shownKind(), "markup");
  EXPECT_FALSE(keyed("publicationReveal-pr-1-android")) << "nothing saved yet";

  tapKeyed("publicationDownload-pr-1-android");
  ASSERT_TRUE(waitUntil([&] { return keyed("publicationReveal-pr-1-android"); })) << "the saved package";
  EXPECT_EQ(suggested, std::vector<std::string>{"shop.rev3.apk"});
  EXPECT_EQ(base::readFile(target), "APK-BYTES");
  EXPECT_EQ(saved["pr-1:android:rev3"], target);
  EXPECT_FALSE(transfers["publication:pr-1:android"]);

  tapKeyed("publicationReveal-pr-1-android");
  ASSERT_TRUE(waitUntil([&] { return !runs.empty(); }));
  ASSERT_EQ(runs[0].size(), 8u);
  EXPECT_EQ(runs[0][0], "dbus-send");
  EXPECT_EQ(runs[0][6], "array:string:" + editor::fileUriOf(target)) << "the path with its space is one item";
  EXPECT_TRUE(keyed("publicationReveal-pr-1-android"));

  base::removePath(target);
  tapKeyed("publicationReveal-pr-1-android");
  ASSERT_TRUE(waitUntil([&] { return !keyed("publicationReveal-pr-1-android"); }))
      << "a gone file is forgotten";
  EXPECT_EQ(runs.size(), 1u);
  EXPECT_FALSE(saved["pr-1:android:rev3"]);

  tapKeyed("publicationUnpublish-pr-1");
  ASSERT_TRUE(waitUntil([&] { return keyed("publicationState-pr-1-unpublished"); })) << "the reloaded list";
  EXPECT_EQ(requests(kPublications + "/pr-1:unpublish"), 1);
  EXPECT_FALSE(keyed("publicationUnpublish-pr-1"));
  EXPECT_TRUE(host.lines.empty()) << host.lines.at(0);
}

// A session bus that takes the connection and never answers, until it is closed: the desktop's
// dialog stays on its way for as long as a test needs.
class SilentSessionBus {
 public:
  explicit SilentSessionBus(const std::string& path) {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS")) saved_ = address;
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(listener_, 4), 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + path).c_str(), 1);
  }
  ~SilentSessionBus() {
    close();
    if (saved_)
      setenv("DBUS_SESSION_BUS_ADDRESS", saved_->c_str(), 1);
    else
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  // The waiting connection is refused: the desktop has no dialog to give.
  void close() {
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
  }

 private:
  int listener_ = -1;
  std::optional<std::string> saved_;
};

TEST_F(PublicationsPlatformTest, LeavingTheScreenWhileItsSaveDialogIsOnItsWayOpensNothing) {
  SilentSessionBus bus(folder.file("bus"));
  std::optional<base::Future<std::optional<std::string>>> asked;
  PublicationsScreenInputs inputs;
  inputs.publications = controller.get();
  inputs.transfers = &transfers;
  inputs.savedFiles = &saved;
  inputs.loadMarkup = [](const std::string& name) {
    return base::makeReadyFuture(screen_fixture::sealedDocument(name));
  };
  inputs.chooseSaveLocation = [&asked](quillon::Element& context, base::LifetimeToken shown,
                                       const std::string& name) {
    asked = chooseDownloadLocation(context, shown, name);
    return *asked;
  };
  host.show(publicationsScreen(inputs));
  ASSERT_TRUE(waitUntil([&] { return keyed("publicationDownload-pr-1-android"); }));
  tapKeyed("publicationDownload-pr-1-android");
  ASSERT_TRUE(asked) << "the download asked where to save";
  EXPECT_FALSE(asked->isReady()) << "the desktop's dialog is still on its way";

  host.show(quillon::SizedBox::shrink());
  bus.close();
  ASSERT_TRUE(waitUntil([&] { return asked->isReady(); }));
  EXPECT_EQ(asked->get(), std::nullopt) << "a gone screen chooses nothing";
  EXPECT_FALSE(transfers["publication:pr-1:android"]);
  EXPECT_EQ(requests("/files/shop.apk"), 0);
  EXPECT_TRUE(host.lines.empty()) << host.lines.at(0);
}

}  // namespace publications_platform_test
}  // namespace tovik::product_ui
