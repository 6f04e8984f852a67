#include "app/handover/hand_over_file.h"

#include <chrono>
#include <iostream>
#include <memory>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/http/http_url.h"
#include "base/process/process_options.h"
#include "base/process/run_process.h"
#include "quillon/views/binding.h"
#include "render/components/navigator/tovik_navigator_controller.h"
#include "base/async/exception_text.h"

namespace tovik::app {

namespace {

constexpr auto kLauncherTimeout = std::chrono::seconds(60);

bool parsesAsAddress(const std::string& address) {
  if (address.rfind("mailto:", 0) == 0 || address.rfind("MAILTO:", 0) == 0) return address.size() > 7;
  try {
    base::checkUrl(address.rfind("//", 0) == 0 ? "https:" + address : address);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

base::Future<void> launch(std::string argument) {
  base::ProcessOptions options;
  options.program = FileHandOver::launcher;
  options.arguments = {std::move(argument)};
  const base::ProcessResult result = co_await base::runProcess(std::move(options), kLauncherTimeout);
  (void)result;
}

}  // namespace

std::string FileHandOver::fileNameFor(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  return last.empty() || last == "." || last == ".." ? "file" : last;
}

quillon::Rect FileHandOver::anchorFor(const quillon::PlatformViewMetrics* firstView) {
  quillon::Size size(400, 800);
  if (firstView && firstView->devicePixelRatio > 0)
    size = firstView->physicalSize / firstView->devicePixelRatio;
  return quillon::Rect::fromCenter({size.width / 2, size.height / 2}, 1, 1);
}

const std::string& FileHandOver::folder() {
  static const base::TempDir folder("tovik-handover");
  return folder.path();
}

base::Future<void> FileHandOver::handOverFile(render::TovikFileRequest request) {
  if (request.address) {
    const std::string address = *request.address;
    if (!parsesAsAddress(address)) co_return;
    if (!render::TovikNavigatorController::isLaunchableLink(address) || address.rfind('-', 0) == 0) {
      std::cerr << "[file] refused to open \"" << address
                << "\": only http, https and mailto links are opened" << std::endl;
      co_return;
    }
    // Named first: g++ 12 destroys a conditional's temporary twice across a suspension.
    std::string link = address.rfind("//", 0) == 0 ? "https:" + address : address;
    co_await launch(std::move(link));
    co_return;
  }
  if (!request.bytes || request.bytes->empty()) co_return;
  std::exception_ptr failure;
  try {
    const std::string path = folder() + "/" + fileNameFor(request.fileName);
    base::writeFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(request.bytes->data()), request.bytes->size()));
    // The desktop's launcher takes neither an anchor nor a type: it finds both itself.
    co_await launch(path);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    std::cerr << "[file] не удалось отдать " << request.fileName << ": " << base::exceptionText(failure) << std::endl;
}

}  // namespace tovik::app
