/*
 * Checks two helpers of the web preview: the rule for which source names a page may have read, and
 * the search for a browser program. The first test puts the name rule in front of a counting
 * reader, so a refused name shows up as a read that never happened. The second writes real files
 * into temporary folders and passes the environment in as a map, so no variable of the test
 * process has to change.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "editor/preview/backends/data_tovik_src.h"
#include "editor/preview/web/web_preview_browsers.h"

namespace tovik::editor {
namespace web_preview_sources_test {

TEST(WebPreviewSources, APageNamesOnlyFilesOfTheTovikFolder) {
  struct Case {
    const char* name;
    bool inside;
  };
  const Case cases[] = {
      {"home.tovik", true},         {"screens/home.tovik", true}, {"a/../home.tovik", true},
      {"../project.json", false},   {"a/../../x.tovik", false},   {"/etc/passwd", false},
      {"..", false},                {"", false},
  };
  for (const Case& each : cases) EXPECT_EQ(isTovikFolderSourceName(each.name), each.inside) << each.name;
  // The reader is never asked for a name that climbs out.
  int asked = 0;
  // Counts its calls and would answer "text" for whatever it is asked, so a refusal below can come
  // only from the name check in front of it.
  const WebSourceReader reader = [&](const std::string&) -> std::optional<std::string> {
    ++asked;
    return "text";
  };
  EXPECT_TRUE(sourceFromDataTovikSrc("home.tovik:0:1", [&](const std::string& file) {
    return isTovikFolderSourceName(file) ? reader(file) : std::nullopt;
  }));
  EXPECT_FALSE(sourceFromDataTovikSrc("../../project.json:0:1", [&](const std::string& file) {
    return isTovikFolderSourceName(file) ? reader(file) : std::nullopt;
  }));
  EXPECT_EQ(asked, 1);
}

TEST(WebPreviewBrowsers, TheChosenBrowserElseTheFirstKnownNameOnThePath) {
  base::TempDir folder("tovik-browsers");
  // Writes a small script and returns its full path. Mode 0600 leaves out the execute bit, which
  // makes a file that has a known browser name but can't be run.
  const auto program = [&](const std::string& name, bool executable = true) {
    const std::string path = folder.file(name);
    base::writeFileAtomically(path, "#!/bin/sh\n");
    ::chmod(path.c_str(), executable ? 0700 : 0600);
    return path;
  };
  base::TempDir second("tovik-browsers-2");
  program("chromium");
  program("google-chrome", false);
  const std::string edge = second.file("microsoft-edge");
  base::writeFileAtomically(edge, "#!/bin/sh\n");
  ::chmod(edge.c_str(), 0700);
  // This program is not found by the search of the folders: with only PATH set, the answer is
  // chromium from the same folder.
  const std::string chosen = program("my-chrome");
  const std::string path = folder.path() + ":" + second.path();

  struct Case {
    const char* what;
    std::map<std::string, std::string> environment;
    std::optional<std::string> found;
  };
  const std::vector<Case> cases{
      {"CHROME_EXECUTABLE first", {{"CHROME_EXECUTABLE", chosen}, {"PATH", path}}, chosen},
      {"a CHROME_EXECUTABLE that is missing", {{"CHROME_EXECUTABLE", folder.file("gone")}, {"PATH", path}},
       folder.file("chromium")},
      {"names in their order, executables only", {{"PATH", path}}, folder.file("chromium")},
      {"a later folder", {{"PATH", second.path()}}, edge},
      {"nothing", {{"PATH", ""}}, std::nullopt},
  };
  for (const Case& each : cases) EXPECT_EQ(findChromeExecutable(each.environment), each.found) << each.what;
}

}  // namespace web_preview_sources_test
}  // namespace tovik::editor
