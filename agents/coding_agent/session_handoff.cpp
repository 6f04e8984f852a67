/*
 * Moves a session from one folder's store to another's: first the transcript, then the sidecar
 * directory, then the registry entry. The order matters, since the registries are changed only
 * once the transcript is in its new place. sweepScratchTranscripts is a separate clean-up that
 * deletes whole transcript directories.
 */
#include "agents/coding_agent/session_handoff.h"

#include <chrono>

#include "base/files/file_error.h"
#include "base/files/file_system.h"

namespace tovik::agents {
namespace {

// "/a/b" gives "/a"; a path without a slash comes back unchanged.
std::string parentOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// Copies directories and regular files; entries of other types are passed over.
void copyTree(const std::string& from, const std::string& to) {
  base::makeDirectories(to);
  for (const base::DirectoryEntry& entry : base::listDirectory(from)) {
    const std::string name = entry.path.substr(entry.path.rfind('/') + 1);
    if (entry.type == base::FileType::directory) {
      copyTree(from + "/" + entry.path, to + "/" + name);
    } else if (entry.type == base::FileType::file) {
      base::writeFileAtomically(to + "/" + name, base::readFile(from + "/" + entry.path));
    }
  }
}

}  // namespace

HandoffOutcome SessionHandoff::carry(const std::string& fromFolder, const std::string& sessionId,
                                     const std::string& toFolder) const {
  const std::string source = store_.transcriptPath(fromFolder, sessionId);
  const std::string target = store_.transcriptPath(toFolder, sessionId);
  if (source == target) return HandoffOutcome::alreadyThere;
  // A missing source with a target in place counts as done, so repeating a finished handoff
  // reports alreadyThere and leaves the registries untouched.
  if (!base::isFile(source)) return base::isFile(target) ? HandoffOutcome::alreadyThere : HandoffOutcome::noTranscript;
  try {
    base::makeDirectories(parentOf(target));
    try {
      base::renamePath(source, target);
    } catch (const base::FileError&) {
      // Another file system: copy, then remove the source.
      base::writeFileAtomically(target, base::readFile(source));
      // Removed only after the target has been written, so a failed write leaves the source
      // transcript in place.
      base::removePath(source);
    }
  } catch (const base::FileError&) {
    return HandoffOutcome::failed;
  }
  const std::string sideFrom = store_.sessionSidecarDir(fromFolder, sessionId);
  const std::string sideTo = store_.sessionSidecarDir(toFolder, sessionId);
  if (base::isDirectory(sideFrom) && sideFrom != sideTo) {
    try {
      base::renamePath(sideFrom, sideTo);
    } catch (const base::FileError&) {
      copyTree(sideFrom, sideTo);
      base::removeAll(sideFrom);
    }
  }
  const claude_code::SessionRegistry sourceRegistry = store_.load(fromFolder);
  std::optional<claude_code::SessionMeta> meta = sourceRegistry.byId(sessionId);
  const bool hadEntry = meta.has_value();
  // A session the source registry does not list still gets an entry, with a default title and the
  // current time.
  if (!meta) {
    meta = claude_code::SessionMeta{};
    meta->id = sessionId;
    meta->title = "Разговор";
    meta->createdAt = meta->updatedAt = std::chrono::system_clock::now();
  }
  // The target is saved before the source entry goes, so a failure in between leaves the session
  // listed twice instead of nowhere.
  store_.saveNow(toFolder, store_.load(toFolder).upsert(*meta).withActive(sessionId));
  if (hadEntry) store_.saveNow(fromFolder, sourceRegistry.removeById(sessionId));
  try {
    const std::string sourceDir = store_.transcriptDir(fromFolder);
    // Only an empty directory is removed; other sessions' transcripts keep it. An error here is
    // ignored because the handoff is already complete.
    if (base::isDirectory(sourceDir) && base::listDirectory(sourceDir).empty()) base::removePath(sourceDir);
  } catch (...) {
  }
  return HandoffOutcome::carried;
}

void SessionHandoff::sweepScratchTranscripts(const std::vector<std::string>& folders) const {
  for (const std::string& folder : folders) {
    // Each folder has its own try, so one that fails does not stop the rest.
    try {
      const std::string dir = store_.transcriptDir(folder);
      if (base::isDirectory(dir)) base::removeAll(dir);
    } catch (...) {
    }
  }
}

}  // namespace tovik::agents
