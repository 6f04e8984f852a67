#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::editor {

// Where an element is written in its document: line counted from 1, column from 0.
struct InspectorNodeSource {
  std::string file;
  std::int64_t line = 1;
  std::int64_t column = 0;
  std::optional<std::int64_t> endLine;
  std::optional<std::int64_t> endColumn;

  bool operator==(const InspectorNodeSource&) const = default;
};

// One element of the running screen's tree, in document order with its depth.
struct InspectorTreeNode {
  std::string id;
  std::string name;
  std::int64_t depth = 0;
  double width = 0;
  double height = 0;
  std::optional<double> left;
  std::optional<double> top;
  std::optional<InspectorNodeSource> source;
  std::optional<std::string> resolvedText;
  // A data or behaviour element without bounds of its own.
  bool nonVisual = false;

  bool operator==(const InspectorTreeNode&) const = default;
};

// One record collection of the application's saved data.
struct InspectorCollectionRow {
  std::string name;
  std::int64_t count = 0;

  bool operator==(const InspectorCollectionRow&) const = default;
};

// One key-value entry of the application's saved data.
struct InspectorStorageRow {
  std::string key;
  std::string value;

  bool operator==(const InspectorStorageRow&) const = default;
};

// A source location from an inspection answer: "file", "line" and "column" required, the ends
// optional; numbers are truncated. None for anything else.
[[nodiscard]] std::optional<InspectorNodeSource> inspectorNodeSourceFromMap(const base::Json& value);

}  // namespace tovik::editor
