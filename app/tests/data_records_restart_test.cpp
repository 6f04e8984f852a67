#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "app/logging/app_logger.h"
#include "app/storage/adapter_tovik_storage.h"
#include "app/storage/encrypted_file_credential_store.h"
#include "app/storage/hive_tovik_record_store.h"
#include "app/storage/shared_preferences_storage.h"
#include "app/storage/shared_preferences_store.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/process/process.h"
#include "render/components/records/tovik_records_controller.h"
#include "render/session/tovik_keyed_store.h"

namespace tovik::app {
namespace data_records_restart_test {

using language::TovikValue;

DirectoryProvider folderOf(const std::string& path) {
  return [path] { return base::makeReadyFuture(path); };
}

language::TovikMapPtr fields(const std::string& title) {
  auto map = std::make_shared<language::TovikMap>();
  map->set("title", title);
  return map;
}

// The child half of the killed-writer test: adds records one after another until it is killed,
// writing the number of committed ones to a file after each.
TEST(RecordsWriterChild, WritesUntilKilled) {
  const char* folder = std::getenv("TOVIK_TEST_RECORDS_DIR");
  if (!folder) GTEST_SKIP() << "run by the restart test in a child process";
  base::EventLoop loop;
  auto controller = render::TovikRecordsController::create(std::make_shared<HiveTovikRecordStore>(folderOf(folder)));
  for (int i = 0;; ++i) {
    base::waitFor(controller->add("log", fields("entry " + std::to_string(i))));
    // Atomically, so the parent never reads a half-written count.
    base::writeFileAtomically(std::string(folder) + "/committed.txt", std::to_string(i + 1));
  }
}

class RecordsRestartTest : public ::testing::Test {
 protected:
  std::shared_ptr<render::TovikRecordsController> openController() {
    auto controller = render::TovikRecordsController::create(std::make_shared<HiveTovikRecordStore>(folderOf(folder.path())));
    made.push_back(controller);
    return controller;
  }
  void TearDown() override {
    loop.runUntilIdle();
    for (auto& controller : made) controller->dispose();
  }

  base::EventLoop loop;
  base::TempDir folder{"tovik-records-restart"};
  std::vector<std::shared_ptr<render::TovikRecordsController>> made;
};

TEST_F(RecordsRestartTest, RecordsAndStorageSurviveClosingAndReopening) {
  {
    auto controller = openController();
    base::waitFor(controller->add("notes", fields("a")));
    language::TovikMapPtr second = base::waitFor(controller->add("notes", fields("b")));
    base::waitFor(controller->remove("notes", second->get("id").asText()));
    SharedPreferencesStorage preferences(std::make_shared<SharedPreferencesStore>(folder.file("prefs.json")));
    AdapterTovikStorage storage(std::shared_ptr<KeyValueStorage>(&preferences, [](KeyValueStorage*) {}));
    base::waitFor(storage.setValue("counter", TovikValue(4)));
    loop.runUntilIdle();
  }
  made.clear();
  auto reopened = openController();
  const render::TovikRecordList records = base::waitFor(reopened->load("notes"));
  ASSERT_EQ(records->size(), 2u);
  EXPECT_EQ((*records)[0]->get("title"), TovikValue("a"));
  EXPECT_TRUE((*records)[0]->get("deletedAt").isNone());
  EXPECT_FALSE((*records)[1]->get("deletedAt").isNone()) << "a soft deletion is kept";
  SharedPreferencesStorage preferences(std::make_shared<SharedPreferencesStore>(folder.file("prefs.json")));
  AdapterTovikStorage storage(std::shared_ptr<KeyValueStorage>(&preferences, [](KeyValueStorage*) {}));
  EXPECT_EQ(base::waitFor(storage.getValue("counter")), TovikValue(4));
}

TEST_F(RecordsRestartTest, AWriterKilledMidWriteLeavesTheCommittedRecords) {
  base::ProcessOptions options;
  options.program = "/proc/self/exe";
  options.arguments = {"--gtest_filter=RecordsWriterChild.*"};
  options.environment = {{"TOVIK_TEST_RECORDS_DIR", folder.path()}};
  base::Process child = base::Process::start(options);
  const std::string counter = folder.file("committed.txt");
  auto committed = [&] {
    if (!base::pathExists(counter)) return 0;
    const std::string text = base::readFile(counter);
    return text.empty() ? 0 : std::stoi(text);
  };
  for (int spins = 0; committed() < 50 && spins < 6000; ++spins) {
    loop.runUntilIdle();
    usleep(5000);
  }
  ASSERT_GE(committed(), 50) << "the writer did not get going";
  child.kill(SIGKILL);
  base::waitFor(child.exitCode());
  const int before = committed();

  auto reopened = openController();
  const render::TovikRecordList records = base::waitFor(reopened->load("log"));
  EXPECT_GE(static_cast<int>(records->size()), before) << "every write reported as done is there";
  EXPECT_LE(static_cast<int>(records->size()), before + 1) << "at most the write in flight besides";
  for (const auto& record : *records) {
    EXPECT_TRUE(record->get("title").isText()) << "no torn record";
  }
}

TEST_F(RecordsRestartTest, ASignedInUserSurvivesReopeningTheAppStorage) {
  initializeAppLogger();
  const auto openStore = [this] {
    auto preferences = std::make_shared<SharedPreferencesStorage>(
        std::make_shared<SharedPreferencesStore>(folder.file("prefs.json")));
    return std::make_shared<render::TovikKeyedStore>(
        std::make_shared<AdapterTovikStorage>(preferences),
        std::make_shared<EncryptedFileCredentialStore>(folder.file("credentials")), "session");
  };
  {
    auto user = std::make_shared<language::TovikMap>();
    user->set("name", "Ada");
    user->set("id", 7);
    base::waitFor(openStore()->write({"a", "r", 4'102'444'800'000, user}));
    loop.runUntilIdle();
  }
  const std::optional<render::TovikSessionSnapshot> restored = base::waitFor(openStore()->read());
  ASSERT_TRUE(restored);
  ASSERT_TRUE(restored->user) << "the storage keeps the user";
  EXPECT_EQ(restored->user->get("name"), TovikValue("Ada"));
  EXPECT_EQ(restored->user->get("id"), TovikValue(7));
  EXPECT_EQ(restored->expiresAt, std::optional<std::int64_t>(4'102'444'800'000));
}

}  // namespace data_records_restart_test
}  // namespace tovik::app
