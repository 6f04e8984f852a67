/*
 * Follows a request through the HTTP layers, from the header set and URL building up to the
 * adapter that sends it. The first two tests check header order and URL joining on their own. The
 * adapter tests send real requests to a scripted local server and compare what arrived there, so
 * they also show which requests never leave the client.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/http/adapter_tovik_http_client.h"
#include "app/http/adapter_tovik_http_headers.h"
#include "app/http/common_http_client.h"
#include "app/http/common_http_headers.h"
#include "app/http/tovik_api_client.h"
#include "app/logging/app_logger.h"
#include "base/http/http_error.h"
#include "base/tests/scripted_http_server.h"

namespace tovik::app {
namespace http_chain_test {

using Header = std::pair<std::string, std::string>;
using ::testing::ElementsAre;

TEST(CommonHttpHeaders, BuildsTheFixedOrderAndLetsLaterNamesWin) {
  initializeAppLogger();
  CommonHttpHeaders headers("dev-1", "Tovik-Client/1.0 DESKTOP", "ru-RU,ru;q=0.9");
  headers.setHeader("X-Custom", "a");
  headers.setHeader("User-Agent", "custom agent");
  // A per-call header replaces the stored one of exactly the same name, so X-Custom becomes "b" in
  // its place. Names differing in case are separate entries, which is why both Content-Type and
  // content-type come out.
  EXPECT_THAT(
      headers.getHeaders({{"Content-Type", "text/plain"}, {"content-type", "text/csv"}, {"X-Custom", "b"}}),
      ElementsAre(Header{"X-Device-Uid", "dev-1"}, Header{"X-Device-Class", "desktop"},
                  Header{"User-Agent", "custom agent"}, Header{"Accept-Language", "ru-RU,ru;q=0.9"},
                  Header{"Content-Type", "text/plain"}, Header{"X-Custom", "b"},
                  Header{"content-type", "text/csv"}));

  // An empty string and nullopt both remove a custom header. User-Agent then falls back to the
  // constructor's value instead of vanishing.
  headers.setHeader("X-Custom", std::string());
  headers.setHeader("User-Agent", std::nullopt);
  EXPECT_TRUE(headers.customHeaders().empty());
  EXPECT_EQ(headers.getHeaders()[2], (Header{"User-Agent", "Tovik-Client/1.0 DESKTOP"}));

  headers.setLanguage("en");
  EXPECT_EQ(headers.getHeaders()[3], (Header{"Accept-Language", "en"}));
  // The adapter gets its own copy, so X-Doc doesn't reach the headers object above.
  AdapterTovikHttpHeaders adapter(std::make_shared<CommonHttpHeaders>(headers));
  adapter.setHeader("X-Doc", "1");
}

TEST(CommonHttpClient, JoinsTheBaseUrlOnceAndReplacesTheQuery) {
  initializeAppLogger();
  base::EventLoop loop;
  CommonHttpClient client;
  // The trailing slash is cut when the base is stored, which lets "items" and "/items" join to the
  // same URL.
  client.withBaseUrl("https://api.example.com/v1/");
  EXPECT_EQ(client.baseUrl(), "https://api.example.com/v1");
  EXPECT_EQ(client.buildUri("items"), "https://api.example.com/v1/items");
  EXPECT_EQ(client.buildUri("/items"), "https://api.example.com/v1/items");
  // Given parameters replace the old query entirely; they come out ordered by name, with the space
  // as %20.
  EXPECT_EQ(client.buildUri("items?old=1", {{"q", "a b"}, {"n", "1"}}),
            "https://api.example.com/v1/items?n=1&q=a%20b");

  CommonHttpClient bare;
  // With neither a base nor parameters, an absolute URL keeps its own query.
  EXPECT_EQ(bare.buildUri("https://x.example/p?keep=1"), "https://x.example/p?keep=1");
  EXPECT_THROW((void)bare.buildUri("http://[::1"), std::invalid_argument);
  EXPECT_EQ(TovikApiClient::baseUrlFor("https://tovik.example"), "https://tovik.example/tovik/api");
  EXPECT_EQ(TovikApiClient::baseUrlFor("https://tovik.example/"), "https://tovik.example/tovik/api");
  EXPECT_EQ(TovikApiClient("https://tovik.example/").client().baseUrl(), "https://tovik.example/tovik/api");
}

// Made first in a fixture: the members after it log as they are made.
struct LoggerReady {
  LoggerReady() { initializeAppLogger(); }
};

class AdapterChainTest : public ::testing::Test {
 protected:
  // The adapter shares this headers object, so X-Custom, set after the adapter was built, is still
  // sent.
  AdapterChainTest() { headers->setHeader("X-Custom", "c"); }
  render::TovikHttpResponse send(const std::string& method, const std::string& url,
                                 render::TovikHttpRequestOptions options = {}) {
    return base::waitFor(adapter.send(method, url, options));
  }

  LoggerReady loggerReady;
  base::EventLoop loop;
  // The script holds a single answer, yet the verb test expects status 200 twice, so the tests
  // rely on the server repeating it.
  base::testing_http::ScriptedHttpServer server{base::Json::parse(
      R"([{"status": 200, "headers": [["Content-Type", "application/json; charset=utf-8"]], "body": "{\"ok\":true}"}])")};
  std::shared_ptr<CommonHttpHeaders> headers = std::make_shared<CommonHttpHeaders>("dev-1", "UA/1", "en;q=1");
  AdapterTovikHttpClient adapter{headers, std::make_shared<CommonHttpClient>()};
};

TEST_F(AdapterChainTest, HeadersArriveInOrderAndTheBodyComesBack) {
  render::TovikHttpRequestOptions options;
  options.headers = render::TovikHttpHeaders{{"X-Extra", "e"}};
  options.body = "{\"a\":1}";
  EXPECT_EQ(send("POST", server.url("/items"), options), (render::TovikHttpResponse{200, "{\"ok\":true}"}));
  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  std::vector<Header> ours;
  for (const auto& header : received[0].headers) {
    // Host, Accept and Content-Length are not part of the header set under test; leaving them out
    // allows an exact comparison of the rest. Content-Type is kept, because application/json is
    // added although the options never name it.
    if (header.first != "Host" && header.first != "Accept" && header.first != "Content-Length")
      ours.push_back(header);
  }
  EXPECT_THAT(ours, ElementsAre(Header{"X-Device-Uid", "dev-1"}, Header{"X-Device-Class", "desktop"},
                                Header{"User-Agent", "UA/1"}, Header{"Accept-Language", "en;q=1"},
                                Header{"Content-Type", "application/json"}, Header{"X-Custom", "c"},
                                Header{"X-Extra", "e"}));
  EXPECT_EQ(received[0].body, "{\"a\":1}");
}

TEST_F(AdapterChainTest, VerbsAreComparedExactly) {
  render::TovikHttpRequestOptions withBody;
  withBody.body = "dropped";
  // Verbs are case-sensitive, so "get" is as unknown as PATCH here: both yield 501 without any
  // traffic, as the empty server log confirms.
  EXPECT_EQ(send("get", server.url()), (render::TovikHttpResponse{501, ""}));
  EXPECT_EQ(send("PATCH", server.url()), (render::TovikHttpResponse{501, ""}));
  EXPECT_TRUE(server.received().empty());
  // DELETE is sent without the body it was given, whereas PUT passes the same body on.
  EXPECT_EQ(send("DELETE", server.url("/x"), withBody).statusCode, 200);
  EXPECT_EQ(send("PUT", server.url("/y"), withBody).statusCode, 200);
  const auto received = server.received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].method, "DELETE");
  EXPECT_EQ(received[0].body, "");
  EXPECT_EQ(received[1].method, "PUT");
  EXPECT_EQ(received[1].body, "dropped");
}

TEST_F(AdapterChainTest, TransportRefusalsReachTheCaller) {
  render::TovikHttpRequestOptions injected;
  // The line break inside the value would turn one header into two on the wire, so the request
  // must fail before anything is sent. The file address fails the same way for its scheme.
  injected.headers = render::TovikHttpHeaders{{"X-Bad", "1\r\nX-Evil: 1"}};
  EXPECT_THROW(send("GET", server.url(), injected), base::HttpError);
  EXPECT_THROW(send("GET", "file:///etc/hostname"), base::HttpError);
  EXPECT_TRUE(server.received().empty());
}

}  // namespace http_chain_test
}  // namespace tovik::app
