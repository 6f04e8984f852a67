/*
 * Drives a ProjectsDirectory through scripted folder creations and picks, and checks the
 * StorageAccess flag that followProjectsFolderAccess updates from them. The fixture reads its
 * failure number at each creation, so a test changes the outcome between two calls on the same
 * folder. Both tests hold the returned listener handle until their last check.
 */
#include "editor/services/projects_folder_access.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "base/files/file_error.h"
#include "base/loop/event_loop.h"
#include "editor/services/projects_directory.h"
#include "platform/client/account_model/saved_files.h"

namespace tovik::editor {
namespace projects_folder_access_test {

// A projects folder whose creation answers the errno given (0: made), and a picker answering a folder.
struct FolderFixture {
  base::EventLoop loop;
  int failure = 0;
  ProjectsDirectory folder{
      [] { return nullptr; }, [] { return base::makeReadyFuture(std::string("/projects")); },
      [this](const std::string& path) -> base::Future<void> {
        // The error is thrown out of the callback, not put in a future, and ensure() must still
        // finish without throwing into the test.
        if (failure) throw base::FileError("create", path, failure);
        return base::makeReadyFuture();
      },
      [] { return base::makeReadyFuture(std::optional<std::string>("/chosen")); }};
  platform::StorageAccess access;
};

TEST(ProjectsFolderAccess, ARefusedFolderTakesAccessAwayUntilACheckOrAPickSucceeds) {
  FolderFixture f;
  quillon::ListenerHandle following = followProjectsFolderAccess(f.folder, f.access);
  EXPECT_TRUE(f.access.granted());
  struct Step {
    const char* what;
    int failure;
    bool choose;
    bool granted;
  };
  // The steps share one fixture and build on each other: ENOSPC expects false only because the
  // EPERM step before it left access refused.
  for (const Step& step : {Step{"permission refused", EACCES, false, false},
                           Step{"a check that succeeds", 0, false, true},
                           Step{"not permitted", EPERM, false, false},
                           Step{"another failure keeps what was said", ENOSPC, false, false},
                           Step{"the user's own pick", 0, true, true}}) {
    SCOPED_TRACE(step.what);
    f.failure = step.failure;
    if (step.choose)
      base::waitFor(f.folder.choose());
    else
      (void)base::waitFor(f.folder.ensure());
    EXPECT_EQ(f.access.granted(), step.granted);
  }
}

TEST(ProjectsFolderAccess, FollowingStartsFromWhatTheFolderAlreadyReported) {
  FolderFixture f;
  // The refusal happens before anything listens, so the later false can only come from what the
  // folder remembers.
  f.failure = EACCES;
  (void)base::waitFor(f.folder.ensure());
  quillon::ListenerHandle following = followProjectsFolderAccess(f.folder, f.access);
  EXPECT_FALSE(f.access.granted());
}

}  // namespace projects_folder_access_test
}  // namespace tovik::editor
