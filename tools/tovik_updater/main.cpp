// tovik_updater: installs a prepared studio build once the studio has quit.
//
//   tovik_updater --pid N --current DIR --new DIR --confirm FILE --failed FILE --timeout SECONDS
//                 --launch PROGRAM
//
// Waits for process N to end, puts the build from --new in place of --current (the old one kept
// beside it), starts --launch and waits for the --confirm file that a healthy start writes. When
// it does not come in time the new build is stopped, the old one put back, the --failed file
// written and the old build started.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "tools/tovik_updater/bundle_swap.h"
#include "tools/tovik_updater/child_launch.h"
#include "tools/tovik_updater/helper_arguments.h"

namespace {

using namespace tovik::updater;
namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kPoll{100};
// A studio that does not quit within this gives up the update, leaving everything as it was.
constexpr std::chrono::minutes kMostWaitForExit{10};

bool waitFor(const std::function<bool()>& done, std::chrono::steady_clock::duration limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

void writeMarker(const std::string& path) {
  std::error_code ignored;
  fs::create_directories(fs::path(path).parent_path(), ignored);
  std::ofstream(path, std::ios::trunc).flush();
}

int putBack(const HelperArguments& arguments, const std::string& aside) {
  restore(arguments.current, aside);
  writeMarker(arguments.failed);
  launch(arguments.launch);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<HelperArguments> parsed = HelperArguments::parse(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "tovik_updater: %s\n", error.c_str());
    return 2;
  }
  const HelperArguments& arguments = *parsed;
  if (!waitFor([&] { return hasEnded(arguments.pid); }, kMostWaitForExit)) {
    std::fprintf(stderr, "tovik_updater: the studio did not quit; nothing was changed\n");
    return 1;
  }
  const std::string aside = arguments.current + ".previous";
  try {
    // A confirmation left from an earlier run of this build must not count for this one.
    std::error_code ignored;
    fs::remove(arguments.confirm, ignored);
    swapIn(arguments.current, arguments.fresh, aside);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "tovik_updater: %s\n", failure.what());
    writeMarker(arguments.failed);
    launch(arguments.launch);
    return 1;
  }
  const int started = launch(arguments.launch);
  const bool confirmed =
      started > 0 && waitFor([&] { return fs::exists(arguments.confirm); }, arguments.timeout);
  try {
    if (!confirmed) {
      if (started > 0) stop(started, std::chrono::seconds(5));
      return putBack(arguments, aside);
    }
    fs::remove_all(aside);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "tovik_updater: %s\n", failure.what());
    return 1;
  }
  return 0;
}
