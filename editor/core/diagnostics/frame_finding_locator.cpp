/*
 * Resolves a finding's path to a file key and its offset to a line through a per-file cache.
 * `locate` gets the text, map and lines from `sourceOf_`, which builds them on the first request
 * and keeps them as long as the locator lives. A file edited after that still gives lines of the
 * text first read.
 */
#include "editor/core/diagnostics/frame_finding_locator.h"

#include <string_view>

#include "analysis/source/source_map.h"
#include "base/text/split_lines.h"
#include "editor/core/project/editor_paths.h"

namespace tovik::editor {

struct FrameFindingLocator::Source {
  std::string text;
  analysis::SourceMap map;
  // Views into `text`, which must not change or move once they are made.
  std::vector<std::string_view> lines;
};

FrameFindingLocator::FrameFindingLocator(std::vector<std::string> projectFiles, IssueSourceReader readSource,
                                         std::optional<std::string> root)
    : projectFiles_(std::move(projectFiles)), readSource_(std::move(readSource)), root_(std::move(root)) {}

// Defined here because the map's `unique_ptr` needs the complete `Source` to delete it.
FrameFindingLocator::~FrameFindingLocator() = default;

const FrameFindingLocator::Source* FrameFindingLocator::sourceOf_(const std::string& key) {
  auto found = sources_.find(key);
  if (found == sources_.end()) {
    std::unique_ptr<Source> source;
    if (std::optional<std::string> text = readSource_ ? readSource_(absoluteFrom(key, root_)) : std::nullopt;
        text && !text->empty()) {
      source = std::make_unique<Source>();
      source->text = std::move(*text);
      source->map = analysis::SourceMap::fromString(source->text);
      source->lines = base::splitLines(source->text);
    }
    // A null entry is kept too, so an unreadable or empty file is not read again for its next
    // finding.
    found = sources_.emplace(key, std::move(source)).first;
  }
  return found->second.get();
}

std::pair<std::optional<std::string>, std::optional<std::int64_t>> FrameFindingLocator::locate(
    const std::optional<std::string>& path, const std::optional<std::int64_t>& offset) {
  std::optional<std::string> key = issueFilePath(path, projectFiles_, root_);
  // Without an offset or a text the key is still returned, just with no line.
  if (!key || !offset) return {key, std::nullopt};
  const Source* source = sourceOf_(*key);
  if (!source) return {key, std::nullopt};
  const std::int64_t line = source->map.locationForOffset(*offset).line;
  return {key, issueOwnerLine(source->lines, line)};
}

}  // namespace tovik::editor
