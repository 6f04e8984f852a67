#pragma once

// A project folder seen as a web site for one build configuration: its pages, aliases, locales,
// theme layers and fonts, and the rendering of its pages through one compiler per locale with a
// cache stamped by the files each page was built from.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/json/json_fwd.h"
#include "project/manifest/build_configuration.h"
#include "project/manifest/ordered_entries.h"
#include "web/compile/render_plan.h"
#include "web/compile/web_compiler.h"
#include "web/icon_web_names.h"
#include "web/site/site_render_result.h"
#include "web/site/site_request.h"
#include "web/site/web_font_range.h"

namespace tovik::web {

// Texts by full file path.
using SiteTexts = std::map<std::string, std::string>;
// Full file path to its modification time (nanoseconds since the epoch; 0 for a missing file).
using SourceStampMap = std::map<std::string, std::int64_t>;

// The preview form carries its style sheet inline; the site form links it from the style store.
enum class DocumentForm { site, preview };

struct SiteCacheEntry {
  RenderPlan plan;
  SourceStampMap sources;
};

class ProjectSite : public std::enable_shared_from_this<ProjectSite> {
 public:
  // Fails with the manifest reader's error for a project.json it cannot read.
  static base::Future<std::shared_ptr<ProjectSite>> load(std::string root,
                                                         std::optional<std::string> configurationName = {});

  const std::string& root() const { return root_; }
  const std::string& documents() const { return documents_; }
  const std::optional<project::BuildConfiguration>& configuration() const { return configuration_; }
  const std::string& entryPage() const { return entryPage_; }
  const project::OrderedEntries<std::vector<std::string>>& themeLayers() const { return themeLayers_; }
  const std::map<std::string, std::string>& localeFiles() const { return localeFiles_; }
  const std::vector<std::string>& knownLocales() const { return knownLocales_; }
  const std::optional<std::string>& defaultLocale() const { return defaultLocale_; }
  const project::OrderedEntries<std::string>& aliases() const { return aliases_; }
  const project::OrderedEntries<std::string>& fonts() const { return fonts_; }
  const std::vector<IconWebSet>& iconSets() const { return iconSets_; }

  // Unsaved editor texts stand in for the files at their paths. A different map drops the
  // compilers, so theme and strings are read again.
  const SiteTexts& overrides() const { return overrides_; }
  void setOverrides(SiteTexts overrides);
  void setDocumentForm(DocumentForm form) { documentForm_ = form; }
  void setStampSources(SourceStamps stamps);

  // `path` without its leading "/"; `languagePreference` in the form of an Accept-Language header.
  SiteRequest resolveRequest(const std::string& path,
                             const std::optional<std::string>& languagePreference) const;
  bool isKnownLocale(const std::optional<std::string>& code) const;
  // The first alias naming the page, else its name.
  std::string addressOf(const std::string& page) const;
  std::optional<std::string> origin() const;

  // Throws what parsing, compiling and the file reads throw. Renders of one site run one at a
  // time, so that each compile sees its own locale's ambient from start to end.
  base::Future<SiteRenderResult> renderResult(std::string page, std::optional<std::string> locale);

  // The bytes of the project file an asset reference names; none for network and inline
  // references, invalid ones and files that do not exist.
  base::Future<std::optional<std::string>> readAsset(const std::optional<std::string>& reference) const;

  // The favicon file of that name, as a full path, for the root icon requests.
  std::optional<std::string> rootIcon(const std::string& fileName);

  // Style sheets of the site form by content hash.
  const std::map<std::string, std::string>& styleStore() const { return styleStore_; }
  // How many pages were parsed and compiled, and how many compilers were made.
  std::size_t pageCompiles() const { return pageCompiles_; }
  std::size_t compilersMade() const { return compilersMade_; }

 private:
  friend struct ProjectSiteProbe;

  ProjectSite() = default;

