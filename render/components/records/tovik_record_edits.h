#pragma once

// The last edits made to a shown list of records, each stamped with a version, so a reader that
// showed the list at one version can follow it to the current one without copying it whole.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "language/values/tovik_value.h"

namespace tovik::render {

struct TovikRecordEdit {
  enum class Kind { insert, erase, replace };
  Kind kind;
  std::size_t at;
  language::TovikMapPtr record;  // none for an erase
  std::uint64_t version = 0;
};

class TovikRecordEditLog {
 public:
  std::uint64_t version() const { return version_; }
  // The list was changed as a whole at `version`: what came before cannot be followed.
  void restart(std::uint64_t version);
  void record(TovikRecordEdit edit, std::uint64_t version);
  // The edits after `version`, in order; none when `version` is not one this log can follow from.
  std::optional<std::span<const TovikRecordEdit>> since(std::uint64_t version) const;

 private:
  static constexpr std::size_t kKept = 256;
  std::vector<TovikRecordEdit> edits_;
  // The version before the first kept edit.
  std::uint64_t floor_ = 0;
  std::uint64_t version_ = 0;
};

}  // namespace tovik::render
