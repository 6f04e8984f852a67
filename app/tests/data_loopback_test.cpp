#include <gtest/gtest.h>

#include <chrono>

#include "app/http/adapter_tovik_http_client.h"
#include "app/http/common_http_client.h"
#include "app/http/common_http_headers.h"
#include "app/logging/app_logger.h"
#include "app/storage/adapter_tovik_storage.h"
#include "app/storage/encrypted_file_credential_store.h"
#include "app/storage/hive_tovik_cache.h"
#include "app/storage/shared_preferences_storage.h"
#include "app/storage/shared_preferences_store.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/views/binding.h"
#include "quillon/views/text_views.h"
#include "quillon/tests/buttons_test_support.h"
#include "render/builders/widgets/data/tovik_http_data_builder.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/session/tovik_session.h"
#include "render/tests/scoped_builders.h"

namespace tovik::app {
namespace data_loopback_test {

using language::TovikValue;

struct LoggerReady {
  LoggerReady() { initializeAppLogger(); }
};

class LoopbackDataTest : public ::testing::Test {
 protected:
  void TearDown() override {
    host.reset();
    spinFor(std::chrono::milliseconds(20));
  }
  void spinFor(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) tick();
  }
  template <class Predicate>
  bool spinUntil(Predicate done, std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) tick();
    return done();
  }
  void tick() {
    const base::TimerId timer = loop.startTimer(std::chrono::milliseconds(5), [this] { loop.stop(); });
    loop.run();
    loop.cancelTimer(timer);
    if (host) host->pump();
  }
  void show(const std::string& text) {
    root = language::TovikElementParser::fromString(text);
    host.reset();
    host = std::make_unique<quillon::HeadlessHost>(quillon::Size{200, 100});
    host->render(quillon::makeView<render::TovikBuilder>(root));
  }
  TovikValue valueOf(const std::string& name) {
    return root->children.at(0)->params.find(name)->objectPtr<language::TovikSubscribeVariable>()->value();
  }
  std::vector<std::string> texts() {
    std::vector<std::string> shown;
    for (quillon::Element* e : quillon::testing::elementsOf<quillon::Text>(*host->binding().rootElement(host->viewId())))
      shown.push_back(static_cast<const quillon::Text&>(e->view()).data);
    return shown;
  }
  std::shared_ptr<render::TovikHttpClientInterface> client() {
    return std::make_shared<AdapterTovikHttpClient>(std::make_shared<CommonHttpHeaders>("dev", "UA/1", "en"),
                                                    std::make_shared<CommonHttpClient>());
  }
  std::size_t requestsTo(const base::testing_http::ScriptedHttpServer& server, const std::string& method,
                         const std::string& path) {
    std::size_t count = 0;
    for (const auto& request : server.received()) count += request.method == method && request.url == path;
    return count;
  }

  LoggerReady loggerReady;
  base::EventLoop loop;
  quillon::WidgetsQuillonBinding binding{&loop};
  base::TempDir folder{"tovik-data-loopback"};
  language::TovikRootElementPtr root;
  std::unique_ptr<quillon::HeadlessHost> host;
};

TEST_F(LoopbackDataTest, HttpDataSharesAFetchHitsTheCacheAndShowsTheErrorText) {
  base::testing_http::ScriptedHttpServer server{base::parseJson(R"({"routes": {
      "/items": [{"status": 200, "body": "[1,2,3]"}, {"status": 200, "body": "[4]", "delayMs": 2000}],
      "/missing": [{"status": 404, "body": "{\"why\":\"gone\"}"}]}})")};
  auto cache = std::make_shared<HiveTovikCache>([path = folder.path()] { return base::makeReadyFuture(path); });
  render::TovikHttpDataBuilder::clearHttpMemo();
  const render::testing::ScopedBuilders builders({std::make_shared<render::TovikHttpDataBuilder>(client(), cache)});

  const std::string items = server.url("/items");
  show("Column @a: null @b: null\n  HttpData url: \"" + items + "\" cache: true data: $a\n    Text \"1\"\n"
       "  HttpData url: \"" + items + "\" cache: true data: $b\n    Text \"2\"\n");
  ASSERT_TRUE(spinUntil([&] { return valueOf("a").isList() && valueOf("b").isList(); }));
  EXPECT_EQ(requestsTo(server, "GET", "/items"), 1u) << "two identical first requests share one fetch";

  show("Column @a: null\n  HttpData url: \"" + items + "\" cache: true data: $a\n    Text \"wait\" id: loading\n"
       "    Text \"done\" id: ready\n");
  ASSERT_TRUE(spinUntil([&] { return valueOf("a").isList(); }, std::chrono::milliseconds(1500)))
      << "the cached response shows before the slow network answers";
  EXPECT_EQ(valueOf("a").asList()->items.size(), 3u);
  EXPECT_EQ(texts(), std::vector<std::string>{"done"});
  ASSERT_TRUE(spinUntil([&] { return valueOf("a").asList()->items.size() == 1u; })) << "then the network's answer";
  EXPECT_EQ(requestsTo(server, "GET", "/items"), 2u);

  show("Column @err: null @st: null\n  HttpData url: \"" + server.url("/missing") +
       "\" error: $err status: $st\n    Text \"bad\" id: error\n    Text \"done\" id: ready\n");
  ASSERT_TRUE(spinUntil([&] { return !valueOf("err").isNone(); }));
  EXPECT_EQ(valueOf("err"), TovikValue("HttpData: HTTP 404"));
  EXPECT_EQ(valueOf("st"), TovikValue(404));
  spinFor(std::chrono::milliseconds(20));
  EXPECT_EQ(texts(), std::vector<std::string>{"bad"});
}

