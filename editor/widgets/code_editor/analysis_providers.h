#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace tovik::analysis {
class BuilderRegistry;
struct TovikAssetCatalog;
struct TovikFontCatalog;
struct TovikThemeCatalog;
}  // namespace tovik::analysis

namespace tovik::editor {

// What a document's analysis asks for at each run; any may be empty.
struct AnalysisProviders {
  std::function<std::shared_ptr<const analysis::BuilderRegistry>()> registry;
  std::function<std::shared_ptr<const analysis::TovikThemeCatalog>()> themeCatalog;
  std::function<std::set<std::string>()> projectKinds;
  std::function<std::shared_ptr<const analysis::TovikFontCatalog>()> fontCatalog;
  std::function<std::shared_ptr<const analysis::TovikAssetCatalog>()> assetCatalog;
};

}  // namespace tovik::editor
