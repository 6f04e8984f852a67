/*
 * Covers image generation from settings to answer: the config store merges variables, a JSON file
 * and defaults, the catalog picks a model's size for a target rectangle, the request validates
 * itself, and the client sends it. Client tests run against a scripted https server, which replays
 * prepared answers and records what it received. In proxy mode the bearer token comes from a
 * callback that the client asks again after a 401; in local mode it is fixed in the config.
 * Failures arrive as exceptions through the awaited future.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/async/future_errors.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "base/text/base64.h"
#include "platform/client/image_gen/image_catalog.h"
#include "platform/client/image_gen/image_gen_client.h"
#include "platform/client/image_gen/image_gen_config.h"
#include "platform/client/image_gen/image_gen_errors.h"

namespace tovik::platform {
namespace image_gen_test {

using base::Json;
using base::testing_http::ScriptedHttpServer;
using base::testing_http::Transport;

const std::string kProxy = "https://ai.tovik.example";

TEST(ImageGenConfigStore, ReadsTheFileUnderTheVariablesWithTheirDefaults) {
  base::TempDir home("tovik-image-home");
  using Env = std::map<std::string, std::string>;
  // Builds a new store for each reading, so a changed file is seen, and passes the variables in as
  // a map. The slash added to the proxy address has to be gone from the result.
  const auto read = [&](Env environment) {
    return ImageGenConfigStore(home.path(), environment, kProxy + "/").read();
  };

  // With no variables and no file the defaults apply: proxy mode, four references, 8 MiB for them
  // together (8 × 1024 × 1024 = 8388608) and three minutes.
  const ImageGenConfig defaults = read({});
  EXPECT_EQ(defaults.mode, ImageGenBackendMode::proxy);
  EXPECT_EQ(defaults.uri(), kProxy + "/v1/images/generations");
  EXPECT_EQ(defaults.maxReferences, 4);
  EXPECT_EQ(defaults.maxReferenceBytes, 8388608);
  EXPECT_EQ(defaults.timeout, std::chrono::seconds(180));
  EXPECT_EQ(defaults.bearerToken, "");

  EXPECT_EQ(read({{"NANOBANANA_MODE", "direct"}}).baseUrl, "http://127.0.0.1:8391");
  EXPECT_EQ(read({{"NANOBANANA_MODE", "direct"}}).bearerToken, "solo-mode");
  // In local mode a variable moves the port; text that is not a number falls back to 8391 without
  // an error.
  EXPECT_EQ(read({{"NANOBANANA_MODE", "local"}, {"TOVIK_IMAGE_ROLE_PORT", "9000"}}).baseUrl,
            "http://127.0.0.1:9000");
  EXPECT_EQ(read({{"NANOBANANA_MODE", "local"}, {"TOVIK_IMAGE_ROLE_PORT", "abc"}}).baseUrl,
            "http://127.0.0.1:8391");

  base::makeDirectories(home.file(".tovik"));
  base::writeFileAtomically(
      home.file(".tovik/nanobanana.json"),
      R"({"mode":"local","local_url":"http://127.0.0.1:7000/","proxy_url":"https://p.example//",
                                "max_references":2.9,"timeout_seconds":30})");
  EXPECT_EQ(read({}).baseUrl, "http://127.0.0.1:7000");
  EXPECT_EQ(read({}).maxReferences, 2);
  EXPECT_EQ(read({}).timeout, std::chrono::seconds(30));
  // A variable that is set counts even when it is empty.
  EXPECT_EQ(read({{"NANOBANANA_MODE", ""}}).baseUrl, "https://p.example/");
  // The empty variable wins over the file's proxy_url, and neither the file nor the built-in
  // address fills the gap.
  EXPECT_EQ(read({{"NANOBANANA_MODE", ""}, {"NANOBANANA_PROXY_URL", ""}}).baseUrl, "");

  base::writeFileAtomically(home.file(".tovik/nanobanana.json"), R"({"mode":1})");
  // A mode of the wrong type is an error, unlike an absent one, which gives the default.
  EXPECT_THROW(read({}), std::invalid_argument);
}

TEST(ImageGenConfigStore, WritingAChoiceKeepsTheOtherSettingsAndLeavesAnUnreadableFileAlone) {
  base::TempDir home("tovik-image-write");
  const ImageGenConfigStore store(home.path(), {}, kProxy);
  store.writeVendor(ImageVendor::google);
  // The second write has to read the file and merge into it, otherwise the vendor saved just
  // before would be lost.
  store.writeQuality(ImageQuality::good);
  EXPECT_EQ(store.readVendor(), ImageVendor::google);
  EXPECT_EQ(store.readQuality(), ImageQuality::good);
  EXPECT_EQ(base::parseJson(base::readFile(store.filePath())),
            Json::parse(R"({"vendor":"google","quality":"good"})"));

  // Text that is not valid JSON cannot be merged into, so the file is left byte for byte as it
  // was. The same store object still answers with the new choice, which therefore does not come
  // from this file.
  base::writeFileAtomically(store.filePath(), "{\"proxy_url\": \"https://mine\", oops");
  store.writeVendor(ImageVendor::openAi);
  EXPECT_EQ(base::readFile(store.filePath()), "{\"proxy_url\": \"https://mine\", oops");
  EXPECT_EQ(store.readVendor(), ImageVendor::openAi);
}

TEST(ImageCatalog, ChoosesTheNearestProportionsThatCoverWithTheLeastArea) {
  // The last two numbers are the shares of the image cut from each side, left and right or top and
  // bottom, as fractions of its width or height.
  struct Case {
    int width, height;
    ImageQuality quality;
    ImageVendor vendor;
    const char* size;
    double horizontal, vertical;
  };
  // For 1920x1080 from 2528x1696, the full width needs a height of 2528 × 9 / 16 = 1422, so (1696
  // − 1422) / 1696 / 2 = 0.0808 goes from top and bottom. For 800x600 from 1536x1024, the full
  // height needs a width of 1365.3, so 0.0556 goes from left and right. A 4000x4000 target takes
  // 2048x2048 where nothing square covers it, and 4096x4096 where that exists.
  for (const Case& c : std::vector<Case>{
           {1024, 1024, ImageQuality::cheap, ImageVendor::google, "1024x1024", 0, 0},
           {1920, 1080, ImageQuality::good, ImageVendor::openAi, "1536x864", 0, 0},
           {1920, 1080, ImageQuality::good, ImageVendor::google, "2528x1696", 0, 0.0808},
           {1024, 1024, ImageQuality::good, ImageVendor::google, "2048x2048", 0, 0},
           {4000, 4000, ImageQuality::good, ImageVendor::openAi, "2048x2048", 0, 0},
           {4000, 4000, ImageQuality::good, ImageVendor::google, "4096x4096", 0, 0},
           {800, 600, ImageQuality::cheap, ImageVendor::openAi, "1536x1024", 0.0556, 0},
       }) {
    const ImageChoice choice = ImageCatalog::choose(c.width, c.height, c.quality, c.vendor);
    EXPECT_EQ(choice.offering.size(), c.size) << c.width << "x" << c.height;
    EXPECT_NEAR(choice.crop.left, c.horizontal, 0.0001);
    // Compared exactly, because the crop is centred and both sides must get the same value.
    EXPECT_EQ(choice.crop.left, choice.crop.right);
    EXPECT_NEAR(choice.crop.top, c.vertical, 0.0001);
    EXPECT_EQ(choice.crop.top, choice.crop.bottom);
  }
  try {
    // A zero side has no proportions to match, so choosing throws, and the text names both sides.
    ImageCatalog::choose(0, 500, ImageQuality::cheap, ImageVendor::openAi);
    ADD_FAILURE();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "a target of 0x500 is not a rectangle");
  }
  EXPECT_EQ(ImageCatalog::modelById("gpt-image-2")->offerings[0].toString(),
            "gpt-image-2 2016x864 (943tok, 25.6s)");
  EXPECT_EQ(ImageCatalog::modelById("gpt-image-2")->offerings[0].expected(),
            std::chrono::milliseconds(25600));
}

TEST(ImageGenRequest, ValidationRefusesInItsOrderWithItsTexts) {
  const ImageGenConfig config;
  // Gives the text of the first rule the request breaks, or "passed". Only ImageGenArgumentError
  // is caught, so another exception type fails the test.
  const auto refusal = [&](const ImageGenRequest& request) -> std::string {
    try {
      request.validate(config);
    } catch (const ImageGenArgumentError& error) {
      return error.message();
    }
    return "passed";
  };
  // This request breaks three rules at once: a blank prompt, an unknown model and an impossible
  // size. The following ones repair them from the front, so the messages show the order of the
  // checks.
  EXPECT_EQ(refusal({"  \n", "nope", "1x1", {}}), "prompt is empty");
  EXPECT_EQ(refusal({"cat", "nope", "1x1", {}}),
            "unknown model \"nope\"; expected one of gpt-image-1-mini, gpt-image-2, gemini-2.5-flash-image, "
            "gemini-3-pro-image-preview");
  EXPECT_EQ(
      refusal({"cat", "gemini-3-pro-image-preview", "1024x1024", {}}),
      "size \"1024x1024\" is not one gemini-3-pro-image-preview makes; expected one of 2528x1696, 2048x2048, "
      "1696x2528, 3392x2272, 4096x4096, 3392x5056");
  const std::vector<ImageReference> five(5, ImageReference{"x", "image/png", "r"});
  EXPECT_EQ(refusal({"cat", "gpt-image-1-mini", "1024x1024", five}), "at most 4 references, got 5");
  // Four references of 2097152 bytes weigh exactly 8388608, which is still allowed; the one byte
  // added next goes over. Their total is what counts, not the size of a single one.
  std::vector<ImageReference> heavy(4, ImageReference{std::string(2097152, 'x'), "image/png", "r"});
  EXPECT_EQ(refusal({"cat", "gpt-image-1-mini", "1024x1024", heavy}), "passed");
  heavy[0].bytes += "x";
  EXPECT_EQ(refusal({"cat", "gpt-image-1-mini", "1024x1024", heavy}),
            "references weigh 8388609 bytes, over the 8388608 ceiling");
  // The bytes "ab" travel as base64 "YWI=", and the reference's name "n" is not sent.
  EXPECT_EQ(
      base::writeCompactJson(
          ImageGenRequest{"cat", "gpt-image-1-mini", "1024x1024", {{"ab", "image/jpeg", "n"}}}.toWire()),
      R"({"model":"gpt-image-1-mini","prompt":"cat","size":"1024x1024","references":[{"mimeType":"image/jpeg","data":"YWI="}]})");
}

// The client against an https node server standing in for the proxy.
class ImageGenClientTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  std::unique_ptr<ScriptedHttpServer> server;
  std::shared_ptr<base::CurlHttpClient> http;
  // What the token callback was given at each call: empty for a first request, the refused token
  // for a renewal. Its length also numbers the tokens handed out.
  std::vector<std::optional<std::string>> staleTokens;

  // Must come first in a test, since config() and the clients use the server and http set here.
  // The client is given the server's own CA file so that the https connection can be verified.
  void serve(const Json& answers) {
    server = std::make_unique<ScriptedHttpServer>(answers, Transport::https);
    http = std::make_shared<base::CurlHttpClient>(base::CurlHttpClient::Options{.caFile = server->caFile()});
  }
  // In proxy mode the token stays empty, so an Authorization header seen by the server must have
  // come from the callback.
  ImageGenConfig config(ImageGenBackendMode mode = ImageGenBackendMode::proxy) const {
    ImageGenConfig config;
    config.mode = mode;
    config.baseUrl = server->url("");
    config.bearerToken = mode == ImageGenBackendMode::local ? "solo-mode" : "";
    return config;
  }
  // The callback answers "token-1", then "token-2", which lets a test tell from the header which
  // call supplied the token. It refers to the fixture, which must outlive the client.
  ImageGenClient proxyClient() {
    return ImageGenClient(config(), http, [this](std::optional<std::string> stale) {
      staleTokens.push_back(stale);
      return base::makeReadyFuture(std::optional<std::string>("token-" + std::to_string(staleTokens.size())));
    });
  }
  static ImageGenRequest request() { return {"a red square", "gpt-image-1-mini", "1024x1024", {}}; }
  // A missing header gives an empty string, but an index beyond the received requests throws.
  std::string authorization(std::size_t index) const {
    const auto received = server->received();
    for (const auto& [name, value] : received.at(index).headers) {
      if (name == "Authorization") return value;
    }
    return "";
  }
};

TEST_F(ImageGenClientTest, AnswerGivesImagesTextCreditsAndTheRequestId) {
  // Of these four images two survive. The first has no type and is taken as image/png; the third
  // is dropped for its invalid base64 and the fourth for having no data, without failing the
  // answer as a whole.
  const Json answer = {{"images",
                        {{{"data", base::encodeBase64("png bytes")}, {"width", 1024}},
                         {{"data", base::encodeBase64("webp")}, {"mimeType", "image/webp"}},
                         {{"data", "not base64!"}},
                         {{"mimeType", "image/png"}}}},
                       {"text", "here"},
                       {"tovik", {{"creditsSpent", 1.5}, {"creditsBalance", 98}}}};
  serve(Json::array(
      {Json{{"body", answer.dump()}, {"headers", Json::array({Json::array({"x-request-id", "req-7"})})}}}));
  const ImageGenResult result = base::waitFor(proxyClient().generate(request()));
  ASSERT_EQ(result.images.size(), 2u);
  EXPECT_EQ(result.images[0].data, "png bytes");
  EXPECT_EQ(result.images[0].mimeType, "image/png");
  EXPECT_EQ(result.images[1].mimeType, "image/webp");
  EXPECT_EQ(result.text, "here");
  ASSERT_TRUE(result.credits);
  EXPECT_EQ(result.credits->toString(), "ImageGenCredits(spent: 1.5, balance: 98.0)");
  EXPECT_EQ(result.requestId, "req-7");
  const auto sent = server->received();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].url, "/v1/images/generations");
  // With no references the key is left out entirely, not sent as an empty array.
  EXPECT_EQ(sent[0].body, R"({"model":"gpt-image-1-mini","prompt":"a red square","size":"1024x1024"})");
  EXPECT_EQ(authorization(0), "Bearer token-1");

  // Credits need both numbers: a null pointer or a lone creditsSpent gives no credits, not a
  // balance of zero.
  EXPECT_FALSE(ImageGenCredits::fromWire(nullptr));
  const Json onlySpent = {{"creditsSpent", 1}};
  EXPECT_FALSE(ImageGenCredits::fromWire(&onlySpent));
  // Here a field of the wrong type does throw, in contrast to the images that are skipped above.
  EXPECT_THROW(ImageGenResult::fromWire(Json{{"usage", "many"}}, std::nullopt), std::invalid_argument);
}

TEST_F(ImageGenClientTest, ARefusedTokenIsRenewedOnceAndOnlyWithAProvider) {
  // Both answers refuse the token, so the client renews it once, repeats the request and then
  // gives up. That makes two requests, and "token-1" is passed back as the stale token.
  serve(Json::parse(R"([{"status": 401, "body": "{}"}, {"status": 401, "body": "{}"}])"));
  try {
    (void)base::waitFor(proxyClient().generate(request()));
    ADD_FAILURE();
  } catch (const ImageGenApiException& error) {
    EXPECT_EQ(error.kind(), ImageGenErrorKind::unauthorized);
    EXPECT_EQ(error.userMessage(), "Your session has expired — sign in to your TOVIK account again.");
  }
  EXPECT_EQ(server->received().size(), 2u);
  EXPECT_EQ(staleTokens, (std::vector<std::optional<std::string>>{std::nullopt, "token-1"}));
  EXPECT_EQ(authorization(1), "Bearer token-2");

  // Without a callback there is nothing to renew, so this failure costs a single request and the
  // count goes from 2 to 3.
  ImageGenClient local(config(ImageGenBackendMode::local), http);
  EXPECT_THROW((void)base::waitFor(local.generate(request())), ImageGenApiException);
  EXPECT_EQ(server->received().size(), 3u);
  EXPECT_EQ(authorization(2), "Bearer solo-mode");
}

TEST_F(ImageGenClientTest, FailuresAreClassifiedWithTheirMessages) {
  struct Case {
    int status;
    const char* body;
    ImageGenErrorKind kind;
  };
  // The two 402 answers differ only in the code in their body: billing_unavailable has a kind of
  // its own, others mean that credits ran out. A 200 whose body is an array, not an object, is
  // also a failure and keeps its status.
  const std::vector<Case> cases = {
      {400, "bad", ImageGenErrorKind::badRequest},
      {402, R"({"code":"billing_unavailable"})", ImageGenErrorKind::billingUnavailable},
      {402, R"({"code":"other","balance":1})", ImageGenErrorKind::outOfCredits},
      {403, "", ImageGenErrorKind::forbidden},
      {429, "", ImageGenErrorKind::rateLimited},
      {503, "", ImageGenErrorKind::upstream},
      {418, "teapot", ImageGenErrorKind::other},
      {200, "[1]", ImageGenErrorKind::other}};
  // The server replays answers in order, so the loop below must send one request per case in the
  // same order. A retry would shift the later cases.
  Json answers = Json::array();
  for (const Case& c : cases) answers.push_back({{"status", c.status}, {"body", c.body}});
  serve(answers);
  ImageGenClient client(config(ImageGenBackendMode::local), http);
  for (const Case& c : cases) {
    try {
      (void)base::waitFor(client.generate(request()));
      ADD_FAILURE() << c.status;
    } catch (const ImageGenApiException& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.status;
      EXPECT_EQ(error.statusCode(), c.status);
    }
  }
  EXPECT_EQ(ImageGenApiException(418, "teapot").userMessage(), "The generation failed (418).");
  EXPECT_STREQ(ImageGenApiException(503, "down").what(),
               "ImageGenApiException(503, ImageGenErrorKind.upstream): down");
  EXPECT_EQ(ImageGenApiException(402, "{}").userMessage(),
            "You do not have enough credits for this generation. Top up your balance.");
}

TEST_F(ImageGenClientTest, AnUnansweredRequestTimesOutAndAPlainProxyGetsNoToken) {
  serve(Json::parse(R"([{"hang": true}])"));
  // One second replaces the default three minutes; the server accepts the request and never
  // answers, so only the client's own timer can end the wait.
  ImageGenConfig slow = config(ImageGenBackendMode::local);
  slow.timeout = std::chrono::seconds(1);
  ImageGenClient client(slow, http);
  EXPECT_THROW((void)base::waitFor(client.generate(request())), base::TimeoutError);

  // A proxy address with plain http would expose the token on the way, so the client refuses it as
  // a bad argument. The one request counted below is the hanging one.
  ImageGenConfig plain = config();
  plain.baseUrl = "http://ai.example";
  ImageGenClient leaking(plain, http, [](std::optional<std::string>) {
    return base::makeReadyFuture(std::optional<std::string>("secret"));
  });
  EXPECT_THROW((void)base::waitFor(leaking.generate(request())), ImageGenArgumentError);
  EXPECT_EQ(server->received().size(), 1u);

  // An empty token is treated as being signed out, with an exception of its own.
  ImageGenClient signedOut(config(), http, [](std::optional<std::string>) {
    return base::makeReadyFuture(std::optional<std::string>(""));
  });
  EXPECT_THROW((void)base::waitFor(signedOut.generate(request())), ImageGenNotSignedInException);
}

}  // namespace image_gen_test
}  // namespace tovik::platform