  std::optional<std::string> resolvePage_(std::string name) const;
  std::optional<std::string> appShellRedirect_(const std::string& documentPath);
  std::optional<base::Json> themeFor_(const std::string& mode) const;
  std::optional<base::Json> readJsonMapWithOverrides_(const std::string& relativePath) const;
  std::optional<project::OrderedEntries<std::string>> readLocale_(
      const std::optional<std::string>& locale) const;
  std::optional<std::string> localePath_(const std::optional<std::string>& locale) const;
  // The project file at a relative path, refused for ".." and for links that lead out.
  std::optional<std::string> guardedPath_(const std::string& relativePath) const;
  // True when the material icon font the site serves is the studio's own system font.
  bool servesStudioMaterialIcons_() const;
  std::optional<std::string> loadData_(const std::string& relativePath) const;
  std::optional<std::string> readAssetHead_(const std::string& relativePath) const;
  std::optional<std::string> readAssetText_(const std::string& relativePath) const;
  // What the compiler puts inline: SVG markup is cleaned of anything that could run.
  std::optional<std::string> readInlineAssetText_(const std::string& relativePath) const;
  bool localeShown_(const std::optional<std::string>& locale) const;
  WebCompiler& compilerFor_(const std::optional<std::string>& locale, LocalePrefix prefix);
  base::Future<std::optional<std::string>> loadImport_(const std::string& name,
                                                       const std::shared_ptr<SourceStampMap>& sources) const;
  base::Future<SiteRenderResult> renderSerialised_(std::string page, std::optional<std::string> locale);
  std::string documentFor_(const RenderPlan& plan, const std::string& headExtra,
                           const std::string& fallbackTitle);
  bool switchesTheme_();
  // The one-time task that cuts the text fonts into chunks, started on first use. No cutter is
  // set up, so it completes at once and the chunk tables stay empty.
  base::Future<void> cutFontChunks_();

  // The page head: favicon links, then alternate languages, canonical address, social card tags
  // and structured data.
  const std::vector<std::string>& iconFiles_();
  std::optional<std::string> cardImage_();
  std::string icons_();
  std::string seoHead_(const CompiledPage& page, const std::string& address,
                       const std::optional<std::string>& locale, const std::string& pageAsked);
  std::string addressPath_(const std::string& address) const;
  std::optional<std::string> addressLocale_(const std::optional<std::string>& locale) const;
  std::optional<std::string> absolute_(const std::string& address,
                                       const std::optional<std::string>& locale) const;
  std::string structuredData_(const std::optional<std::string>& locale);
  // A project file left out for a name that cannot be part of an address; every page reports it.
  void refuseFileName_(const std::string& relativePath);

  std::string root_;
  std::string documents_;
  std::optional<project::BuildConfiguration> configuration_;
  std::string entryPage_ = "main";
  project::OrderedEntries<std::vector<std::string>> themeLayers_;
  std::map<std::string, std::string> localeFiles_;
  std::vector<std::string> knownLocales_;
  std::optional<std::string> defaultLocale_;
  project::OrderedEntries<std::string> aliases_;
  project::OrderedEntries<std::string> fonts_;
  std::vector<IconWebSet> iconSets_;
  SiteTexts overrides_;
  DocumentForm documentForm_ = DocumentForm::site;
  SourceStamps stampSources_ = SourceStamps::off;
  std::map<std::string, std::unique_ptr<WebCompiler>> compilers_;
  std::map<std::string, SiteCacheEntry> renderCache_;
  std::map<std::string, std::optional<std::string>> appShellTargets_;
  std::map<std::string, std::string> styleStore_;
  FontChunkTables fontChunks_;
  std::optional<base::Future<void>> chunkCutting_;
  std::optional<bool> switchesThemeFlag_;
  // File names in the favicon folder, sorted; listed on first use.
  std::optional<std::vector<std::string>> iconFileNames_;
  // The render in progress and those queued behind it complete this future in turn.
  base::Future<void> renderTail_;
  std::size_t pageCompiles_ = 0;
  std::size_t compilersMade_ = 0;
  std::vector<CompileWarning> fileWarnings_;
};

}  // namespace tovik::web
