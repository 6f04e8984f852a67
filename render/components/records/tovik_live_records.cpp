/*
 * Keeps the ascending positions of the records without a deletedAt value and derives from them the
 * list that readers share. A rebuild scans the collection once; after that, placed adjusts a
 * single position per change and reports the edit in terms of the live list. The records stay with
 * the caller, so list must be given the same collection the positions were taken from.
 */
#include "render/components/records/tovik_live_records.h"

#include <algorithm>

namespace tovik::render {

bool tovikRecordIsLive(const language::TovikMapPtr& record) {
  static const language::TovikValue kDeletedAt("deletedAt");
  return record->get(kDeletedAt).isNone();
}

void TovikLiveRecords::rebuild(const Records& records) {
  frozen_.reset();
  positions_.clear();
  for (std::size_t at = 0; at < records.size(); ++at) {
    if (tovikRecordIsLive(records[at])) positions_.push_back(at);
  }
}

std::optional<TovikRecordEdit> TovikLiveRecords::placed(std::size_t position, const language::TovikMapPtr& record) {
  frozen_.reset();
  // With positions 0, 2, 5, a live record placed at 3 gives index 2 and an insert, while a deleted
  // one at 2 gives index 1 and an erase.
  const auto at = std::lower_bound(positions_.begin(), positions_.end(), position);
  const std::size_t index = static_cast<std::size_t>(at - positions_.begin());
  const bool was = at != positions_.end() && *at == position;
  const bool is = tovikRecordIsLive(record);
  if (is && !was) {
    positions_.insert(at, position);
    return TovikRecordEdit{TovikRecordEdit::Kind::insert, index, record};
  }
  if (!is && was) {
    positions_.erase(at);
    return TovikRecordEdit{TovikRecordEdit::Kind::erase, index, nullptr};
  }
  if (is) return TovikRecordEdit{TovikRecordEdit::Kind::replace, index, record};
  return std::nullopt;
}

std::shared_ptr<const TovikLiveRecords::Records> TovikLiveRecords::list(const Records& records) const {
  if (frozen_) return frozen_;
  Records live;
  live.reserve(positions_.size());
  for (std::size_t at : positions_) live.push_back(records[at]);
  frozen_ = std::make_shared<const Records>(std::move(live));
  return frozen_;
}

}  // namespace tovik::render
