#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analysis/catalog/tovik_asset_catalog.h"
#include "analysis/catalog/tovik_font_catalog.h"
#include "base/async/future.h"

namespace tovik::editor {

// Every file under the project's "data" folder as a project-relative path with "/", hidden
// files and folders left out and links not followed; empty without a root or a data folder.
// Once `abandoned` is set the walk stops, with what it found so far.
[[nodiscard]] base::Future<analysis::TovikAssetCatalog> buildAssetCatalog(
    std::optional<std::string> projectRoot, std::shared_ptr<const std::atomic<bool>> abandoned = nullptr);

// The families of "data/fonts/fonts.json", the writing scripts each family's file covers, and
// the scripts the project's locales need. Never fails: anything unreadable gives an empty
// catalogue, and a family whose file is missing or unreadable has no coverage.
[[nodiscard]] base::Future<analysis::TovikFontCatalog> buildFontCatalog(
    std::optional<std::string> projectRoot);

// The writing scripts ("latin", "cyrillic", ...) the locales are written in, each once, in the
// order the locales give them.
[[nodiscard]] std::vector<std::string> scriptsForLocales(const std::vector<std::string>& locales);

// The locales the manifest and its build configurations name; "en" when they name none or the
// manifest is missing or unreadable.
[[nodiscard]] std::vector<std::string> projectLocales(const std::string& projectRoot);

}  // namespace tovik::editor
