/*
 * Finds quoted file references in a script by three patterns and reports those that would not
 * show. validate() locates each value, works out from the surrounding lines how the file is used,
 * and passes both to check(), which adds at most one diagnostic per reference. Regex positions are
 * in UTF-16 units while the text is searched in bytes, so every position goes through the map's
 * offsets before it is used on the other side.
 */
#include "analysis/validators/assets/asset_ref_validator.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "analysis/source/script_text.h"
#include "analysis/source/text_lines.h"
#include "analysis/validators/assets/asset_ref_messages.h"
#include "base/regex/js_regex.h"
#include "base/text/utf8.h"
#include "project/assets/tovik_asset_ref.h"

namespace tovik::analysis {

namespace {

// In all three patterns the first character of the value may not be `"`, `$`, `&`, `{` or `@`.
// Empty strings and values such as "$photo" therefore never match and are not checked as paths.
const base::JsRegex& handedOverPattern() {
  static const base::JsRegex pattern =
      base::JsRegex::compile(R"re(\bfile\.(?:open|save)\s*\(\s*"([^"$&{@][^"]*)")re");
  return pattern;
}

const base::JsRegex& namedPattern() {
  static const base::JsRegex pattern = base::JsRegex::compile(
      R"re(\b(?:src|url|path|backgroundImage|foregroundImage)\s*:\s*"([^"$&{@][^"]*)")re");
  return pattern;
}

// The quoted value must directly follow the name, so `Image src: "a.png"` is left to
// namedPattern().
const base::JsRegex& positionalPattern() {
  static const base::JsRegex pattern = base::JsRegex::compile(
      R"re((?:^|\s)(?:Image|#image|#backgroundImage|#foregroundImage)\s+"([^"$&{@][^"]*)")re", "m");
  return pattern;
}

// Compares exactly, so the extension must come with its dot and in lower case.
bool isRaster(const std::string& extension) {
  static constexpr std::array<std::string_view, 7> kRaster{".jpg",  ".jpeg", ".png", ".gif",
                                                           ".webp", ".bmp",  ".wbmp"};
  return std::find(kRaster.begin(), kRaster.end(), extension) != kRaster.end();
}

// The leading word of a line, after its indentation.
std::string_view leadingWord(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  std::size_t end = start;
  while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_'))
    ++end;
  return line.substr(start, end - start);
}

// Elements whose `src` names a file they read, not a picture they draw.
bool readsItsSource(std::string_view element) { return element == "JsonData"; }

}  // namespace

std::string_view AssetRefValidator::elementOfLine(const TextLines& lines, std::size_t lineIndex) {
  std::size_t indent = std::string_view::npos;
  for (std::size_t j = lineIndex + 1; j-- > 0;) {
    const std::string_view line = lines.line(j);
    if (isBlankScriptLine(line)) continue;
    const std::size_t own = scriptIndentOf(line);
    // Siblings and deeper lines are not ancestors. The first line visited has no limit yet, so it
    // is always considered.
    if (indent != std::string_view::npos && own >= indent) continue;
    const std::string_view word = leadingWord(line);
    if (!word.empty() && std::isupper(static_cast<unsigned char>(word[0]))) return word;
    // A lower-case name is a property, so the search goes on to something less indented. For
    // `src:` at indent 2 under `JsonData` at 0, the limit becomes 2 and the next step returns
    // `JsonData`.
    indent = own;
  }
  return {};
}

bool AssetRefValidator::isBackground(const TextLines& lines, std::size_t lineIndex) {
  const std::string_view line = lines.line(lineIndex);
  if (line.find("backgroundImage") != std::string_view::npos ||
      line.find("foregroundImage") != std::string_view::npos) {
    return true;
  }
  // `#image` alone does not settle it: it is a background only when its parent line holds
  // `#decoration`.
  if (line.find("#image") == std::string_view::npos) return false;
  const std::size_t indent = scriptIndentOf(line);
  for (std::size_t j = lineIndex; j-- > 0;) {
    const std::string_view above = lines.line(j);
    if (isBlankScriptLine(above) || scriptIndentOf(above) >= indent) continue;
    // The nearest less indented line decides either way; a `#decoration` further up does not
    // count.
    return above.find("#decoration") != std::string_view::npos;
  }
  return false;
}

// The order matters: form first, then existence, then format, each failure ending the check, so a
// missing file is not also reported for its format.
void AssetRefValidator::check(const std::string& value, Use use, SourceRange range,
                              std::vector<Diagnostic>& diagnostics) const {
  const project::TovikAssetRef ref = project::TovikAssetRef::parse(value);
  if (ref.kind == project::TovikAssetRef::Kind::invalid) {
    // A value of white space only names no file and passes without a finding.
    if (trimScript(value).empty()) return;
    diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::error, range, "asset_path_not_syncable",
                                                 assetPathNotSyncableMessages(value, ref.reason)));
    return;
  }
  if (ref.kind != project::TovikAssetRef::Kind::project) return;
  // With an empty catalogue nothing can be called missing, so existence is skipped while the
  // format is still checked.
  if (!catalog_.isEmpty() && !catalog_.has(ref.text)) {
    diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::warning, range, "asset_not_found",
                                                 assetNotFoundMessages(ref.text)));
    return;
  }
  // A file that is opened, saved or read as data is not drawn, so its format is of no concern.
  if (use == Use::handedOver) return;
  const std::string extension = project::tovikAssetExtension(ref.text);
  // Backgrounds are held to the raster list: "a.svg" is reported here whatever
  // isTovikRenderableImage() would say of it.
  if (use == Use::background && !isRaster(extension)) {
    diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::warning, range,
                                                 "asset_format_unsupported",
                                                 assetBackgroundUnsupportedMessages(extension)));
  } else if (use == Use::drawn && !project::isTovikRenderableImage(ref.text)) {
    diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::warning, range,
                                                 "asset_format_unsupported",
                                                 assetFormatUndecodableMessages(extension)));
  }
}

