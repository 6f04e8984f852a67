/*
 * Checks the data loader and the HTTP client, whose answers come as futures, by running an event
 * loop until each future is ready. The loader asks for the document's folder and the unsaved texts
 * through callbacks, so a test can change the map between two loads. Files of the same name with
 * different contents show which folder an answer came from.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/async/future.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "preview_engine/client/preview_file_data_loader.h"
#include "preview_engine/client/preview_http_client.h"

namespace tovik::preview_engine {
namespace preview_project_hooks_test {

template <class T>
T previewHooksWait(base::EventLoop& loop, base::Future<T> future) {
  // Each round runs the loop for about 5 ms and then looks at the future again; without the timer
  // nothing here would end run(). The rounds have no limit, so a future that never completes hangs
  // the test.
  while (!future.isReady()) {
    base::EventLoop* running = &loop;
    loop.startTimer(std::chrono::milliseconds(5), [running] { running->stop(); });
    loop.run();
  }
  return future.get();
}

// P/tovik holds the document; P/data/theme/dark.json and P/tovik/data/theme/dark.json both exist.
class PreviewDataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(project / "data" / "theme");
    std::filesystem::create_directories(project / "tovik" / "data" / "theme");
    std::ofstream(project / "data" / "theme" / "dark.json") << "project";
    std::ofstream(project / "tovik" / "data" / "theme" / "dark.json") << "document";
    std::ofstream(project / "tovik" / "only.json") << "beside";
    std::ofstream(outside / "secret.json") << "secret";
  }
  void TearDown() override { std::filesystem::remove_all(outside); }

  base::EventLoop loop;
  std::filesystem::path outside = std::filesystem::temp_directory_path() / ("tovik-data-" + std::to_string(::getpid()));
  std::filesystem::path project = outside / "P";
  std::map<std::string, std::string> unsaved;
  // The second callback names its return type because a lambda without one would return a copy of
  // the map instead of the member.
  PreviewFileDataLoader loader{{[this] { return (project / "tovik").string(); },
                                [this]() -> const std::map<std::string, std::string>& { return unsaved; }}};
};

TEST_F(PreviewDataFiles, TheProjectFolderComesFirstUnsavedTextsWinAndNothingOutsideIsRead) {
  EXPECT_EQ(previewHooksWait(loop, loader.loadString("data/theme/dark.json")), "project");
  // Only P/tovik has this file, so the search goes on there after the project folder.
  EXPECT_EQ(previewHooksWait(loop, loader.loadString("only.json")), "beside");
  unsaved[(project / "data" / "theme" / "dark.json").string()] = "unsaved";
  EXPECT_EQ(previewHooksWait(loop, loader.loadString("data/theme/dark.json")), "unsaved");
  // The unsaved text is still in the map, yet loadBytes gives the seven bytes on disk: unsaved
  // texts count for loadString only.
  EXPECT_EQ(previewHooksWait(loop, loader.loadBytes("data/theme/dark.json")),
            (std::vector<uint8_t>{'p', 'r', 'o', 'j', 'e', 'c', 't'}));
  EXPECT_EQ(previewHooksWait(loop, loader.loadString("../secret.json")), std::nullopt);
  EXPECT_EQ(previewHooksWait(loop, loader.loadString((outside / "secret.json").string())), std::nullopt);
  EXPECT_EQ(previewHooksWait(loop, loader.loadString("missing.json")), std::nullopt);
}

TEST(PreviewHttp, AFailedRequestIsStatusZeroWithTheErrorAsJson) {
  base::EventLoop loop;
  PreviewHttpClient client(std::make_shared<base::CurlHttpClient>());
  // Names under .invalid are reserved and never resolve, so this fails with or without a network.
  // The failure comes as an ordinary response, not as a failed future.
  const render::TovikHttpResponse response =
      previewHooksWait(loop, client.send("GET", "ftp://example.invalid/x", render::TovikHttpRequestOptions{}));
  EXPECT_EQ(response.statusCode, 0);
  const base::Json body = base::parseJson(response.body);
  ASSERT_TRUE(body.is_object());
  EXPECT_FALSE(body["error"].get<std::string>().empty());
}

}  // namespace preview_project_hooks_test
}  // namespace tovik::preview_engine
