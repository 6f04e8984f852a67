#include "editor/preview/web/web_warnings_headline.h"

#include <algorithm>

#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor {

std::string webWarningsHeadline(const std::vector<web::CompileWarning>& warnings,
                                const editor_ui::EditorLocalizations& texts) {
  if (warnings.empty()) return "";
  const auto all = std::int64_t(warnings.size());
  const auto skipped = std::int64_t(std::count_if(warnings.begin(), warnings.end(), [](const web::CompileWarning& w) {
    return w.code == "web_unsupported_element";
  }));
  if (skipped == 0) return texts.webWarningsCompleteHeadline(all);
  std::string headline = texts.webWarningsSkippedHeadline(skipped);
  if (skipped < all) headline += texts.webWarningsMoreNotes(all - skipped);
  return headline;
}

}  // namespace tovik::editor
