#include <gtest/gtest.h>

#include "language/variables/tovik_callback_variable.h"
#include "quillon/views/text_views.h"
#include "render/builders/widgets/data/tovik_http_data_builder.h"
#include "render/runtime/hosts/tovik_cache_interface.h"
#include "render/runtime/hosts/tovik_http_client_interface.h"
#include "render/tests/headless_document_fixture.h"
#include "render/tests/scoped_builders.h"

namespace tovik::render {
namespace http_data_element_test {

using language::TovikValue;

// Answers by URL; a held client keeps every answer until released.
class FakeHttpClient : public TovikHttpClientInterface {
 public:
  base::Future<TovikHttpResponse> send(const std::string& method, const std::string& url,
                                       const TovikHttpRequestOptions& options) override {
    sent.push_back(method + " " + url + (options.body ? " " + *options.body : ""));
    const TovikHttpResponse response = answers.count(url) ? answers[url] : TovikHttpResponse{200, "null"};
    if (!hold) return base::makeReadyFuture(response);
    held.emplace_back(response, base::Promise<TovikHttpResponse>());
    return held.back().second.future();
  }
  void release() {
    hold = false;
    for (auto& [response, promise] : held) {
      if (!promise.isCompleted()) promise.setValue(response);
    }
  }
  std::map<std::string, TovikHttpResponse> answers;
  std::vector<std::string> sent;
  bool hold = false;
  std::vector<std::pair<TovikHttpResponse, base::Promise<TovikHttpResponse>>> held;
};

class MemoryCache : public TovikCacheInterface {
 public:
  base::Future<std::optional<std::string>> get(const std::string& key) override {
    auto found = entries.find(key);
    return base::makeReadyFuture(found == entries.end() ? std::optional<std::string>() : found->second);
  }
  base::Future<void> set(const std::string& key, const std::string& text) override {
    entries[key] = text;
    return base::makeReadyFuture();
  }
  base::Future<void> clear() override {
    entries.clear();
    return base::makeReadyFuture();
  }
  std::map<std::string, std::string> entries;
};

class HttpDataElementTest : public testing::HeadlessDocumentTest {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    TovikHttpDataBuilder::clearHttpMemo();
    scopedBuilders_.add({std::make_shared<TovikHttpDataBuilder>(client, cache)});
  }
  void TearDown() override {
    host.reset();
    client->release();
    loop.runUntilIdle();
    HeadlessDocumentTest::TearDown();
  }
  std::vector<std::string> texts() {
    std::vector<std::string> shown;
    for (const quillon::Text* text : views<quillon::Text>()) shown.push_back(text->data);
    return shown;
  }
  void settle() {
    loop.runUntilIdle();
    host->pump();
  }
  language::TovikSubscribeVariable& variable(const std::string& name) {
    return *root->children.at(0)->params.find(name)->objectPtr<language::TovikSubscribeVariable>();
  }
  std::string document(const std::string& attributes) {
    return "Column @d: null @ok: null @err: null @errData: null @st: null @busy: null @again: null @u: \"/a\"\n"
           "  HttpData " +
           attributes +
           " data: $d loaded: $ok error: $err errorData: $errData status: $st pending: $busy refresh: $again\n"
           "    Text \"wait\" id: loading\n    Text \"bad\" id: error\n    Text \"done\" id: ready\n";
  }

