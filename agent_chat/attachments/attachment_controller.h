#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "agents/interface/attachment_ref.h"
#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {
class LocalEditorFileSystem;
}

namespace tovik::agent_chat {

using editor::LocalEditorFileSystem;

// The files waiting to go with the next chat message. They stay where they are until a send
// stages them: each is copied into a numbered folder of its own under the staging root's
// ".tovik/attachments", so two files of one name never collide.
class AttachmentController : public quillon::ChangeNotifier {
 public:
  using StagingRoot = std::function<std::string()>;
  using Picker = std::function<base::Future<std::vector<std::string>>()>;

  // `stagingRoot` is asked anew at every use; `picker` defaults to the studio's open-files dialog.
  explicit AttachmentController(StagingRoot stagingRoot, Picker picker = nullptr,
                                std::shared_ptr<LocalEditorFileSystem> fileSystem = nullptr);
  ~AttachmentController() override;

  std::vector<agents::AttachmentRef> attachments() const { return pending_; }
  bool canAttach() const;
  // Accepts any path; a missing file fails only when it is staged.
  base::Future<void> addPaths(std::vector<std::string> paths);
  // The dialog's choice, added; a cancelled dialog adds nothing.
  base::Future<void> pick();
  void removeAt(std::int64_t index);
  void clear();
  // Stages every pending file in order and empties the list; a file that cannot be copied is
  // left out and logged.
  base::Future<std::vector<agents::AttachmentRef>> takeAll();
  // Deletes the staged folders except those holding `keep`; with nothing to keep, the whole
  // attachments folder. Never throws.
  base::Future<void> purgeStaging(std::set<std::string> keep);

  // The staging folder below a root.
  static std::string attachmentsFolder(const std::string& root);
  // Told the staging folder each time a send stages files there, before they are copied (the
  // agent tools take attachments from it).
  using StagingFolderListener = std::function<void(const std::string& folder)>;
  void setStagingFolderListener(StagingFolderListener listener) { stagingListener_ = std::move(listener); }

 private:
  base::Future<agents::AttachmentRef> stage_(std::string source, std::string root);

  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
  StagingRoot stagingRoot_;
  Picker picker_;
  StagingFolderListener stagingListener_;
  std::int64_t sequence_ = 0;
  std::vector<agents::AttachmentRef> pending_;
  // Staging goes on after its copies only while the controller lives: the chat may close meanwhile.
  base::Lifetime alive_;
};

// The open-files dialog of the studio window ("Images" and "All files"); empty when cancelled.
base::Future<std::vector<std::string>> pickFilesThroughWindow();

}  // namespace tovik::agent_chat
