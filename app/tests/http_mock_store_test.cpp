#include "app/http/http_mock_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/http/mock_tovik_http_client.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::app {
namespace mock_store_test {

struct NameCase {
  const char* method;
  std::string url;
  std::string name;
};

TEST(HttpMockStoreNames, MatchTheGoldenTable) {
  // A name is the upper-case method, the host and the path, then a hash. The query shows only in
  // the hash, so page=2 and page=3 differ there alone. Other characters become underscores after
  // percent-encoding: "/a b/é" turns into "_a_20b__C3_A9". An unparsable URL is written as "url".
  // The text before the hash is cut at 80 characters: "DELETE_x.io_" takes 12, leaving 68 letters.
  const std::vector<NameCase> cases = {
      {"GET", "https://api.example.com/v1/items?page=2", "GET_api.example.com_v1_items_786e6025.json"},
      {"get", "https://api.example.com/v1/items?page=2", "GET_api.example.com_v1_items_786e6025.json"},
      {"GET", "https://api.example.com/v1/items?page=3", "GET_api.example.com_v1_items_776e5e92.json"},
      {"POST", "items/1", "POST_items_1_60ab0123.json"},
      {"GET", "http://[::1", "GET_url_843685d7.json"},
      {"GET", "https://Example.COM:8443/a b/é", "GET_example.com_a_20b__C3_A9_c7aee20c.json"},
      {"DELETE", "https://x.io/" + std::string(100, 'a'),
       "DELETE_x.io_" + std::string(68, 'a') + "_1597ec10.json"},
  };
  for (const NameCase& each : cases) {
    EXPECT_EQ(HttpMockStore::fileNameFor(each.method, each.url), each.name) << each.url;
  }
}

// Answers every request with its own method and URL, and counts them.
class EchoClient final : public render::TovikHttpClientInterface {
 public:
  base::Future<render::TovikHttpResponse> send(const std::string& method, const std::string& url,
                                               const render::TovikHttpRequestOptions&) override {
    ++calls;
    // Status 299 marks an answer from this client, since the mocks used with it name no status and
    // so read as 200.
    return base::makeReadyFuture(render::TovikHttpResponse{299, method + " " + url});
  }
  int calls = 0;
};

class HttpMockStoreTest : public ::testing::Test {
 protected:
  HttpMockStoreTest() {
    // The function reads project at each call, so a test that resets it later changes what the
    // store sees.
    store = std::make_shared<HttpMockStore>([this]() { return base::makeReadyFuture(project); });
  }

  std::string mockFile(const std::string& method, const std::string& url) const {
    return folder.path() + "/.tovik/http_mocks/" + HttpMockStore::fileNameFor(method, url);
  }
  void writeMock(const std::string& method, const std::string& url, const std::string& json) const {
    base::makeDirectories(folder.path() + "/.tovik/http_mocks");
    base::writeFileAtomically(mockFile(method, url), json);
  }
  std::optional<render::TovikHttpResponse> lookup(const std::string& method, const std::string& url) {
    return base::waitFor(store->lookup(method, url));
  }

