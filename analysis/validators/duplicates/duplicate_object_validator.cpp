/*
 * Finds an object name written twice under one parent by reading the indentation of the raw lines,
 * without a parsed tree. A stack holds the lines that are still open, each with the object names
 * seen directly below it, and the top of the stack is the parent of the current line.
 */
#include "analysis/validators/duplicates/duplicate_object_validator.h"

#include <optional>
#include <set>
#include <string>

#include "analysis/source/script_text.h"
#include "analysis/source/text_lines.h"
#include "analysis/validators/duplicates/duplicate_object_messages.h"

namespace tovik::analysis {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The letters right after "#".
std::optional<std::string> objectName(std::string_view trimmed) {
  // Index 0 is the "#" that the caller has checked, so an `end` still at 1 means no letter
  // followed. "#style2" gives "style".
  std::size_t end = 1;
  while (end < trimmed.size() && isAsciiLetter(trimmed[end])) ++end;
  if (end == 1) return std::nullopt;
  return std::string(trimmed.substr(1, end - 1));
}

struct OpenLine {
  std::size_t indent = 0;
  std::set<std::string> names;
};

}  // namespace

void DuplicateObjectValidator::validate(std::string_view text, const SourceMap& map,
                                        std::vector<Diagnostic>& diagnostics) const {
  const TextLines lines(text);
  const TextOffsets& offsets = map.offsets();
  std::vector<OpenLine> open;
  for (std::size_t j = 0; j < lines.size(); ++j) {
    const std::string_view line = lines.line(j);
    const std::string_view trimmed = trimScript(line);
    // Blank lines and comments must not close open lines, whatever their indentation.
    if (trimmed.empty() || trimmed.starts_with("//")) continue;
    const std::size_t indent = spaceTabIndentOf(line);
    while (!open.empty() && open.back().indent >= indent) open.pop_back();
    if (trimmed.starts_with('#') && !open.empty()) {
      if (const std::optional<std::string> name = objectName(trimmed)) {
        if (!open.back().names.insert(*name).second) {
          // Line starts and indents are byte counts, while the map takes UTF-16 offsets, so both
          // ends are converted.
          const std::size_t start = lines.startOf(j);
          diagnostics.push_back(
              diagnosticWithMessages(DiagnosticSeverity::error,
                                     map.rangeForOffsets(offsets.utf16FromByte(start + indent),
                                                         offsets.utf16FromByte(start + line.size())),
                                     "duplicate_object", duplicateObjectMessages(*name)));
        }
      }
    }
    // Lines of every kind are pushed, `#` lines too, so objects nested in an object are compared
    // among themselves.
    open.push_back(OpenLine{indent, {}});
  }
}

}  // namespace tovik::analysis
