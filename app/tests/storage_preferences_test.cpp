/*
 * Checks the preferences store, the storage class over it and the adapter that takes script
 * values. What must hold across processes is tested by starting this same test program again with
 * a filter that picks the child tests. Paths, keys and values reach the child through environment
 * variables, and what it reads comes back in a file beside the store. Without those variables the
 * child tests skip themselves in an ordinary run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/logging/app_logger.h"
#include "app/logging/state_error.h"
#include "app/storage/adapter_tovik_storage.h"
#include "app/storage/shared_preferences_storage.h"
#include "app/storage/shared_preferences_store.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/process/run_process.h"

namespace tovik::app {
namespace preferences_test {

// The child half of the two-process tests: writes or reads one key, then exits.
TEST(PreferencesChild, WritesOrChecksAKey) {
  const char* path = std::getenv("TOVIK_TEST_PREFS_PATH");
  if (!path) GTEST_SKIP() << "run by the preferences tests in a child process";
  base::EventLoop loop;
  SharedPreferencesStore store(path);
  // Read without a check, so whoever sets the path must set the key as well; runChild sets both.
  const std::string key = std::getenv("TOVIK_TEST_PREFS_KEY");
  if (const char* value = std::getenv("TOVIK_TEST_PREFS_SET")) {
    store.set(key, std::string(value));
    // The write is queued on the loop, and the process would end without it if the loop did not
    // run.
    loop.runUntilIdle();
  } else {
    const std::optional<StorageValue> stored = store.get(key);
    // Works for text values only, as std::get throws on another type. The temporary stream closes
    // at the end of the statement, so the answer is complete before the child exits.
    std::ofstream(std::string(path) + ".answer") << (stored ? std::get<std::string>(*stored) : "<none>");
  }
}

// The child half of the silent-store test: in a process whose logger was never made, a list and
// a map are stored as nothing, keep what the key held, and say nothing.
TEST(PreferencesChild, ListsAndMapsAreNotStoredAndNothingIsSaid) {
  const char* path = std::getenv("TOVIK_TEST_PREFS_SILENT");
  if (!path) GTEST_SKIP() << "run by the preferences tests in a child process";
  base::EventLoop loop;
  auto storage = std::make_shared<SharedPreferencesStorage>(std::make_shared<SharedPreferencesStore>(path));
  AdapterTovikStorage adapter(storage);
  // One key with a value and one without: together they show that a refused value neither
  // overwrites, erases nor creates anything.
  base::waitFor(adapter.setValue("kept", "before"));
  auto map = std::make_shared<language::TovikMap>();
  map->set(language::TovikValue("a"), language::TovikValue(1));
  for (const language::TovikValue& value : {language::TovikValue::list({1, 2}), language::TovikValue(map)}) {
    EXPECT_NO_THROW(base::waitFor(adapter.setValue("kept", value)));
    EXPECT_NO_THROW(base::waitFor(adapter.setValue("fresh", value)));
  }
  EXPECT_TRUE(base::waitFor(adapter.getValue("kept")).identical("before"));
  EXPECT_TRUE(base::waitFor(adapter.getValue("fresh")).isNone());
  loop.runUntilIdle();
}

class PreferencesTest : public ::testing::Test {
 protected:
  // Starts the running test binary again and waits for it. A value makes the child write; without
  // one it reads. Both child tests match the filter, but the silent one skips, as its own variable
  // is not set here.
  void runChild(const std::string& key, const std::optional<std::string>& value) {
    base::ProcessOptions options;
    options.program = "/proc/self/exe";
    options.arguments = {"--gtest_filter=PreferencesChild.*"};
    options.environment = {{"TOVIK_TEST_PREFS_PATH", path}, {"TOVIK_TEST_PREFS_KEY", key}};
    if (value) options.environment["TOVIK_TEST_PREFS_SET"] = *value;
    const base::ProcessResult result = base::waitFor(base::runProcess(options, std::chrono::seconds(60)));
    ASSERT_EQ(result.exitCode, 0) << result.standardOutput;
  }
  // Reads through a fresh process, so the answer comes from the file and not from the memory of
  // the parent's store.
  std::string childReads(const std::string& key) {
    runChild(key, std::nullopt);
    return base::readFile(path + ".answer");
  }

  base::EventLoop loop;
  base::TempDir folder{"tovik-prefs-test"};
  // Built from folder, so it has to stay declared after it.
  std::string path = folder.file("shared_preferences.json");
};

TEST_F(PreferencesTest, SurviveARestartAndTwoProcessesKeepBothKeys) {
  SharedPreferencesStore store(path);
  // The parent's store is already open when the child writes. Its later writes must therefore
  // merge with the file; writing out just what it loaded would lose the child's key.
  runChild("fromChild", "child value");
  store.set("fromParent", std::string("parent value"));
  store.set("count", std::int64_t{3});
  loop.runUntilIdle();
  EXPECT_EQ(childReads("fromChild"), "child value");
  EXPECT_EQ(childReads("fromParent"), "parent value");

  store.remove("fromParent");
  // Writes at once, without a turn of the loop.
  store.flush();
  EXPECT_EQ(childReads("fromParent"), "<none>");
  EXPECT_EQ(childReads("fromChild"), "child value");
  // Checked here and not through the child, which answers with text only; the number must also
  // come back as an integer.
  SharedPreferencesStore reopened(path);
  EXPECT_EQ(reopened.get("count"), StorageValue(std::int64_t{3}));
}

TEST_F(PreferencesTest, WritesGoBehindOnTheLoop) {
  SharedPreferencesStore store(path);
  store.set("a", 1.5);
  EXPECT_EQ(store.get("a"), StorageValue(1.5));
  // The value is readable from memory straight away, while the file does not appear until the loop
  // runs.
  EXPECT_FALSE(base::pathExists(path));
  loop.runUntilIdle();
  EXPECT_EQ(SharedPreferencesStore(path).get("a"), StorageValue(1.5));
}

TEST_F(PreferencesTest, UnreadableFileFailsTheOpening) {
  // Valid JSON, but a list where the store expects an object, so parsing alone would not catch it.
  base::writeFileAtomically(path, "[1, 2]");
  EXPECT_THROW(SharedPreferencesStore{path}, StorageError);
}

TEST_F(PreferencesTest, AdapterStoresPlainValuesOnly) {
  initializeAppLogger();
  auto storage = std::make_shared<SharedPreferencesStorage>(std::make_shared<SharedPreferencesStore>(path));
  AdapterTovikStorage adapter(storage);
  base::waitFor(adapter.setValue("text", "t"));
  base::waitFor(adapter.setValue("int", 4));
  base::waitFor(adapter.setValue("bool", true));
  base::waitFor(adapter.setValue("real", 2.5));
  base::waitFor(adapter.setValue("list", language::TovikValue::list({1})));
  EXPECT_TRUE(base::waitFor(adapter.getValue("text")).identical("t"));
  EXPECT_TRUE(base::waitFor(adapter.getValue("int")).identical(4));
  EXPECT_TRUE(base::waitFor(adapter.getValue("bool")).identical(true));
  EXPECT_TRUE(base::waitFor(adapter.getValue("real")).identical(2.5));
  EXPECT_TRUE(base::waitFor(adapter.getValue("list")).isNone());
  // Setting null makes a stored key read as none again.
  base::waitFor(adapter.setValue("text", nullptr));
  EXPECT_TRUE(base::waitFor(adapter.getValue("text")).isNone());
}

TEST_F(PreferencesTest, ListsAndMapsAreStoredAsNothingWithoutAWord) {
  base::ProcessOptions options;
  options.program = "/proc/self/exe";
  // Needs a process of its own: the logger belongs to the whole process, and another test here
  // creates it.
  options.arguments = {"--gtest_filter=PreferencesChild.ListsAndMapsAreNotStoredAndNothingIsSaid"};
  options.environment = {{"TOVIK_TEST_PREFS_SILENT", path}};
  const base::ProcessResult result = base::waitFor(base::runProcess(options, std::chrono::seconds(60)));
  // The child's own expectations are reported through its exit code, so this has to hold before
  // its silence means anything.
  ASSERT_EQ(result.exitCode, 0) << result.standardOutput << result.standardError;
  EXPECT_EQ(result.standardOutput.find("Not stored"), std::string::npos) << result.standardOutput;
  EXPECT_EQ(result.standardError.find("Not stored"), std::string::npos) << result.standardError;
}

TEST_F(PreferencesTest, StorageOpensTheProcessStoreOnce) {
  ::setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
  // The data folder was redirected first, since init() settles the path of the store from it.
  // Before init() a write throws, and so does a second init().
  SharedPreferencesStorage storage;
  EXPECT_THROW(storage.setString("a", "b"), StateError);
  base::waitFor(storage.init());
  storage.setString("a", "b");
  EXPECT_EQ(storage.get("a"), StorageValue(std::string("b")));
  EXPECT_THROW(base::waitFor(storage.init()), StateError);
  EXPECT_EQ(base::waitFor(SharedPreferencesStore::getInstance())->path(),
            folder.path() + "/tovik/shared_preferences.json");
  // Lets the queued write run while the fixture's loop and folder still exist.
  loop.runUntilIdle();
}

}  // namespace preferences_test
}  // namespace tovik::app
