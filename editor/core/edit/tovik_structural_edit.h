#pragma once

// Least-change edits of one document's text: each operation finds an element by its source
// offset (UTF-16 units, the first character of its name), changes only the characters the
// edit needs, and re-reads its result: when the new text does not parse to the old tree with
// exactly the named change, it throws StructuralEditError and the caller keeps its text.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::editor {

class TovikStructuralEdit {
 public:
  // Block segments ("#style") then the parameter name.
  using Path = std::vector<std::string>;

  static std::string setParam(std::string_view source, std::int64_t sourceOffset, const Path& path,
                              std::string_view value);
  static std::string unsetParam(std::string_view source, std::int64_t sourceOffset, const Path& path);
  [[nodiscard]] static std::optional<std::string> readParam(std::string_view source, std::int64_t sourceOffset,
                                                            const Path& path);
  [[nodiscard]] static std::map<std::string, std::string> readParams(std::string_view source, const Path& blocks,
                                                                     std::int64_t sourceOffset);
  [[nodiscard]] static std::vector<std::string> readBlocks(std::string_view source, const Path& blocks,
                                                           std::int64_t sourceOffset);
  [[nodiscard]] static std::vector<std::string> readArguments(std::string_view source, std::int64_t sourceOffset,
                                                              const Path& blocks = {});
  static std::string setArgument(std::string_view source, std::int64_t index, std::int64_t sourceOffset,
                                 std::string_view value);
  static std::string setTextLiteral(std::string_view source, std::int64_t sourceOffset, std::string_view text);
  [[nodiscard]] static std::optional<std::string> readTextLiteral(std::string_view source, std::int64_t sourceOffset);
  [[nodiscard]] static std::optional<std::string> readTextTranslationKey(std::string_view source,
                                                                         std::int64_t sourceOffset);

  static std::string reorderChildren(std::string_view source, std::int64_t from, std::int64_t parentOffset,
                                     std::int64_t to);
  static std::string reparent(std::string_view source, std::int64_t index, std::int64_t newParentOffset,
                              std::int64_t movedOffset);
  static std::string duplicate(std::string_view source, std::int64_t sourceOffset);
  static std::string duplicateInto(std::string_view source, std::int64_t index, std::int64_t copiedOffset,
                                   std::int64_t targetOffset);
  static std::string deleteElement(std::string_view source, std::int64_t sourceOffset);
  static std::string removeEmptyWrappers(std::string_view source);
  static std::string setStackPosition(std::string_view source, std::int64_t sourceOffset, double left, double top);
  static std::string setPadding(std::string_view source, std::string_view directive, std::int64_t sourceOffset);
  [[nodiscard]] static std::optional<std::string> readPadding(std::string_view source, std::int64_t sourceOffset);
};

// `_numStr`: a whole number without a decimal point, any other rounded to one decimal (halves
// away from zero) with its point: 12, 12.3, 13.0.
[[nodiscard]] std::string structuralNumberText(double value);

}  // namespace tovik::editor
