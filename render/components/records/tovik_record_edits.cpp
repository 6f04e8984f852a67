#include "render/components/records/tovik_record_edits.h"

#include <algorithm>

namespace tovik::render {

void TovikRecordEditLog::restart(std::uint64_t version) {
  edits_.clear();
  floor_ = version;
  version_ = version;
}

void TovikRecordEditLog::record(TovikRecordEdit edit, std::uint64_t version) {
  // Trimmed by halves, so keeping the log costs no pass over it per edit.
  if (edits_.size() >= 2 * kKept) {
    floor_ = edits_[kKept - 1].version;
    edits_.erase(edits_.begin(), edits_.begin() + kKept);
  }
  edit.version = version;
  edits_.push_back(std::move(edit));
  version_ = version;
}

std::optional<std::span<const TovikRecordEdit>> TovikRecordEditLog::since(std::uint64_t version) const {
  if (version < floor_ || version > version_) return std::nullopt;
  const auto first = std::upper_bound(edits_.begin(), edits_.end(), version,
                                      [](std::uint64_t v, const TovikRecordEdit& edit) { return v < edit.version; });
  // A version between two kept edits was never one this log was at.
  if (first != edits_.begin() && std::prev(first)->version != version) return std::nullopt;
  if (first == edits_.begin() && version != floor_) return std::nullopt;
  return std::span<const TovikRecordEdit>(edits_.data() + (first - edits_.begin()), static_cast<std::size_t>(edits_.end() - first));
}

}  // namespace tovik::render
