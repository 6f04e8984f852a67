#include "product_ui/registration/home_session_removal.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "agents/coding_agent/session_registry_store.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "editor/core/project/home_session_store.h"

namespace tovik::product_ui {
namespace {

TEST(HomeSessionRemoval, ADeletedHomeChatTakesTheAgentsTranscriptsOfItsFolderWithIt) {
  base::TempDir root{"tovik-home-removal"};
  ::setenv("CLAUDE_CONFIG_DIR", root.file("agent-config").c_str(), 1);
  // A clock that moves on at each reading, so each session gets an id of its own.
  auto tick = std::make_shared<editor::EditorTime>(std::chrono::microseconds(1'700'000'000'000'000));
  editor::HomeSessionStore store(root.file("home"), [tick] { return *tick += std::chrono::seconds(1); });
  const std::string deleted = store.create(std::string("claude"), "make a shop");
  const std::string kept = store.create(std::string("claude"), "make a blog");
  ASSERT_NE(deleted, kept);
  const agents::SessionRegistryStore registry;
  const std::string deletedTranscripts = registry.transcriptDir(store.dirOf(deleted));
  const std::string keptTranscripts = registry.transcriptDir(store.dirOf(kept));
  for (const std::string& folder : {deletedTranscripts, keptTranscripts}) {
    base::makeDirectories(folder);
    base::writeFileAtomically(folder + "/s1.jsonl", "{}\n");
  }

  homeSessionRemover(&store)(deleted);
  EXPECT_FALSE(store.entry(deleted));
  EXPECT_FALSE(base::pathExists(store.dirOf(deleted)));
  EXPECT_FALSE(base::pathExists(deletedTranscripts));
  EXPECT_TRUE(base::isFile(keptTranscripts + "/s1.jsonl")) << "another chat's transcripts stay";
  // An unknown id removes nothing of anyone's.
  homeSessionRemover(&store)("h_unknown");
  EXPECT_TRUE(base::isFile(keptTranscripts + "/s1.jsonl"));
  EXPECT_FALSE(homeSessionRemover(nullptr));
  ::unsetenv("CLAUDE_CONFIG_DIR");
}

}  // namespace
}  // namespace tovik::product_ui