void AssetRefValidator::validate(std::string_view text, const SourceMap& map,
                                 std::vector<Diagnostic>& diagnostics) const {
  const TextLines lines(text);
  const TextOffsets& offsets = map.offsets();
  // The value's range is its first quoted occurrence at or after the match.
  const auto valueRange = [&](const base::JsMatch& match, const std::string& value) {
    // Searching from the match avoids underlining an earlier mention of the same path. In `src:
    // "a.png"` the quote is at 5, so the range runs from 6 to 11, without the quotation marks. If
    // the quoted text is not found, the range starts at the match itself.
    const std::size_t from = offsets.byteFromUtf16(static_cast<std::int64_t>(match.index()));
    const std::size_t quote = text.find("\"" + value + "\"", from);
    const std::int64_t start = offsets.utf16FromByte(quote == std::string_view::npos ? from : quote + 1);
    return map.rangeForOffsets(start, start + static_cast<std::int64_t>(base::utf16Length(value)));
  };
  for (const base::JsMatch& match : handedOverPattern().matchAll(text)) {
    const std::string value = match.group(1).value_or("");
    check(value, Use::handedOver, valueRange(match, value), diagnostics);
  }
  const auto drawn = [&](const base::JsMatch& match, std::int64_t nameStart) {
    const std::string value = match.group(1).value_or("");
    const std::size_t line = lines.lineAt(offsets.byteFromUtf16(nameStart));
    // Background is tested first, so a background line under `JsonData` still has its format
    // checked.
    const Use use = isBackground(lines, line)                    ? Use::background
                    : readsItsSource(elementOfLine(lines, line)) ? Use::handedOver
                                                                 : Use::drawn;
    check(value, use, valueRange(match, value), diagnostics);
  };
  for (const base::JsMatch& match : namedPattern().matchAll(text)) {
    drawn(match, static_cast<std::int64_t>(match.index()));
  }
  for (const base::JsMatch& match : positionalPattern().matchAll(text)) {
    // A match may begin with the white space before the name, which can be the previous line's end.
    const bool leadingSpace = !match.text().empty() && match.text()[0] != 'I' && match.text()[0] != '#';
    // In `Text`, line break, `Image "a.png"`, the match begins at 4, the line break; adding 1
    // gives 5, on the line of `Image`, whose indentation and parents are the ones to examine.
    drawn(match, static_cast<std::int64_t>(match.index()) + (leadingSpace ? 1 : 0));
  }
}

}  // namespace tovik::analysis
