#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "analysis/metadata/builder_registry.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/services/editor_save_status.h"
#include "editor/services/project_builder_registry.h"

namespace tovik::editor {
namespace {

TEST(EditorSaveStatus, FollowsTheActiveDocumentAndSpeaksOnlyOnAChange) {
  EditorSaveStatus status;
  int heard = 0;
  quillon::ListenerHandle listening = status.addListener([&heard] { ++heard; });
  struct Step {
    bool hasError, hasFile, isDirty;
    EditorSaveState state;
  };
  for (const Step& step : std::vector<Step>{{true, false, true, EditorSaveState::idle},
                                            {false, true, true, EditorSaveState::dirty},
                                            {false, true, true, EditorSaveState::dirty},
                                            {true, true, true, EditorSaveState::error},
                                            {false, true, false, EditorSaveState::saved}}) {
    status.report(step.hasError, step.hasFile, step.isDirty);
    EXPECT_EQ(status.value(), step.state);
  }
  EXPECT_EQ(heard, 3);
}

struct RegistryBench {
  base::EventLoop loop;
  base::TempDir root{"editor-vocabulary"};
  BuilderRegistryPtr studio = std::make_shared<const analysis::BuilderRegistry>();
  std::map<std::string, base::Promise<analysis::BuilderRegistry>> pending;
  std::vector<std::string> loaded;
  ProjectBuilderRegistry registry{[this] { return studio; }, [this](std::string folder) {
                                    loaded.push_back(folder);
                                    return pending[folder].future();
                                  }};

  std::string project(const std::string& name, bool analyzer) {
    const std::string folder = root.file(name);
    base::makeDirectories(analyzer ? folder + "/analyzer" : folder);
    return folder;
  }
  void finish(const std::string& folder) {
    pending[folder + "/analyzer"].setValue(analysis::BuilderRegistry());
    loop.runUntilIdle();
  }
};

TEST(ProjectBuilderRegistry, AProjectVocabularyIsLoadedOnceAndALateOneForAnOldProjectIsDropped) {
  RegistryBench bench;
  const std::string a = bench.project("a", true), b = bench.project("b", true), plain = bench.project("c", false);

  (void)bench.registry.load(a);
  bench.finish(a);
  const BuilderRegistryPtr merged = bench.registry.registry().value();
  ASSERT_TRUE(merged);
  EXPECT_NE(merged, bench.studio);
  EXPECT_EQ(bench.registry.loadedRoot(), a);
  (void)bench.registry.load(a);
  EXPECT_EQ(bench.loaded.size(), 1u);

  // A slow load for b that ends after the switch to the plain project changes nothing.
  (void)bench.registry.load(b);
  (void)bench.registry.load(plain);
  EXPECT_EQ(bench.registry.registry().value(), bench.studio);
  bench.finish(b);
  EXPECT_EQ(bench.registry.registry().value(), bench.studio);
  EXPECT_EQ(bench.registry.loadedRoot(), plain);

  (void)bench.registry.load(std::nullopt);
  EXPECT_EQ(bench.registry.loadedRoot(), std::nullopt);
  EXPECT_EQ(bench.registry.registry().value(), bench.studio);
}

}  // namespace
}  // namespace tovik::editor
