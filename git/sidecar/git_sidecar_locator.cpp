/*
 * Works out where the git engine program is and checks that it answers before handing out its
 * path. `resolveGitSidecar` only looks at files, through the `fileExists` function it is given,
 * and `probeSidecar` runs one program to see whether it greets. `GitSidecarLocator` joins the two:
 * `search` takes the path, probes it and returns it only after a hello, and `resolve` keeps that
 * search's future for later callers.
 */
#include "git/sidecar/git_sidecar_locator.h"

#include <filesystem>

#include "base/process/run_process.h"

namespace tovik::git {
namespace {

std::string trim(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "";
  const size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(start, end - start + 1);
}

constexpr int kDevelopmentDepth = 12;

}  // namespace

std::string GitSidecarLayout::sidecarIn(const std::string& folder) const {
  return (std::filesystem::path(folder) / executableName).string();
}

std::optional<std::string> resolveGitSidecar(const std::map<std::string, std::string>& environment,
                                             const std::string& studioExecutable,
                                             const std::function<bool(const std::string&)>& fileExists) {
  // A variable that is set but blank after trimming, such as "  ", counts as not set, and the
  // search goes on. One that names a missing file ends the search with no engine, so a wrong
  // setting does not silently run another program.
  if (auto given = environment.find("TOVIK_GIT_BIN"); given != environment.end()) {
    const std::string path = trim(given->second);
    if (!path.empty()) return fileExists(path) ? std::optional(path) : std::nullopt;
  }
  const GitSidecarLayout layout;
  const std::filesystem::path studioFolder = std::filesystem::path(studioExecutable).parent_path();
  const std::string beside = layout.sidecarIn(studioFolder.string());
  if (fileExists(beside)) return beside;
  // A development checkout: the engine's sources mark the folder, its CMake build holds the program.
  std::filesystem::path folder = studioFolder;
  for (int depth = 0; depth < kDevelopmentDepth; ++depth) {
    if (fileExists((folder / "tools" / "tovik_git" / "CMakeLists.txt").string())) {
      for (const char* build : {"build", "build-debug"}) {
        const std::string candidate = (folder / build / "app" / layout.executableName).string();
        if (fileExists(candidate)) return candidate;
      }
      // The marked folder settles the search: with neither build present, folders further up are
      // not tried.
      return std::nullopt;
    }
    // The parent of a root folder is the root itself, so without the second test the loop would
    // look at the root again until the depth ran out.
    if (!folder.has_parent_path() || folder.parent_path() == folder) break;
    folder = folder.parent_path();
  }
  return std::nullopt;
}

base::Future<std::optional<SidecarHello>> probeSidecar(std::string path) {
  base::ProcessOptions options;
  options.program = path;
  options.arguments = {"--version"};
  base::ProcessResult result;
  try {
    auto awaited1 = base::runProcess(options, std::chrono::seconds(3));
    result = co_await awaited1;
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
  if (result.timedOut || result.exitCode != 0) co_return std::nullopt;
  const std::string output = trim(result.standardOutput);
  // Only the first line is parsed, so anything the program prints after its hello is ignored.
  const SidecarMessage message = parseSidecarMessage(output.substr(0, output.find('\n')));
  if (const auto* hello = std::get_if<SidecarHello>(&message)) co_return *hello;
  co_return std::nullopt;
}

GitSidecarLocator::GitSidecarLocator(std::map<std::string, std::string> environment,
                                     std::string studioExecutable,
                                     std::function<bool(const std::string&)> fileExists, Probe probe)
    : environment_(std::move(environment)),
      studioExecutable_(std::move(studioExecutable)),
      fileExists_(std::move(fileExists)),
      probe_(std::move(probe)) {
  if (!fileExists_) {
    fileExists_ = [](const std::string& path) {
      // The overload taking an error code returns false on a file system error instead of
      // throwing.
      std::error_code error;
      return std::filesystem::is_regular_file(path, error);
    };
  }
  if (!probe_) probe_ = probeSidecar;
}

base::Future<std::optional<std::string>> GitSidecarLocator::resolve() {
  // The future is stored, not its answer, so calls made during the probe join it. A search that
  // found nothing is kept as well.
  if (!result_) result_ = search();
  return *result_;
}

std::optional<std::string> GitSidecarLocator::candidate() const {
  return resolveGitSidecar(environment_, studioExecutable_, fileExists_);
}

base::Future<std::optional<std::string>> GitSidecarLocator::search() {
  const auto candidate = this->candidate();
  if (!candidate) co_return std::nullopt;
  auto awaited2 = probe_(*candidate);
  const auto hello = co_await awaited2;
  if (!hello) co_return std::nullopt;
  co_return candidate;
}

}  // namespace tovik::git
