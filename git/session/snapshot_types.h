#pragma once

#include <map>
#include <string>
#include <vector>

namespace tovik::editor {

// One revision of a screen: its text and, when given, the project's files of that revision.
struct SnapshotSide {
  std::string source;
  std::map<std::string, std::string> files;
  bool operator==(const SnapshotSide&) const = default;
};

// One state of a compared screen; picture keys are empty when nothing was drawn.
struct VariantDiff {
  std::string label;
  // "added", "removed", "same", "changed" or "unavailable".
  std::string state;
  std::string before;
  std::string after;
  std::string diff;
  double ratio = 0;
  bool operator==(const VariantDiff&) const = default;
};

// A screen's comparison: the headline pair (the first state drawn) and every state.
struct SnapshotDiffResult {
  std::string before;
  std::string after;
  std::string diff;
  double ratio = 0;
  std::vector<VariantDiff> variants;
  bool operator==(const SnapshotDiffResult&) const = default;
};

}  // namespace tovik::editor
