/*
 * Gives tests access to a ProjectSite's private readers and a project directory they may alter. A
 * test usually creates an event loop, then a SiteFixture, passes the future from ProjectSite::load
 * on the fixture's root to run, and queries the site through ProjectSiteProbe.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "web/site/project_site.h"

namespace tovik::web {

// Reaches the site's private readers, as the compilers and the render do.
struct ProjectSiteProbe {
  static std::optional<std::string> resolvePage(const ProjectSite& site, const std::string& name) {
    return site.resolvePage_(name);
  }
  // Takes the site as non-const, unlike the other forwarders here.
  static std::optional<std::string> appShellRedirect(ProjectSite& site, const std::string& path) {
    return site.appShellRedirect_(path);
  }
  static std::optional<std::string> themeFor(const ProjectSite& site, const std::string& mode) {
    // The theme is turned into compact JSON so a test can compare it as one string; a missing
    // theme stays std::nullopt.
    auto theme = site.themeFor_(mode);
    return theme ? std::optional(base::writeCompactJson(*theme)) : std::nullopt;
  }
  static std::optional<project::OrderedEntries<std::string>> readLocale(
      const ProjectSite& site, const std::optional<std::string>& locale) {
    return site.readLocale_(locale);
  }
  static std::optional<std::string> loadData(const ProjectSite& site, const std::string& path) {
    return site.loadData_(path);
  }
  static std::optional<std::string> readAssetHead(const ProjectSite& site, const std::string& path) {
    return site.readAssetHead_(path);
  }
  static std::optional<std::string> readAssetText(const ProjectSite& site, const std::string& path) {
    return site.readAssetText_(path);
  }
  static std::optional<std::string> readInlineAssetText(const ProjectSite& site, const std::string& path) {
    return site.readInlineAssetText_(path);
  }
  static std::size_t compilerCount(const ProjectSite& site) { return site.compilers_.size(); }
};

namespace testing {

// Runs a future to its end on a loop of its own.
template <class T>
T run(base::Future<T> future) {
  // Pending work has to finish before get is called. The loop is the caller's current one, so a
  // base::EventLoop must be alive.
  base::EventLoop::current().runUntilIdle();
  return future.get();
}

// A private copy of the fixture project, so that tests may change its files.
struct SiteFixture {
  // Must stay declared before root, whose initialiser calls dir.file.
  base::TempDir dir{"site"};
  std::string root;

  SiteFixture() : root(dir.file("project")) {
    // Without the recursive option, files in subdirectories would not be copied. A failed copy
    // throws, so the test does not go on with a partial project.
    std::filesystem::copy(std::string(TOVIK_TEST_DATA_DIR) + "/site", root,
                          std::filesystem::copy_options::recursive);
  }
  std::string path(const std::string& relative) const { return root + "/" + relative; }
};

}  // namespace testing
}  // namespace tovik::web
