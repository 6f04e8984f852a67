// Where the guest keeps records while no project is open: in a private folder of its own run,
// never in one folder of the temporary folder that every user and every run shares.
#include "preview_engine/client/preview_run_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "language/values/tovik_value.h"
#include "preview_engine/client/preview_folders.h"
#include "preview_engine/client/preview_guest_session.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/services/binary_messenger.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/hosts/tovik_record_store_interface.h"

namespace tovik::preview_engine {
namespace preview_run_folder_test {

namespace fs = std::filesystem;

// TMPDIR pointed at a folder of the test, so what lands in "the temporary folder" can be seen.
class TemporaryFolderOfTheTest : public ::testing::Test {
 protected:
  // std::filesystem::temp_directory_path reads TMPDIR at each call, so the change takes effect at
  // once. `temporary` is a member and was made before SetUp, so it lies in the previous temporary
  // folder.
  void SetUp() override {
    if (const char* before = std::getenv("TMPDIR")) saved = before;
    ::setenv("TMPDIR", temporary.path().c_str(), 1);
  }
  // The environment belongs to the whole process, so it is put back for the tests that follow. A
  // variable that was not set is removed, because setting it to an empty text would not be the
  // same.
  void TearDown() override {
    if (saved.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", saved.c_str(), 1);
  }
  std::vector<fs::path> runFolders() const {
    std::vector<fs::path> found;
    // rfind with position 0 can match only at the start of the name, which makes it a test for the
    // prefix.
    for (const auto& entry : fs::directory_iterator(temporary.path()))
      if (entry.path().filename().string().rfind("tovik-preview-run-", 0) == 0) found.push_back(entry.path());
    return found;
  }

  base::TempDir temporary{"tovik-preview-tmp"};
  std::string saved;
};

TEST_F(TemporaryFolderOfTheTest, EachRunHasAPrivateFolderMadeOnFirstUseAndGoneWithIt) {
  EXPECT_EQ(previewRecordsDir(std::string("/p"), *std::make_unique<PreviewRunFolder>()), "/p/.tovik/records");
  EXPECT_TRUE(runFolders().empty()) << "a project's records make no run folder";
  std::string first;
  {
    PreviewRunFolder one;
    PreviewRunFolder two;
    // Without a project the first call makes the folder, and later calls with the same object give
    // the same path.
    first = previewRecordsDir(std::nullopt, one);
    const std::string second = previewRecordsDir(std::nullopt, two);
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(first).filename(), "tovik_preview_records");
    EXPECT_EQ(previewRecordsDir(std::nullopt, one), first) << "one run keeps its folder";
    struct stat status {};
    ASSERT_EQ(::stat(one.path().c_str(), &status), 0);
    // The mask drops the file type bits; 0700 leaves access to the owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(runFolders().size(), 2u);
  }
  // Both objects ended with the block above and took their folders with them.
  EXPECT_TRUE(runFolders().empty());
  EXPECT_FALSE(fs::exists(temporary.file("tovik_preview_records")));
}

TEST_F(TemporaryFolderOfTheTest, TheGuestsRecordsWithoutAProjectStayInItsRunsFolder) {
  base::EventLoop loop;
  quillon::HeadlessHost host{{200, 100}, 1.0};
  auto [toolkit, plugin] = quillon::BinaryMessenger::createPair();
  {
    PreviewGuestSession session(
        PreviewGuestSession::Setup{&host, toolkit, &loop, {}, [](const quillon::Image&) {}});
    // Puts the session's services into the render host, where the next line finds the record
    // store.
    session.installHostHooks();
    std::shared_ptr<render::TovikRecordStoreInterface> records =
        render::tovikRenderHost().services.defaultRecordStore;
    ASSERT_TRUE(records);
    auto note = std::make_shared<language::TovikMap>();
    note->set("id", std::string("n1"));
    // Writing a real record shows where the files land, not just which path was worked out.
    base::waitFor(records->put("notes", note));
    EXPECT_FALSE(fs::exists(temporary.file("tovik_preview_records"))) << "the shared folder was used";
    const std::vector<fs::path> folders = runFolders();
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_FALSE(fs::is_empty(folders[0] / "tovik_preview_records"));
    EXPECT_EQ(base::waitFor(records->list("notes")).size(), 1u);
    // The render host outlives this block, so its hooks are cleared by hand while the session
    // still exists. A record store left there would stay in use after the session, and later tests
    // would meet it. The local `records` holds the store as well, but it is declared after the
    // session and so is released before it.
    render::tovikRenderHost().services.defaultStorage = nullptr;
    render::tovikRenderHost().services.defaultRecordStore = nullptr;
    render::tovikRenderHost().services.defaultCache = nullptr;
    render::tovikRenderHost().build.inspectorRegistry = nullptr;
    render::tovikRenderHost().services.defaultHttpClient = nullptr;
    render::tovikRenderHost().services.defaultHttpHeaders = nullptr;
    render::tovikRenderHost().services.defaultViewFactory = nullptr;
    render::tovikRenderHost().services.defaultDataLoader = nullptr;
  }
  EXPECT_TRUE(runFolders().empty()) << "the run's folder outlived its records";
}

}  // namespace preview_run_folder_test
}  // namespace tovik::preview_engine
