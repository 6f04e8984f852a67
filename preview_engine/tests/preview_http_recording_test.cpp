// The guest's recording of the answers a document's requests get: what lands in the project's
// mocks, and that a request handed over as temporaries is recorded under its own address.

#include <gtest/gtest.h>

#include <deque>

#include "app/http/http_mock_store.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "preview_engine/client/preview_http_client.h"
#include "preview_engine/client/recorded_answer_redaction.h"

namespace tovik::preview_engine {
namespace preview_http_recording_test {

// Answers each request when the test says so.
class LaterClient final : public render::TovikHttpClientInterface {
 public:
  base::Future<render::TovikHttpResponse> send(const std::string&, const std::string&,
                                               const render::TovikHttpRequestOptions&) override {
    answers.emplace_back();
    return answers.back().future();
  }
  std::deque<base::Promise<render::TovikHttpResponse>> answers;
};

struct Recording {
  base::EventLoop loop;
  base::TempDir project{"recorded-mocks"};
  std::shared_ptr<LaterClient> inner = std::make_shared<LaterClient>();
  std::shared_ptr<app::HttpMockStore> mocks = std::make_shared<app::HttpMockStore>(
      [this] { return base::makeReadyFuture(std::optional<std::string>(project.path())); });
  RecordingTovikHttpClient client{inner, mocks};

  std::string mockFile(const std::string& method, const std::string& url) const {
    return project.path() + "/" + app::HttpMockStore::kMockFolder + "/" + app::HttpMockStore::fileNameFor(method, url);
  }
  std::optional<base::Json> recorded(const std::string& method, const std::string& url) const {
    if (!base::isFile(mockFile(method, url))) return std::nullopt;
    return base::parseJson(base::readTextFile(mockFile(method, url)));
  }
};

TEST(PreviewHttpRecording, ARequestOfTemporariesIsRecordedUnderItsOwnAddress) {
  Recording recording;
  const std::string url = "https://api.example.com/" + std::string(300, 'p') + "/items";
  base::Future<render::TovikHttpResponse> answered =
      render::TovikHttpVerbs::get(recording.client, std::string(url), std::nullopt);
  // The caller's temporaries are gone; their memory is taken by others before the answer.
  std::vector<std::string> reuse;
  for (int i = 0; i < 64; ++i) reuse.emplace_back(url.size(), char('a' + i % 26));
  ASSERT_EQ(recording.inner->answers.size(), 1u);
  recording.inner->answers.front().setValue({200, R"({"items": [1, 2]})"});
  EXPECT_EQ(base::waitFor(answered).statusCode, 200);
  const std::optional<base::Json> mock = recording.recorded("GET", url);
  ASSERT_TRUE(mock) << "no mock under the request's address";
  EXPECT_EQ((*mock)["url"], url);
  EXPECT_EQ((*mock)["body"], base::parseJson(R"({"items": [1, 2]})"));
}

TEST(PreviewHttpRecording, ASignInIsRecordedWithoutItsCredentials) {
  Recording recording;
  const std::string jwt = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl";
  const auto post = [&](const std::string& url, const std::string& body, const std::string& answer) {
    base::Future<render::TovikHttpResponse> answered = render::TovikHttpVerbs::post(recording.client, url, body);
    recording.inner->answers.back().setValue({200, answer});
    // The document still gets the whole answer; only the record loses the credentials.
    EXPECT_EQ(base::waitFor(answered).body, answer);
  };
  post("https://api.example.com/auth/login", R"({"email": "a@b.c", "password": "hunter2"})",
       R"({"access_token": "A-1", "refreshToken": "R-2", "expires_in": 3600,
           "user": {"name": "Ann", "session_id": "S-3", "avatar": "x.png"}, "kept": [")" + jwt + R"("]})");
  const std::optional<base::Json> signedIn = recording.recorded("POST", "https://api.example.com/auth/login");
  ASSERT_TRUE(signedIn);
  EXPECT_EQ((*signedIn)["body"], base::parseJson(R"({"access_token": "[removed]", "refreshToken": "[removed]",
      "expires_in": 3600, "user": {"name": "Ann", "session_id": "[removed]", "avatar": "x.png"},
      "kept": ["[removed]"]})"));
  const std::string file = base::readTextFile(recording.mockFile("POST", "https://api.example.com/auth/login"));
  for (const std::string& secret : {std::string("A-1"), std::string("R-2"), std::string("S-3"), jwt})
    EXPECT_EQ(file.find(secret), std::string::npos) << secret;

  // A sign-in that answers its token as bare text leaves nothing to keep.
  post("https://api.example.com/token", R"({"api_key": "K"})", "opaque-token-text");
  EXPECT_FALSE(recording.recorded("POST", "https://api.example.com/token"));
  post("https://api.example.com/token2", R"({"api_key": "K"})", R"("opaque-token-text")");
  EXPECT_FALSE(recording.recorded("POST", "https://api.example.com/token2"));
  // Plain text of another request is kept as it came.
  post("https://api.example.com/echo", R"({"say": "hi"})", "hi");
  ASSERT_TRUE(recording.recorded("POST", "https://api.example.com/echo"));
  EXPECT_EQ((*recording.recorded("POST", "https://api.example.com/echo"))["body"], "hi");
}

}  // namespace preview_http_recording_test
}  // namespace tovik::preview_engine
