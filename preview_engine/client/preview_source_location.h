#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "quillon/services/encodable_value.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::preview_engine {

struct PreviewLineColumn {
  int64_t line = 1;    // from 1
  int64_t column = 0;  // from 0
};

// The line and column of an offset in code points, as the parser counts them, clamped into
// the text; the column is in code points too.
PreviewLineColumn previewLineColumnOf(const std::string& text, int64_t offset);

// Reads a document's text by its source path; throws when it cannot.
using PreviewSourceReader = std::function<std::string(const std::string& path)>;

// Each document read once and its line starts found once, so that placing every element of a
// large screen does not read and scan its document again per element.
class PreviewSourceIndex {
 public:
  explicit PreviewSourceIndex(PreviewSourceReader read) : read_(std::move(read)) {}
  // None when the document cannot be read.
  std::optional<PreviewLineColumn> lineColumnOf(const std::string& path, int64_t offset);

 private:
  struct Document {
    bool readable = false;
    // In code points.
    size_t size = 0;
    std::vector<size_t> lineStarts;
  };
  const Document& document(const std::string& path);

  PreviewSourceReader read_;
  std::map<std::string, Document> documents_;
};

// {"file", "line", "column", "endLine", "endColumn"} of an element where the previewed document
// uses it; {"file", "line": 1, "column": 0} when the file cannot be read; none without a source.
std::optional<quillon::EncodableMap> resolveSourceLocation(const language::TovikElement& element,
                                                           PreviewSourceIndex& sources);
std::optional<quillon::EncodableMap> resolveSourceLocation(const language::TovikElement& element,
                                                           const PreviewSourceReader& read);

}  // namespace tovik::preview_engine
