/*
 * Reports lines indented deeper than the `import` above them, marking each from its first
 * character after the indent to the line's end. A single pass is enough, as the indent of the
 * current import is the only state.
 */
#include "analysis/validators/slots/import_child_validator.h"

#include <optional>

#include "analysis/source/script_text.h"
#include "analysis/source/text_lines.h"
#include "analysis/validators/slots/import_child_messages.h"

namespace tovik::analysis {

void ImportChildValidator::validate(std::string_view text, const SourceMap& map,
                                    std::vector<Diagnostic>& diagnostics) const {
  const TextLines lines(text);
  const TextOffsets& offsets = map.offsets();
  std::optional<std::size_t> importIndent;
  for (std::size_t j = 0; j < lines.size(); ++j) {
    const std::string_view line = lines.line(j);
    const std::string_view trimmed = trimScript(line);
    // Skipped before importIndent is touched, so blank and comment lines neither count as children
    // nor end the block.
    if (trimmed.empty() || trimmed.starts_with("//")) continue;
    const std::size_t indent = spaceTabIndentOf(line);
    if (importIndent && indent > *importIndent) {
      const std::size_t start = lines.startOf(j);
      diagnostics.push_back(
          diagnosticWithMessages(DiagnosticSeverity::error,
                                 map.rangeForOffsets(offsets.utf16FromByte(start + indent),
                                                     offsets.utf16FromByte(start + line.size())),
                                 "import_child", importChildMessages()));
      // The import stays current, so further deeper lines are reported too.
      continue;
    }
    // A line no deeper than the import either starts a new one or clears the indent. The space in
    // the test keeps words such as `importer` out.
    importIndent =
        trimmed.starts_with("import ") || trimmed == "import" ? std::optional(indent) : std::nullopt;
  }
}

}  // namespace tovik::analysis
