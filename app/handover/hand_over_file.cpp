/*
 * Opens a link or a file from a document through the desktop's launcher. A request with an address
 * takes the link path and its bytes are ignored; otherwise the name is cleaned, name and content
 * are checked, the bytes are written to the app host's folder and the written path is launched.
 * The checks rely on that order, since the extension is judged on the cleaned name and a refused
 * file is never written. Files share one folder for the life of the host, so a second file of the
 * same name replaces the first.
 */
#include "app/handover/hand_over_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "app/host/tovik_app_host.h"
#include "base/async/exception_text.h"
#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/http/http_url.h"
#include "base/process/process_options.h"
#include "base/process/run_process.h"
#include "base/text/ascii.h"
#include "base/text/utf8.h"
#include "quillon/views/binding.h"
#include "render/components/navigator/tovik_navigator_controller.h"

namespace tovik::app {

namespace {

constexpr auto kLauncherTimeout = std::chrono::seconds(60);

// Relative values are passed over: XDG_CACHE_HOME "cache" with HOME "/home/u" gives
// "/home/u/.cache/tovik".
std::string userCacheFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/') return std::string(cache) + "/tovik";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/tovik";
  throw std::runtime_error("no cache folder: HOME is not set");
}

bool parsesAsAddress(const std::string& address) {
  // The prefix has 7 characters, so a bare "mailto:" fails.
  if (address.rfind("mailto:", 0) == 0 || address.rfind("MAILTO:", 0) == 0) return address.size() > 7;
  try {
    base::checkUrl(address.rfind("//", 0) == 0 ? "https:" + address : address);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The argument is taken by value because the coroutine's frame must keep it across the suspension.
// The process result is not examined, so only an exception tells the caller of a failure.
base::Future<void> launch(std::string argument) {
  base::ProcessOptions options;
  options.program = tovikAppHost().fileLauncher;
  options.arguments = {std::move(argument)};
  const base::ProcessResult result = co_await base::runProcess(std::move(options), kLauncherTimeout);
  (void)result;
}

}  // namespace

// Trailing dots and spaces go too, so "run.sh. " becomes "run.sh" and `launchingKind` sees its
// real extension. For example, "docs/-a?b.txt" becomes "a_b.txt".
std::string FileHandOver::fileNameFor(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  constexpr std::string_view kReplaced = "\"'`$;&|<>*?!~#%{}[]:=";
  std::string safe;
  for (const char c : last) {
    // Where char is signed, bytes of non-ASCII letters would be negative and count as control
    // characters.
    const auto byte = static_cast<unsigned char>(c);
    const bool unsafe = byte < 0x20 || byte == 0x7f || kReplaced.find(c) != std::string_view::npos;
    safe += unsafe ? '_' : c;
  }
  // A leading dot hides the file, a leading dash reads as an option to the launcher.
  safe.erase(0, safe.find_first_not_of(".- "));
  while (!safe.empty() && (safe.back() == ' ' || safe.back() == '.')) safe.pop_back();
  // Keeps the end of the name, where the extension is. The cut can fall inside a UTF-8 character,
  // so validity is tested after it, and an invalid name loses all its non-ASCII bytes.
  if (safe.size() > 120) safe = safe.substr(safe.size() - 120);
  if (!base::isValidUtf8(safe)) {
    for (char& c : safe)
      if (static_cast<unsigned char>(c) >= 0x80) c = '_';
  }
  // The cut may have left a dot or dash in front again. When nothing else remains, the search
  // gives npos and the whole name is erased.
  safe.erase(0, safe.find_first_not_of(".- "));
  return safe.empty() ? "file" : safe;
}

// Only the last extension counts, in any letter case: "notes.txt.SH" is refused, "a.sh.txt" passes
// unless its content starts with "#!".
std::string FileHandOver::launchingKind(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  const std::size_t dot = fileName.rfind('.');
  const std::string extension =
      dot == std::string::npos ? "" : base::asciiLowercase(fileName.substr(dot + 1));
  for (const char* kind : {"desktop", "sh", "py", "jar", "appimage", "exe"}) {
    if (extension == kind) return "a ." + fileName.substr(dot + 1) + " file launches a program when opened";
  }
  if (bytes.size() >= 2 && bytes[0] == '#' && bytes[1] == '!')
    return "a script file launches a program when opened";
  return {};
}

quillon::Rect FileHandOver::anchorFor(const quillon::PlatformViewMetrics* firstView) {
  quillon::Size size(400, 800);
  // A ratio of zero would divide by zero, so it falls back to the default size. A view of 800 ×
  // 600 at ratio 2 is 400 × 300, with the middle at (200, 150).
  if (firstView && firstView->devicePixelRatio > 0)
    size = firstView->physicalSize / firstView->devicePixelRatio;
  return quillon::Rect::fromCenter({size.width / 2, size.height / 2}, 1, 1);
}

const std::string& FileHandOver::folder() {
  std::optional<base::TempDir>& folder = tovikAppHost().handOverFolder;
  // If making the folder throws, the optional stays empty and the next call tries again.
  if (!folder) folder.emplace("handover", userCacheFolder());
  return folder->path();
}

base::Future<void> FileHandOver::handOverFile(render::TovikFileRequest request) {
  if (request.address) {
    const std::string address = *request.address;
    // Text that is no address is dropped silently; a parsed address that may not be launched is
    // reported below.
    if (!parsesAsAddress(address)) co_return;
    if (!render::TovikNavigatorController::isLaunchableLink(address) || address.rfind('-', 0) == 0) {
      std::cerr << "[file] refused to open \"" << address
                << "\": only http, https and mailto links are opened" << std::endl;
      co_return;
    }
    // Named first: g++ 12 destroys a conditional's temporary twice across a suspension.
    std::string link = address.rfind("//", 0) == 0 ? "https:" + address : address;
    // A link starting with "//" has no scheme, so it was given https, as in `parsesAsAddress`.
    co_await launch(std::move(link));
    co_return;
  }
  if (!request.bytes || request.bytes->empty()) co_return;
  std::exception_ptr failure;
  try {
    const std::string name = fileNameFor(request.fileName);
    // Thrown inside the try, so a refusal is printed like any other failure.
    if (const std::string refusal = launchingKind(name, *request.bytes); !refusal.empty())
      throw std::runtime_error("refused: " + refusal);
    const std::string path = folder() + "/" + name;
    base::writeFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(request.bytes->data()), request.bytes->size()));
    // An earlier file of the same name keeps its mode through the replacement: reset it.
    if (::chmod(path.c_str(), 0600) != 0) throw base::FileError("write", path, errno);
    // The desktop's launcher takes neither an anchor nor a type: it finds both itself.
    co_await launch(path);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    std::cerr << "[file] не удалось отдать " << request.fileName << ": " << base::exceptionText(failure) << std::endl;
}

}  // namespace tovik::app
