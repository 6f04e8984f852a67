#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovik::editor {

// What the preview points at: a page path, the page to follow when the active tab changes, and
// whether there is nothing to show.
struct PreviewTarget {
  std::optional<std::string> path;
  std::optional<std::string> followPage;
  bool nothingToShow = false;

  bool operator==(const PreviewTarget&) const = default;
};

// A chosen configuration targets the site root; the active tab targets its own page.
PreviewTarget previewTarget(bool configurationChosen, const std::optional<std::string>& pageName,
                            const std::optional<std::string>& activeFilePath);

// "screens/home" for <root>/tovik/screens/home.tovik; none outside the project's "tovik" folder.
std::optional<std::string> previewPageNameOf(const std::optional<std::string>& path,
                                             const std::optional<std::string>& projectRoot);

// Whether the active tab can be previewed itself: a document of the language. Any other file in
// front (the manifest, a strings table, a picture) leaves the preview on the project's entry.
bool previewsAsDocument(const std::string& path);

// The first non-empty of the two, else none.
std::optional<std::string> previewEntryPath(const std::optional<std::string>& first,
                                            const std::optional<std::string>& second);

// The Russian hint an agent gets when the active tab is the source and no tab is open.
std::string previewNothingToShowHint(const std::vector<std::string>& configurationNames);

}  // namespace tovik::editor
