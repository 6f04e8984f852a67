/*
 * Keeps document texts by path and answers line questions by binary search over a lazily built
 * list of line breaks.
 */
#include "preview_engine/client/preview_sources.h"

#include <algorithm>

namespace tovik::preview_engine {

void PreviewSources::set(const std::string& path, std::string_view text) {
  Source& source = sources_[path];
  source.text.assign(text);
  // The old break offsets belong to the replaced text; the next question rebuilds them.
  source.breaks.reset();
}

std::optional<std::int64_t> PreviewSources::lineOf(const std::string& path, std::int64_t offset) const {
  const auto found = sources_.find(path);
  if (found == sources_.end() || offset < 0 || static_cast<std::size_t>(offset) > found->second.text.size())
    return std::nullopt;
  const Source& source = found->second;
  if (!source.breaks) {
    std::vector<std::size_t> breaks;
    for (std::size_t at = source.text.find('\n'); at != std::string::npos; at = source.text.find('\n', at + 1))
      breaks.push_back(at);
    source.breaks = std::move(breaks);
  }
  // The line is one more than the breaks before the offset.
  const auto before = std::lower_bound(source.breaks->begin(), source.breaks->end(), static_cast<std::size_t>(offset));
  return static_cast<std::int64_t>(before - source.breaks->begin()) + 1;
}

}  // namespace tovik::preview_engine