  std::shared_ptr<FakeHttpClient> client = std::make_shared<FakeHttpClient>();
  std::shared_ptr<MemoryCache> cache = std::make_shared<MemoryCache>();
};

TEST(HttpDataKeys, CacheKeysAndEnvelopes) {
  EXPECT_EQ(TovikHttpDataBuilder::cacheKeyFor("GET", "/items", std::nullopt, std::nullopt), "http:GET:-1957f9549558aade");
  EXPECT_EQ(TovikHttpDataBuilder::cacheKeyFor("POST", "/items", "{\"a\":1}", std::nullopt),
            "http:POST:0cd5350f5c35d824");
  EXPECT_EQ(TovikHttpDataBuilder::cacheKeyFor("GET", "/items", std::nullopt, "s"),
            std::string("s\0http:GET:-1957f9549558aade", 28));
  const std::string envelope = TovikHttpDataBuilder::cacheEnvelope(1000, "[1]", "/x");
  EXPECT_EQ(envelope, R"({"url":"/x","body":"[1]","at":1000})");
  const std::int64_t hour = 3'600'000;
  EXPECT_EQ(TovikHttpDataBuilder::cachedBodyOf(envelope, 1000 + 23 * hour, "/x"), std::optional<std::string>("[1]"));
  EXPECT_EQ(TovikHttpDataBuilder::cachedBodyOf(envelope, 1000 + 25 * hour, "/x"), std::nullopt);
  EXPECT_EQ(TovikHttpDataBuilder::cachedBodyOf(envelope, 0, "/x"), std::optional<std::string>("[1]")) << "future";
  EXPECT_EQ(TovikHttpDataBuilder::cachedBodyOf(envelope, 1000, "/y"), std::nullopt);
  EXPECT_EQ(TovikHttpDataBuilder::cachedBodyOf(R"({"url":"/x","body":"[1]","at":1.5})", 1000, "/x"), std::nullopt);
  EXPECT_EQ(TovikHttpDataBuilder::cachedBodyOf("nope", 1000, "/x"), std::nullopt);
}

TEST_F(HttpDataElementTest, ResponsesBecomeVariablesAndSlots) {
  struct Case {
    TovikHttpResponse response;
    std::string shown;
    TovikValue error;
  };
  for (const Case& c : std::vector<Case>{
           {{200, "[1,2]"}, "done", TovikValue()},
           {{404, "{\"why\":\"gone\"}"}, "bad", TovikValue("HttpData: HTTP 404")},
           {{200, "oops"}, "bad", TovikValue("HttpData: response is not valid JSON")},
       }) {
    client->answers["/a"] = c.response;
    client->hold = true;
    show(document("url: \"/a\""), {200, 100});
    settle();
    EXPECT_EQ(texts(), std::vector<std::string>{"wait"});
    EXPECT_EQ(valueOf("busy"), TovikValue(true));
    client->release();
    settle();
    EXPECT_EQ(texts(), std::vector<std::string>{c.shown}) << c.response.body;
    EXPECT_EQ(valueOf("err"), c.error) << c.response.body;
    EXPECT_EQ(valueOf("st"), TovikValue(c.response.statusCode));
    EXPECT_EQ(valueOf("ok"), TovikValue(true));
    EXPECT_EQ(valueOf("busy"), TovikValue(false));
  }
  client->answers["/a"] = {404, "{\"why\":\"gone\"}"};
  show(document("url: \"/a\""), {200, 100});
  settle();
  EXPECT_EQ(valueOf("errData").asMap()->get("why"), TovikValue("gone"));
  EXPECT_TRUE(valueOf("d").isNone()) << "a failure keeps data";
}

TEST_F(HttpDataElementTest, IdenticalFirstRequestsShareOneFetch) {
  client->hold = true;
  client->answers["/s"] = {200, "[7]"};
  show("Column @x: null @y: null\n  HttpData url: \"/s\" data: $x\n    Text \"1\"\n"
       "  HttpData url: \"/s\" data: $y\n    Text \"2\"\n",
       {200, 100});
  settle();
  EXPECT_EQ(client->sent.size(), 1u);
  client->release();
  settle();
  EXPECT_EQ(valueOf("x").asList()->items.size(), 1u);
  EXPECT_EQ(valueOf("y"), valueOf("x"));
  show("Column @x: null\n  HttpData url: \"/s\" data: $x\n    Text \"3\"\n", {200, 100});
  settle();
  EXPECT_EQ(client->sent.size(), 2u) << "a later start sends its own request";
}

TEST_F(HttpDataElementTest, WatchedUrlChangesAreDebouncedAndTheRefreshCallbackFetches) {
  show(document("url: $u"), {200, 100});
  settle();
  ASSERT_EQ(client->sent.size(), 1u);
  for (const char* url : {"/b", "/c", "/d"}) {
    variable("u").setValue(TovikValue(url));
    settle();
  }
  EXPECT_EQ(valueOf("busy"), TovikValue(true)) << "a refetch waits";
  clock.advance(std::chrono::milliseconds(299));
  settle();
  EXPECT_EQ(client->sent.size(), 1u);
  clock.advance(std::chrono::milliseconds(1));
  settle();
  ASSERT_EQ(client->sent.size(), 2u);
  EXPECT_EQ(client->sent[1], "GET /d");
  EXPECT_EQ(valueOf("busy"), TovikValue(false));

  auto refresh = valueOf("again").objectAs<language::TovikCallbackVariable>();
  ASSERT_NE(refresh, nullptr);
  refresh->call();
  settle();
  EXPECT_EQ(client->sent.size(), 3u);
}

TEST_F(HttpDataElementTest, NotImmediateWaitsForRefreshAndNoUrlShowsReady) {
  show(document("url: \"/a\" immediate: false"), {200, 100});
  settle();
  EXPECT_TRUE(client->sent.empty());
  EXPECT_EQ(texts(), std::vector<std::string>{"wait"});
  show(document(""), {200, 100});
  settle();
  EXPECT_EQ(texts(), std::vector<std::string>{"done"});
  EXPECT_TRUE(valueOf("ok").isNone()) << "no variable is written";
}

TEST_F(HttpDataElementTest, AFreshCacheEntryShowsBeforeTheNetworkAnswers) {
  const std::string key = TovikHttpDataBuilder::cacheKeyFor("GET", "/a", std::nullopt, std::nullopt);
  cache->entries[key] = TovikHttpDataBuilder::cacheEnvelope(TovikHttpDataBuilder::nowMs() - 23 * 3'600'000, "[5]", "/a");
  client->hold = true;
  client->answers["/a"] = {200, "[6]"};
  show(document("url: \"/a\" cache: true"), {200, 100});
  settle();
  EXPECT_EQ(texts(), std::vector<std::string>{"done"});
  ASSERT_TRUE(valueOf("d").isList());
  EXPECT_EQ(valueOf("d").asList()->items.at(0), TovikValue(5));
  client->release();
  settle();
  EXPECT_EQ(valueOf("d").asList()->items.at(0), TovikValue(6));
  EXPECT_NE(cache->entries[key].find("[6]"), std::string::npos) << "the response lands in the cache";

  cache->entries[key] = TovikHttpDataBuilder::cacheEnvelope(TovikHttpDataBuilder::nowMs() - 25 * 3'600'000, "[5]", "/a");
  client->hold = true;
  show(document("url: \"/a\" cache: true"), {200, 100});
  settle();
  EXPECT_EQ(texts(), std::vector<std::string>{"wait"}) << "an old entry is ignored";
}

}  // namespace http_data_element_test
}  // namespace tovik::render
