#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/content/revision_store_state.h"
#include "base/json/json_fwd.h"

namespace tovik::app {

class RevisionStaging;

// Identifiers come from the content service and become folder names, so only plain names pass.
bool isPlainRevisionId(const std::string& name);

// The downloaded revisions of one interface project under the application-support folder:
// at most the current and the previous one, a state file naming them, the rejected
// identifiers and the starts since the last healthy one.
class RevisionStore {
 public:
  RevisionStore(std::string projectId, std::string supportFolder);

  const std::string& projectId() const { return projectId_; }
  const std::string& projectFolder() const { return projectFolder_; }

  // Never fails: a missing or malformed state file is the empty state.
  RevisionStoreState load() const;
  // The committed folder of a revision (it may not exist).
  std::string revisionDir(const std::string& revisionId) const;
  // Held by a check from staging to commit, so two processes never fill one staging folder.
  std::string updateLockPath() const;
  // A fresh, empty staging folder; a leftover one of the same revision goes first.
  RevisionStaging begin(const std::string& revisionId);
  // A staging folder holding a copy of the committed revision, to add files to.
  RevisionStaging extend(const std::string& revisionId);
  // Whether a verified manifest may be installed: never a rejected one; a newer one always;
  // an older or equal one only when issued less than 30 minutes from now.
  bool accepts(RevisionTime issuedAt, std::int64_t revision, const std::string& revisionId) const;
  // The stored manifest of the current revision, when it exists and decodes.
  std::optional<base::Json> manifest() const;
  // One file of the current revision; throws ArgumentError for a path that leaves it.
  std::optional<std::vector<std::uint8_t>> read(const std::string& relativePath) const;

  void noteStart();
  void noteHealthy();
  // After a start that never became healthy, back to the previous revision; true when it did.
  bool rollBackIfUnhealthy();
  // Forgets every stored revision and the rejected set.
  void discardForeign();
  // Rejects and forgets every stored revision: the seed shows.
  void escapeToSeed();

 private:
  friend class RevisionStaging;
  RevisionRef commit_(const std::string& revisionId, const std::string& stagingFolder, std::int64_t revision,
                      std::set<std::string> slices);
  void save_(const RevisionStoreState& state);
  void prune_(const std::set<std::string>& keep);
  std::string stagingDir_(const std::string& revisionId) const;
  std::string revisionsFolder_() const;
  // Held for each load-change-save of the state.
  std::string stateLockPath_() const;

  std::string projectId_;
  std::string supportFolder_;
  std::string projectFolder_;
};

// A revision being downloaded or extended; only the store makes one.
class RevisionStaging {
 public:
  const std::string& revisionId() const { return revisionId_; }
  const std::string& folder() const { return folder_; }
  // The committed folder an extension was copied from.
  const std::optional<std::string>& base() const { return base_; }
  // Stores one file; a path that leaves the folder throws ArgumentError.
  void write(const std::string& path, const std::vector<std::uint8_t>& bytes);
  // Stores the manifest text exactly as fetched.
  void writeManifest(const std::string& text);
  // Takes the file at `path` from the base folder, the current or the previous revision when
  // its SHA-256 is `sha256` (a hard link to the stored copy, which is never changed in place, else
  // a copy); false when none holds it. The folders looked in are found at the first call.
  bool held(const std::string& path, const std::vector<std::uint8_t>& sha256);
  // Moves the staging folder into place as the current revision.
  RevisionRef commit(std::int64_t revision, std::set<std::string> slices = {"full"});
  // Deletes the staging folder.
  void abandon();

 private:
  friend class RevisionStore;
  RevisionStaging(RevisionStore& store, std::string revisionId, std::string folder,
                  std::optional<std::string> base)
      : store_(&store),
        revisionId_(std::move(revisionId)),
        folder_(std::move(folder)),
        base_(std::move(base)) {}

  RevisionStore* store_;
  std::string revisionId_;
  std::string folder_;
  std::optional<std::string> base_;
  std::optional<std::vector<std::string>> heldFolders_;

  const std::vector<std::string>& heldFolders();
  void takeHeld_(const std::string& stored, const std::string& path, const std::vector<std::uint8_t>& bytes);
};

}  // namespace tovik::app
