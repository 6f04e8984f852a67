#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "app/content/revision_time.h"

namespace tovik::app {

// One committed revision of the interface project.
struct RevisionRef {
  std::string revisionId;
  std::int64_t revision = 0;
  // The parts of the revision present; a commit records "full".
  std::set<std::string> slices;
  std::optional<RevisionTime> downloadedAt;
  // A commit writes its time as local time without a zone; a time read back is written in UTC.
  bool downloadedAtJustCommitted = false;
  bool operator==(const RevisionRef& other) const {
    return revisionId == other.revisionId && revision == other.revision && slices == other.slices &&
           downloadedAt == other.downloadedAt;
  }
};

// What the store's state file says: the revision to show (none: the seed), the one before it,
// revisions never to install again and the starts since the last healthy one.
struct RevisionStoreState {
  std::optional<RevisionRef> current;
  std::optional<RevisionRef> previous;
  std::set<std::string> rejected;
  std::int64_t startsWithoutSuccess = 0;
  bool operator==(const RevisionStoreState&) const = default;

  // Throws on a value of the wrong kind; a revision without an identifier reads as none.
  static RevisionStoreState fromJsonText(const std::string& text);
  // One line of JSON; lists sorted ascending.
  std::string toJsonText() const;
};

}  // namespace tovik::app
