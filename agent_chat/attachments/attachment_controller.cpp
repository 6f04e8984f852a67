/*
 * Keeps the list of files chosen for the next chat message and copies them into a staging folder
 * when the message is sent. Paths enter through addPaths, directly or by way of pick, and wait in
 * pending_ as references to the original files. takeAll runs stage_ on them one after another and
 * returns references to the copies, while purgeStaging later deletes the copies that are no longer
 * wanted. Changes to pending_ are announced to listeners, and calls that change nothing stay
 * silent.
 */
#include "agent_chat/attachments/attachment_controller.h"

#include <chrono>
#include <exception>

#include "app/window/studio_platform.h"
#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/files/root_path.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/diagnostic_print.h"
#include "project/assets/tovik_asset_media.h"
#include "quillon/services/method_channel.h"

namespace tovik::agent_chat {
namespace {

// Trailing slashes go first, so "/a/b/" gives "b" and not an empty name. A lone "/" is left as it
// is and gives an empty name.
std::string lastSegment(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const std::size_t slash = trimmed.rfind('/');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// Keeps no trailing slash, so "/p/x/a.png" gives "/p/x", the same form that join produces.
// purgeStaging depends on this when it compares the two as strings.
std::string parentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

agents::AttachmentRef refOf(const std::string& path) {
  return agents::AttachmentRef{path, project::tovikAssetMime(lastSegment(path))};
}

std::int64_t nowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Throws when a step of the staging folder is a link or lies outside the root: purging through
// one would delete files elsewhere.
void checkRealFolderInside(const std::string& root, const std::string& folder) {
  // Goes from the outer folder to the inner one without following links, so a link shows up as a
  // link. A step that doesn't exist yet passes.
  for (const std::string& step : {join(root, ".tovik"), folder}) {
    const std::optional<base::FileStatus> status = base::statPath(step, base::FollowLinks::no);
    if (status && status->type != base::FileType::directory)
      throw std::runtime_error(step + " is not a folder");
  }
  if (!base::isInsideRoot(root, folder)) throw std::runtime_error(folder + " leads out of " + root);
}

}  // namespace

// Without a file system or a picker the controller makes or uses the default one. The staging root
// has no default and must be callable, since calling an empty std::function throws.
AttachmentController::AttachmentController(StagingRoot stagingRoot, Picker picker,
                                           std::shared_ptr<LocalEditorFileSystem> fileSystem)
    : fileSystem_(fileSystem ? std::move(fileSystem) : std::make_shared<LocalEditorFileSystem>()),
      stagingRoot_(std::move(stagingRoot)),
      picker_(picker ? std::move(picker) : Picker(pickFilesThroughWindow)) {}

AttachmentController::~AttachmentController() = default;

std::string AttachmentController::attachmentsFolder(const std::string& root) {
  return join(join(root, ".tovik"), "attachments");
}

bool AttachmentController::canAttach() const {
  (void)stagingRoot_();
  return true;
}

// An empty list returns before the notification, so a cancelled dialog reaching here through pick
// causes no redraw.
base::Future<void> AttachmentController::addPaths(std::vector<std::string> paths) {
  if (paths.empty()) co_return;
  for (const std::string& path : paths) pending_.push_back(refOf(path));
  notifyListeners();
}

base::Future<void> AttachmentController::pick() {
  std::vector<std::string> chosen = co_await picker_();
  co_await addPaths(std::move(chosen));
}

// An index outside the list is ignored without a notification.
void AttachmentController::removeAt(std::int64_t index) {
  if (index < 0 || index >= static_cast<std::int64_t>(pending_.size())) return;
  pending_.erase(pending_.begin() + index);
  notifyListeners();
}

void AttachmentController::clear() {
  if (pending_.empty()) return;
  pending_.clear();
  notifyListeners();
}

// Both strings are taken by value because the coroutine still needs them after it suspends. Two
// files sent in the same millisecond get folders such as "1700000000000_0" and "1700000000000_1".
// The time part keeps apart controllers whose counters both start at 0.
base::Future<agents::AttachmentRef> AttachmentController::stage_(std::string source, std::string root) {
  // The folder is named before the copy starts, so overlapping sends never share one.
  const std::string folder =
      join(attachmentsFolder(root), std::to_string(nowMillis()) + "_" + std::to_string(sequence_++));
  const std::string target = join(folder, lastSegment(source));
  // This local copy of the pointer keeps the file system alive across both waits, even if the
  // controller goes away in between.
  const std::shared_ptr<LocalEditorFileSystem> files = fileSystem_;
  co_await files->createDirectory(folder);
  co_await files->copy(source, target);
  co_return refOf(target);
}

base::Future<std::vector<agents::AttachmentRef>> AttachmentController::takeAll() {
  // Taken before the first wait, while the members can still be reached.
  const base::LifetimeToken alive = alive_.token();
  const std::string root = stagingRoot_();
  std::vector<agents::AttachmentRef> staged;
  if (pending_.empty()) co_return staged;
  if (stagingListener_) stagingListener_(attachmentsFolder(root));
  // The loop walks a copy because pending_ can change while a file is being staged, which would
  // invalidate the iteration.
  const std::vector<agents::AttachmentRef> taking = pending_;
  for (const agents::AttachmentRef& pending : taking) {
    // One failure costs only its own file. With three files pending and the second unreadable, the
    // result holds the copies of the first and the third, in that order.
    std::exception_ptr failure;
    try {
      staged.push_back(co_await stage_(pending.path, root));
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure)
      editor::printDiagnosticLine("[attach] failed to stage " + pending.path + ": " +
                                  base::exceptionText(failure));
    // Must come before any further use of a member. If the controller has ended, the files staged
    // so far are returned and the list and listeners aren't touched.
    if (alive.ended()) co_return staged;
  }
  pending_.clear();
  notifyListeners();
  co_return staged;
}

base::Future<void> AttachmentController::purgeStaging(std::set<std::string> keep) {
  std::exception_ptr failure;
  try {
    // Asking for the root is inside the try block too, so an exception from it is logged like a
    // failed deletion.
    const std::string root = stagingRoot_();
    const std::string folder = attachmentsFolder(root);
    if (base::statPath(folder, base::FollowLinks::no)) {
      // Has to run before the first deletion below, as it throws and so skips the whole purge.
      checkRealFolderInside(root, folder);
      // The keep set names files, but deletion works on their folders. Keeping
      // "/p/.tovik/attachments/17_0/a.png" spares the entry "17_0" and everything in it. The match
      // is on exact text, so kept paths must be written as takeAll returned them.
      std::set<std::string> keptFolders;
      for (const std::string& path : keep) keptFolders.insert(parentOf(path));
      if (keep.empty()) {
        base::removeAll(folder);
      } else {
        // Links are removed as links; nothing outside the folder is followed.
        for (const base::DirectoryEntry& entry : base::listDirectory(folder))
          if (!keptFolders.count(join(folder, entry.path))) base::removeAll(join(folder, entry.path));
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) editor::printDiagnosticLine("[attach] purge skipped: " + base::exceptionText(failure));
  co_return;
}

base::Future<std::vector<std::string>> pickFilesThroughWindow() {
  // The answer arrives after this function has returned, so the callback shares ownership of the
  // promise.
  auto promise = std::make_shared<base::Promise<std::vector<std::string>>>();
  base::Future<std::vector<std::string>> result = promise->future();
  quillon::MethodChannel channel(app::StudioPlatform::toolkitMessenger(),
                                 app::StudioPlatform::kWindowChannel);
  channel.invokeMethod("pickFiles", {}, [promise](const quillon::MethodResult& answer, bool notImplemented) {
    std::vector<std::string> paths;
    // Each way the answer can go still settles the promise. A missing handler, an error or a value
    // that isn't a list gives an empty result, and list items that aren't strings are skipped.
    if (!notImplemented && answer.success)
      if (const auto* list = std::get_if<quillon::EncodableList>(&answer.value.value))
        for (const quillon::EncodableValue& item : *list)
          if (const std::string* path = item.get<std::string>()) paths.push_back(*path);
    promise->setValue(std::move(paths));
  });
  return result;
}

}  // namespace tovik::agent_chat
