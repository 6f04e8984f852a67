/*
 * Checks that ProjectFileStorage gathers the changes made in one event loop task into one file,
 * leaves out keys set to null, and reads a file of the wrong shape as empty. The fixture gives
 * each test a loop, a storage and a path under the temporary folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "base/files/file_system.h"
#include "base/loop/event_loop.h"
#include "preview_engine/client/project_file_storage.h"

namespace tovik::preview_engine {
namespace project_file_storage_test {

class ProjectFileStorageFixture : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(folder); }
  // The process id keeps test processes that run at the same time out of each other's folder.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tovik-storage-" + std::to_string(::getpid()));
  std::string path = (folder / ".tovik" / "preview_storage.json").string();
  base::EventLoop loop;
  // The path is asked for through a callback, so `path` and `loop` are declared first and outlive
  // the storage.
  ProjectFileStorage storage{[this] { return path; }};
};

TEST_F(ProjectFileStorageFixture, ChangesOfOnePieceOfWorkAreWrittenOnceAndNoneRemovesAKey) {
  loop.post([&] {
    (void)storage.setValue("a", int64_t(1));
    (void)storage.setValue("b", "two");
    (void)storage.setValue("c", true);
    (void)storage.setValue("b", language::TovikValue());
    // Nothing is written before the piece of work ends.
    EXPECT_FALSE(std::filesystem::exists(path));
  });
  loop.runUntilIdle();
  EXPECT_EQ(base::readFile(path), "{\"a\":1,\"c\":true}");
  storage.reset();
  const auto entries = storage.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].first, "a");
}

TEST_F(ProjectFileStorageFixture, AFileThatIsNotAJsonObjectReadsAsEmpty) {
  // Nothing has been stored yet, so the test makes the folder itself.
  std::filesystem::create_directories(folder / ".tovik");
  base::writeFileAtomically(path, "[1, 2]");
  EXPECT_TRUE(storage.entries().empty());
}

}  // namespace project_file_storage_test
}  // namespace tovik::preview_engine
