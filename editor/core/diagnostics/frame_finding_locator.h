#pragma once

// Where a frame's findings stand in their files, for all the findings of one frame: each file is
// read, and its source map and lines made, once however many findings it holds, so a document
// of tens of thousands of rows costs one pass rather than one per finding.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/core/diagnostics/issue_locations.h"

namespace tovik::editor {

class FrameFindingLocator {
 public:
  FrameFindingLocator(std::vector<std::string> projectFiles, IssueSourceReader readSource,
                      std::optional<std::string> root);
  ~FrameFindingLocator();

  // As locateFrameFinding: the file key and the line of the element that owns the offset.
  std::pair<std::optional<std::string>, std::optional<std::int64_t>> locate(
      const std::optional<std::string>& path, const std::optional<std::int64_t>& offset);

 private:
  struct Source;
  const Source* sourceOf_(const std::string& key);

  std::vector<std::string> projectFiles_;
  IssueSourceReader readSource_;
  std::optional<std::string> root_;
  std::map<std::string, std::unique_ptr<Source>> sources_;
};

}  // namespace tovik::editor
