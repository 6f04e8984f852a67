#include "agent_tools/mcp/listing_snapshot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <typeindex>

#include "agent_tools/mcp/mcp_result_conversion.h"
#include "agent_tools/mcp/project_content.h"
#include "agent_tools/mcp/project_files.h"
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
  std::shared_ptr<const std::string> answerOnceTaken() {
    for (int turn = 0; turn < 2000; ++turn) {
      if (std::shared_ptr<const std::string> answer = snapshot.answer("tovik_list_files")) return answer;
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

// Two kinds of editor, each listing every document below the root as an editor's tree does
// (packages and build output included), counting its walks.
struct OneEditor {};
struct OtherEditor {};

template <typename Editor>
ProjectListingSource editorTree(const std::string& root, std::shared_ptr<std::atomic<int>> walks) {
  ProjectListingSource source{root, [root, walks] {
                                ++*walks;
                                std::vector<std::string> documents;
                                for (const std::string& file : walkProjectFolder(root, root))
                                  if (file.ends_with(".tovik")) documents.push_back(file);
                                return documents;
                              },
                              true};
  source.treeMaker = std::type_index(typeid(Editor));
  return source;
}

std::string textOf(const std::shared_ptr<const std::string>& answer) {
  return answer ? base::parseJson(*answer)["content"][0]["text"].get<std::string>() : "(none)";
}

TEST_F(ListingSnapshotOnDisk, AnswersAsTheToolDoesUntilAChangeOfTheListingIsQueued) {
  snapshot.follow(followed());
  std::shared_ptr<const std::string> answer = answerOnceTaken();
  ASSERT_TRUE(answer);
  EXPECT_EQ(base::parseJson(*answer), toolAnswer());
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
    EXPECT_EQ(base::parseJson(*answer), toolAnswer()) << change;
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

TEST_F(ListingSnapshotOnDisk, AnotherEditorOfTheSameKindOverTheRootKeepsTheListingAndAnotherKindTakesItAgain) {
  auto walks = std::make_shared<std::atomic<int>>(0);
  snapshot.follow(FollowedListing{"tovik_list_files", editorTree<OneEditor>(root(), walks), nullptr});
  std::shared_ptr<const std::string> answer = answerOnceTaken();
  ASSERT_TRUE(answer);
  ASSERT_EQ(*walks, 1);

  snapshot.follow(FollowedListing{"tovik_list_files", editorTree<OneEditor>(root(), walks), nullptr});
  EXPECT_EQ(snapshot.answer("tovik_list_files"), answer);
  loop.runUntilIdle();
  EXPECT_EQ(*walks, 1);

  // Another kind of editor, or the disk scan, may list other files.
  snapshot.follow(FollowedListing{"tovik_list_files", editorTree<OtherEditor>(root(), walks), nullptr});
  EXPECT_FALSE(snapshot.answer("tovik_list_files"));
  EXPECT_TRUE(answerOnceTaken());
  EXPECT_EQ(*walks, 2);
  snapshot.follow(followed());
  EXPECT_FALSE(snapshot.answer("tovik_list_files"));
  EXPECT_EQ(base::parseJson(*answerOnceTaken()), toolAnswer());
}

// A change the listing cannot show keeps the answer; one it can show is answered as the tool
// answers it, also inside folders the documents are never listed from when they are below data/.
TEST_F(ListingSnapshotOnDisk, OnlyChangesTheListingCanShowTakeItAgain) {
  struct Case {
    const char* path;
    bool editorTree;
    bool shown;
  };
  const Case cases[] = {
      {".git/objects/ab/", false, false},
      {".git/hooks/page.tovik", true, false},
      {"node_modules/pkg/page.tovik", false, false},
      {"tovik/build/out.tovik", false, false},
      {".cache/x/", false, false},
      {"data/build/pic.png", false, true},
      {"data/node_modules/pic.png", true, true},
      {"node_modules/pkg/other.tovik", true, true},
      {"tovik/made_later/", true, true},
  };
  auto walks = std::make_shared<std::atomic<int>>(0);
  for (const Case& change : cases) {
    const ProjectListingSource source = change.editorTree ? editorTree<OneEditor>(root(), walks)
                                                          : ProjectListingSource{root(), nullptr, true};
    snapshot.follow(FollowedListing{"tovik_list_files", source, nullptr});
    std::shared_ptr<const std::string> answer = answerOnceTaken();
    ASSERT_TRUE(answer) << change.path;
    const std::string path = change.path;
    if (path.ends_with("/"))
      base::makeDirectories(root() + "/" + path);
    else
      put(path, "x");
    if (!change.shown) {
      EXPECT_EQ(snapshot.answer("tovik_list_files"), answer) << path;
      continue;
    }
    EXPECT_FALSE(snapshot.answer("tovik_list_files")) << path;
    answer = answerOnceTaken();
    ASSERT_TRUE(answer) << path;
    if (!change.editorTree) {
      EXPECT_EQ(base::parseJson(*answer), toolAnswer()) << path;
    }
  }
  // What an editor's tree gives from below .git is never listed.
  snapshot.follow(FollowedListing{"tovik_list_files", editorTree<OtherEditor>(root(), walks), nullptr});
  const std::string listed = textOf(answerOnceTaken());
  EXPECT_NE(listed.find("`node_modules/pkg/other.tovik`"), std::string::npos) << listed;
  EXPECT_EQ(listed.find(".git"), std::string::npos) << listed;
}

// A project may itself lie below folders named as the ones the disk scan skips: only the path
// inside the project counts, for the tool on the loop, the listing kept beside it and its watch,
// and the walks the other tools and the sweep read.
TEST_F(ListingSnapshotOnDisk, AProjectBelowFoldersNamedAsSkippedOnesListsItsDocuments) {
  const std::string project = root() + "/build/node_modules/.cache/.gradle/proj";
  for (const char* file : {"tovik/main.tovik", "tovik/build/out.tovik", "node_modules/pkg/page.tovik"}) {
    base::makeDirectories(base::parentPath(project + "/" + file));
    base::writeFileAtomically(project + "/" + file, "Column\n");
  }
  ToolRegistry registry(project);
  const base::Json onLoop = toProtocolToolResult(*base::waitFor(registry.call("tovik_list_files", base::Json::object())));
  const std::string listed = onLoop["content"][0]["text"].get<std::string>();
  EXPECT_NE(listed.find("Files (1)"), std::string::npos) << listed;
  EXPECT_NE(listed.find("`tovik/main.tovik`"), std::string::npos) << listed;

  snapshot.follow(FollowedListing{"tovik_list_files", ProjectListingSource{project, nullptr, true}, nullptr});
  std::shared_ptr<const std::string> answer = answerOnceTaken();
  ASSERT_TRUE(answer);
  EXPECT_EQ(base::parseJson(*answer), onLoop);
  // The watch follows the project: a new document is heard and listed.
  base::writeFileAtomically(project + "/tovik/second.tovik", "Column\n");
  EXPECT_FALSE(snapshot.answer("tovik_list_files"));
  answer = answerOnceTaken();
  ASSERT_TRUE(answer);
  EXPECT_NE(textOf(answer).find("`tovik/second.tovik`"), std::string::npos) << textOf(answer);

  const std::vector<std::string> tovikFiles = base::waitFor(projectTovikFiles(project, nullptr));
  EXPECT_EQ(tovikFiles.size(), 2u);
  EXPECT_EQ(projectContentFilesIn(std::nullopt, project).size(), 2u);
}

}  // namespace listing_snapshot_test
}  // namespace tovik::agent_tools