TEST_F(LoopbackDataTest, TenConcurrent401sShareOneRefreshAndTokensStayOutOfThePlainStore) {
  base::testing_http::ScriptedHttpServer server{base::parseJson(R"({"routes": {
      "/me": [{"ifHeader": ["Authorization", "Bearer fresh"], "status": 200, "body": "{\"name\":\"Ada\"}"},
              {"status": 401, "body": "{}"}],
      "/refresh": [{"status": 200, "delayMs": 300,
                    "body": "{\"access_token\":\"fresh\",\"refresh_token\":\"r2\",\"expires_in\":3600}"}]}})")};
  auto preferencesStore = std::make_shared<SharedPreferencesStore>(folder.file("prefs.json"));
  auto preferences = std::make_shared<SharedPreferencesStorage>(preferencesStore);
  auto storage = std::make_shared<AdapterTovikStorage>(preferences);
  auto credentials = std::make_shared<EncryptedFileCredentialStore>(folder.file("credentials"));
  // An earlier run kept the tokens in the plain store.
  base::waitFor(storage->setValue("session:session:access", TovikValue("stale")));
  base::waitFor(storage->setValue("session:session:refresh", TovikValue("r1")));

  auto store = std::make_shared<render::TovikKeyedStore>(storage, credentials, "session");
  render::TovikSessionConfig config;
  config.mePath = "/me";
  config.refreshPath = "/refresh";
  auto http = client();
  render::TovikSessionHooks hooks;
  const std::string base = server.url("");
  hooks.send = [http, base](std::string path, std::string method, language::TovikMapPtr json,
                            std::optional<std::string> bearer) -> base::Future<render::TovikSessionReply> {
    render::TovikHttpHeaders headers;
    if (bearer) headers["Authorization"] = "Bearer " + *bearer;
    std::optional<std::string> body;
    if (json) body = "{\"refresh_token\":\"" + json->get(TovikValue("refresh_token")).asText() + "\"}";
    auto sent = method == "POST" ? render::TovikHttpVerbs::post(*http, base + path, body, headers)
                                 : render::TovikHttpVerbs::get(*http, base + path, headers);
    return sent.then([](render::TovikHttpResponse response) {
      render::TovikSessionReply reply;
      reply.status = response.statusCode;
      if (auto parsed = base::tryParseJson(response.body); parsed && parsed->is_object()) {
        for (const auto& [name, value] : parsed->items()) {
          if (value.is_string()) reply.body->set(TovikValue(name), TovikValue(value.get<std::string>()));
          else if (value.is_number_integer()) reply.body->set(TovikValue(name), TovikValue(value.get<std::int64_t>()));
        }
      }
      return reply;
    });
  };
  hooks.nowMs = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  auto session = std::make_shared<render::TovikSession>(config, store, hooks);
  base::waitFor(store->read());
  std::vector<base::Future<void>> checks;
  for (int i = 0; i < 10; ++i) checks.push_back(session->recheck());
  ASSERT_TRUE(spinUntil([&] {
    for (const auto& check : checks)
      if (!check.isReady()) return false;
    return true;
  }));
  EXPECT_EQ(requestsTo(server, "POST", "/refresh"), 1u) << "one refresh for ten 401s";
  EXPECT_EQ(requestsTo(server, "GET", "/me"), 20u) << "each request is sent again once with the new token";
  EXPECT_EQ(session->status(), render::TovikSessionStatus::signedIn);
  EXPECT_EQ(session->user()->get(TovikValue("name")), TovikValue("Ada"));
  for (const auto& request : server.received()) {
    if (request.url == "/refresh") {
      EXPECT_EQ(request.body, "{\"refresh_token\":\"r1\"}");
    }
  }

  preferencesStore->flush();
  const std::string plain = base::readFile(folder.file("prefs.json"));
  EXPECT_EQ(plain.find("fresh"), std::string::npos) << "tokens never reach the plain store";
  EXPECT_EQ(plain.find("\"r1\""), std::string::npos) << "the plain copy of an earlier run is gone";
  const std::string sealed = base::readFile(folder.file("credentials/credentials.bin"));
  EXPECT_EQ(sealed.find("fresh"), std::string::npos);
  EXPECT_EQ(base::waitFor(credentials->get("session:session:access")), std::optional<std::string>("fresh"));
  EXPECT_EQ(base::statPath(folder.file("credentials/credentials.key"))->permissions & 0777u, 0600u);
  session->dispose();
}

}  // namespace data_loopback_test
}  // namespace tovik::app
