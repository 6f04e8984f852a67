/*
 * Saves pictures and other files where a save dialog says, and shows a saved file in the desktop's
 * file manager. The dialog and the program runner are passed in as functions, so the coroutines
 * here hold just the steps around them: completing the extension, writing the bytes, and falling
 * back when a program fails. revealInFileManager uses fileUriOf to pass the path as one address.
 */
#include "editor/core/fs/screenshot_saver.h"

#include <chrono>
#include <string_view>

#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/process/run_process.h"
#include "base/text/ascii.h"
#include "fmt/format.h"

namespace tovik::editor {
namespace {

bool screenshotSaverEndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return base::asciiLowercase(std::string(text.substr(text.size() - suffix.size()))) ==
         base::asciiLowercase(std::string(suffix));
}

base::Future<int> screenshotSaverRunProgram(std::string program, std::vector<std::string> arguments) {
  base::ProcessOptions options;
  options.program = std::move(program);
  options.arguments = std::move(arguments);
  base::Future<base::ProcessResult> running = base::runProcess(std::move(options), std::chrono::seconds(10));
  const base::ProcessResult result = co_await running;
  // A run that timed out answers -1, so callers that test for 0 see it as a failure.
  co_return result.timedOut ? -1 : result.exitCode;
}

}  // namespace

std::string withExtensionOf(const std::string& suggestedName, const std::string& chosenPath) {
  const std::size_t dot = suggestedName.rfind('.');
  // A name without a dot, or with its sole dot in front as in ".profile", has no extension to
  // ensure.
  if (dot == std::string::npos || dot == 0) return chosenPath;
  const std::string extension = suggestedName.substr(dot);
  const std::string baseName = suggestedName.substr(0, dot);
  const std::size_t slash = chosenPath.rfind('/');
  const std::string name = slash == std::string::npos ? chosenPath : chosenPath.substr(slash + 1);
  if (screenshotSaverEndsWithIgnoringCase(name, extension)) return chosenPath;
  // A dot in a changed name is taken as the user's own extension. For the suggestion
  // "App-1.2.apk", "App-1.2" equals the base name and gets ".apk" despite its dot, while
  // "other.zip" stays as typed.
  if (name != baseName && name.find('.') != std::string::npos) return chosenPath;
  return chosenPath + extension;
}

base::Future<std::optional<std::string>> savePngToDisk(std::vector<std::uint8_t> bytes,
                                                       std::string suggestedName, SaveDialog dialog) {
  SaveDialogRequest request;
  request.suggestedName = std::move(suggestedName);
  request.typeLabel = "PNG image";
  request.typeExtension = "png";
  request.typeIdentifier = "public.png";
  base::Future<std::optional<std::string>> asked = dialog(std::move(request));
  std::optional<std::string> chosen = co_await asked;
  if (!chosen || chosen->empty()) co_return std::nullopt;
  std::string path = *chosen;
  // Another extension is kept and added to: "shot.jpg" is written as "shot.jpg.png", while
  // "shot.PNG" passes unchanged.
  if (!screenshotSaverEndsWithIgnoringCase(path, ".png")) path += ".png";
  base::writeFileAtomically(path,
                            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  co_return path;
}

base::Future<std::optional<std::string>> chooseSaveLocation(std::string suggestedName, SaveDialog dialog) {
  SaveDialogRequest request;
  // Copied, not moved, because the name is needed again once the dialog has answered.
  request.suggestedName = suggestedName;
  base::Future<std::optional<std::string>> asked = dialog(std::move(request));
  std::optional<std::string> chosen = co_await asked;
  if (!chosen || chosen->empty()) co_return std::nullopt;
  co_return withExtensionOf(suggestedName, *chosen);
}

std::string fileUriOf(const std::string& absolutePath) {
  std::string uri = "file://";
  for (const unsigned char c : absolutePath) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    // The loop variable is unsigned, so a byte above 0x7F gives two hex digits: "é" in UTF-8
    // becomes "%C3%A9", and a space "%20".
    uri += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  }
  return uri;
}

base::Future<bool> revealInFileManager(std::string filePath, ProgramRunner run) {
  if (!base::isFile(filePath) && !base::isDirectory(filePath)) co_return false;
  if (!run) run = screenshotSaverRunProgram;
  // The path travels as one escaped address, so no comma or space can split it into two items.
  std::vector<std::string> showItems{"--session",
                                     "--print-reply",
                                     "--dest=org.freedesktop.FileManager1",
                                     "/org/freedesktop/FileManager1",
                                     "org.freedesktop.FileManager1.ShowItems",
                                     "array:string:" + fileUriOf(filePath),
                                     "string:"};
  bool shown = false;
  try {
    base::Future<int> called = run("dbus-send", std::move(showItems));
    // With "--print-reply" the program waits for the file manager's answer, so a nonzero exit code
    // also covers a desktop where nobody takes the call.
    shown = co_await called == 0;
  } catch (...) {
    shown = false;
  }
  if (shown) co_return true;
  const std::size_t slash = filePath.rfind('/');
  // A file directly under the root, such as "/a.png", has its slash at 0 and would otherwise give
  // an empty folder.
  const std::string folder =
      slash == std::string::npos || slash == 0 ? std::string("/") : filePath.substr(0, slash);
  std::vector<std::string> openFolder;
  openFolder.push_back(folder);
  bool started = true;
  try {
    base::Future<int> opened = run("xdg-open", std::move(openFolder));
    (void)co_await opened;
  } catch (...) {
    // The exit code of the opener is ignored; an exception from the runner is what makes the
    // answer false.
    started = false;
  }
  co_return started;
}

}  // namespace tovik::editor