  // project is initialised from folder, so folder must be declared before it.
  base::EventLoop loop;
  base::TempDir folder{"tovik-mocks-test"};
  std::optional<std::string> project = folder.path();
  std::shared_ptr<HttpMockStore> store;
};

TEST_F(HttpMockStoreTest, RecordsSuccessfulAnswersAndReadsThemBack) {
  const std::string url = "https://api.example.com/items?x=1";
  // Recorded as "get" and looked up as "GET", the answer is found because the method is
  // upper-cased for the name.
  base::waitFor(store->record("get", url, {204, "{\"a\": [1, 2]}"}));
  const base::Json written = base::parseJson(base::readTextFile(mockFile("GET", url)));
  std::vector<std::string> keys;
  for (const auto& [key, value] : written.items()) keys.push_back(key);
  EXPECT_THAT(keys, ::testing::ElementsAre("method", "url", "statusCode", "savedAt", "body"));
  EXPECT_EQ(written["method"], "GET");
  EXPECT_EQ(written["url"], url);
  // A JSON body is stored as a JSON value, not as quoted text. It is written out again on lookup,
  // so the spaces of the original are lost: {"a": [1, 2]} returns as {"a":[1,2]}. Text that isn't
  // JSON comes back unchanged.
  EXPECT_TRUE(written["body"].is_object());
  EXPECT_THAT(written["savedAt"].get<std::string>(),
              ::testing::MatchesRegex(R"([0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{6}Z)"));
  EXPECT_EQ(lookup("GET", url), (render::TovikHttpResponse{204, "{\"a\":[1,2]}"}));

  base::waitFor(store->record("GET", "https://api.example.com/text", {200, "plain words"}));
  EXPECT_EQ(lookup("GET", "https://api.example.com/text")->body, "plain words");
}

TEST_F(HttpMockStoreTest, OnlySuccessfulAnswersAreRecorded) {
  // 199 lies just below the successful range, and 304 and 500 lie above it.
  for (int status : {304, 500, 199}) {
    base::waitFor(store->record("GET", "https://a.example/" + std::to_string(status), {status, "x"}));
    EXPECT_FALSE(base::pathExists(mockFile("GET", "https://a.example/" + std::to_string(status)))) << status;
  }
}

TEST_F(HttpMockStoreTest, HandWrittenFilesAreReadLeniently) {
  // A status that isn't a number is ignored and 200 is used, so "404" in quotes doesn't give 404.
  // A missing body reads as the text "null". Broken JSON, or JSON that isn't an object, counts as
  // no mock at all.
  writeMock("GET", "https://a.example/text-status", R"({"statusCode": "404", "body": "gone"})");
  EXPECT_EQ(lookup("GET", "https://a.example/text-status"), (render::TovikHttpResponse{200, "gone"}));
  writeMock("GET", "https://a.example/no-body", R"({"statusCode": 201})");
  EXPECT_EQ(lookup("GET", "https://a.example/no-body"), (render::TovikHttpResponse{201, "null"}));
  writeMock("GET", "https://a.example/broken", "{not json");
  EXPECT_EQ(lookup("GET", "https://a.example/broken"), std::nullopt);
  writeMock("GET", "https://a.example/list", "[1]");
  EXPECT_EQ(lookup("GET", "https://a.example/list"), std::nullopt);
  EXPECT_EQ(lookup("GET", "https://a.example/missing"), std::nullopt);
}

TEST_F(HttpMockStoreTest, MockFolderLinkedOutOfTheProjectIsNeitherReadNorWritten) {
  base::TempDir outside{"tovik-mocks-outside"};
  base::makeDirectories(outside.path() + "/http_mocks");
  // A valid mock waits behind the link, so the failed lookup below is due to the link and not to a
  // missing file.
  base::writeFileAtomically(
      outside.path() + "/http_mocks/" + HttpMockStore::fileNameFor("GET", "https://a.example/"),
      R"({"body": "from outside"})");
  // The link takes the place of .tovik itself, so this must run before anything creates that
  // folder in the project.
  ASSERT_EQ(::symlink(outside.path().c_str(), (folder.path() + "/.tovik").c_str()), 0);
  EXPECT_EQ(lookup("GET", "https://a.example/"), std::nullopt);
  base::waitFor(store->record("GET", "https://a.example/new", {200, "x"}));
  EXPECT_FALSE(base::pathExists(outside.path() + "/http_mocks/" +
                                HttpMockStore::fileNameFor("GET", "https://a.example/new")));
}

TEST_F(HttpMockStoreTest, ClientAnswersFromMocksExceptForServiceUrlsAndWithoutProject) {
  auto inner = std::make_shared<EchoClient>();
  // One service address ends in a slash and the other doesn't; both forms must be recognised.
  MockTovikHttpClient client(inner, store, {"https://tovik.example/", "https://content.tovik.example"});
  writeMock("GET", "https://a.example/data", R"({"body": {"mocked": true}})");
  // Mocks exist for the service addresses too, so the echoed answers below prove that they were
  // passed over and not merely absent.
  writeMock("GET", "https://tovik.example/tovik/api/me", R"({"body": "mocked"})");
  writeMock("GET", "https://content.tovik.example", R"({"body": "mocked"})");

  EXPECT_EQ(base::waitFor(client.send("GET", "https://a.example/data", {})).body, "{\"mocked\":true}");
  EXPECT_EQ(inner->calls, 0);
  EXPECT_EQ(base::waitFor(client.send("GET", "https://tovik.example/tovik/api/me", {})).body,
            "GET https://tovik.example/tovik/api/me");
  EXPECT_EQ(base::waitFor(client.send("GET", "https://content.tovik.example", {})).statusCode, 299);
  EXPECT_EQ(inner->calls, 2);
  // The host only begins with a service host's name, so a plain prefix comparison would wrongly
  // accept it.
  EXPECT_FALSE(client.isServiceUrl("https://content.tovik.example.evil/x"));

  // Without a project there is no folder to search, so the URL that was mocked above now goes to
  // the inner client.
  project.reset();
  EXPECT_EQ(base::waitFor(client.send("GET", "https://a.example/data", {})).statusCode, 299);
  EXPECT_EQ(inner->calls, 3);
}

}  // namespace mock_store_test
}  // namespace tovik::app
