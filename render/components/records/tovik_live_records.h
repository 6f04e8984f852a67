#pragma once

// The live (not soft-deleted) records of a collection, in the collection's order, kept from each
// change to one record, so a reader of the live records costs no pass over the whole collection.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "language/values/tovik_value.h"
#include "render/components/records/tovik_record_edits.h"

namespace tovik::render {

bool tovikRecordIsLive(const language::TovikMapPtr& record);

class TovikLiveRecords {
 public:
  using Records = std::vector<language::TovikMapPtr>;

  // Takes every record of the collection afresh.
  void rebuild(const Records& records);
  // The record at `position` of the collection was replaced by `record`, or appended there; the
  // edit this makes to the live records, if any.
  std::optional<TovikRecordEdit> placed(std::size_t position, const language::TovikMapPtr& record);
  // The live records, frozen and shared by every reader until the next change.
  std::shared_ptr<const Records> list(const Records& records) const;
  bool isFrozen() const { return frozen_ != nullptr; }
  // Ascending positions in the collection of its live records, for a reader that keeps its own list.
  const std::vector<std::size_t>& positions() const { return positions_; }

 private:
  // Ascending positions in the collection of its live records.
  std::vector<std::size_t> positions_;
  mutable std::shared_ptr<const Records> frozen_;
};

}  // namespace tovik::render
