#include "analysis/validators/slots/import_child_validator.h"

#include <optional>

#include "analysis/source/script_text.h"
#include "analysis/source/text_lines.h"

namespace tovik::analysis {

void ImportChildValidator::validate(std::string_view text, const SourceMap& map,
                                    std::vector<Diagnostic>& diagnostics) const {
  const TextLines lines(text);
  const TextOffsets& offsets = map.offsets();
  std::optional<std::size_t> importIndent;
  for (std::size_t j = 0; j < lines.size(); ++j) {
    const std::string_view line = lines.line(j);
    const std::string_view trimmed = trimScript(line);
    if (trimmed.empty() || trimmed.starts_with("//")) continue;
    const std::size_t indent = spaceTabIndentOf(line);
    if (importIndent && indent > *importIndent) {
      const std::size_t start = lines.startOf(j);
      diagnostics.push_back(Diagnostic{
          DiagnosticSeverity::error,
          map.rangeForOffsets(offsets.utf16FromByte(start + indent),
                              offsets.utf16FromByte(start + line.size())),
          "An `import` takes no children, so this indented line is dropped and never renders. A TOVIK "
          "comment is "
          "`//` — a `#` opens an object, which is why a hash written as a note becomes markup. Unindent the "
          "line, "
          "or make it a `//` comment.",
          "import_child",
          "У `import` нет детей, поэтому строка с отступом выбрасывается и не отрисуется никогда. "
          "Комментарий в "
          "TOVIK — это `//`; решётка открывает объект, поэтому пояснение, написанное решёткой, оказывается "
          "разметкой. Уберите отступ или сделайте строку комментарием `//`."});
      continue;
    }
    importIndent =
        trimmed.starts_with("import ") || trimmed == "import" ? std::optional(indent) : std::nullopt;
  }
}

}  // namespace tovik::analysis
