#include "agent_tools/mcp/listing_snapshot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "agent_tools/mcp/mcp_result_conversion.h"
#include "agent_tools/mcp/tool_registry.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::agent_tools {
namespace listing_snapshot_test {

class ListingSnapshotOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    put("tovik/main.tovik", "Column\n");
    put("data/images/a.png", "not really a picture");
    put("notes.txt", "n");
  }
  void put(const std::string& relative, const std::string& text) {
    base::makeDirectories(base::parentPath(root() + "/" + relative));
    base::writeFileAtomically(root() + "/" + relative, text);
  }
  std::string root() const { return dir.path(); }
  FollowedListing followed(bool followsDisk = true) const {
    return FollowedListing{"tovik_list_files", ProjectListingSource{root(), nullptr, followsDisk}, nullptr};
  }
  // Serves the loop until the snapshot answers again, within a generous bound.
  std::shared_ptr<const base::Json> answerOnceTaken() {
    for (int turn = 0; turn < 2000; ++turn) {
      if (std::shared_ptr<const base::Json> answer = snapshot.answer("tovik_list_files")) return answer;
      loop.runUntilIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return nullptr;
  }
  // What the tool itself answers on the loop, as the protocol's result.
  base::Json toolAnswer() {
    ToolRegistry registry(root());
    return toProtocolToolResult(*base::waitFor(registry.call("tovik_list_files", base::Json::object())));
  }

  base::EventLoop loop;
  base::TempDir dir{"listing-snapshot"};
  ListingSnapshot snapshot;
};

std::string textOf(const std::shared_ptr<const base::Json>& answer) {
  return answer ? (*answer)["content"][0]["text"].get<std::string>() : "(none)";
}

TEST_F(ListingSnapshotOnDisk, AnswersAsTheToolDoesUntilAChangeOfTheListingIsQueued) {
  snapshot.follow(followed());
  std::shared_ptr<const base::Json> answer = answerOnceTaken();
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, toolAnswer());
  EXPECT_FALSE(snapshot.answer("tovik_read_file"));

  // Saving a listed document again, or a file that is neither a document nor a picture, changes
  // nothing listed.
  put("tovik/main.tovik", "Column\n  Text \"saved\"\n");
  put("notes.txt", "more");
  EXPECT_EQ(snapshot.answer("tovik_list_files"), answer);

  // Each change below is asked about before the loop has served the watch.
  const char* changes[] = {"tovik/second.tovik", "data/images/deep/b.webp", "tovik/sub/"};
  for (const std::string change : changes) {
    if (change.ends_with("/"))
      base::makeDirectories(root() + "/" + change);
    else
      put(change, "x");
    EXPECT_FALSE(snapshot.answer("tovik_list_files")) << change;
    answer = answerOnceTaken();
    ASSERT_TRUE(answer) << change;
    EXPECT_EQ(*answer, toolAnswer()) << change;
  }
  EXPECT_NE(textOf(answer).find("`tovik/second.tovik`"), std::string::npos) << textOf(answer);
  EXPECT_NE(textOf(answer).find("2 picture(s)"), std::string::npos) << textOf(answer);

  base::removePath(root() + "/tovik/main.tovik");
  EXPECT_FALSE(snapshot.answer("tovik_list_files"));
  answer = answerOnceTaken();
  ASSERT_TRUE(answer);
  EXPECT_EQ(textOf(answer).find("main.tovik"), std::string::npos) << textOf(answer);
}

TEST_F(ListingSnapshotOnDisk, ATreeNotReadFromTheDiskOrAMissingRootIsNeverAnsweredHere) {
  snapshot.follow(followed(false));
  loop.runUntilIdle();
  EXPECT_FALSE(snapshot.answer("tovik_list_files"));

  snapshot.follow(FollowedListing{"tovik_list_files", ProjectListingSource{root() + "/gone", nullptr, true}, nullptr});
  loop.runUntilIdle();
  EXPECT_FALSE(snapshot.answer("tovik_list_files"));

  // Followed again, the listing comes back.
  snapshot.follow(followed());
  EXPECT_TRUE(answerOnceTaken());
  snapshot.follow(std::nullopt);
  EXPECT_FALSE(snapshot.answer("tovik_list_files"));
}

}  // namespace listing_snapshot_test
}  // namespace tovik::agent_tools
