#include "tools/layer_check/include_climbs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace include_climbs_test {

namespace fs = std::filesystem;

class LayerTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("layer_check_" + std::to_string(std::random_device{}()));
    fs::create_directories(root_);
    write("CMakeLists.txt",
          "# layers\nforeach(folder base render platform app platform/client editor)\n  add_subdirectory(x)\n"
          "endforeach()\n");
  }
  void TearDown() override { fs::remove_all(root_); }

  void write(const std::string& relative, const std::string& text) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << text;
  }

  std::vector<std::string> climbs() {
    const auto order = tovik::layers::LayerOrder::fromRootBuildFile(root_);
    EXPECT_TRUE(order.has_value());
    std::vector<std::string> lines;
    for (const auto& climb : tovik::layers::findIncludeClimbs(root_, *order)) {
      lines.push_back(tovik::layers::describe(climb));
    }
    return lines;
  }

  fs::path root_;
};

TEST_F(LayerTree, ReadsTheOrderOfTheRootBuildFile) {
  const auto order = tovik::layers::LayerOrder::fromRootBuildFile(root_);
  ASSERT_TRUE(order.has_value());
  EXPECT_EQ(order->folders(),
            (std::vector<std::string>{"base", "render", "platform", "app", "platform/client", "editor"}));
  // A nested folder is its own layer; its parent's other files stay below.
  EXPECT_EQ(order->layerOf("platform/client/x.h"), 4u);
  EXPECT_EQ(order->layerOf("platform/store/x.h"), 2u);
  EXPECT_EQ(order->layerOf("platformer/x.h"), std::nullopt);
  EXPECT_EQ(order->layerOf("tools/x.h"), std::nullopt);
}

TEST_F(LayerTree, DownwardAndSameLayerIncludesPass) {
  write("render/a.h", "#include \"base/b.h\"\n#include \"render/c.h\"\n#include <vector>\n");
  write("render/c.h", "#include \"d.h\"\n");
  write("render/d.h", "");
  write("base/b.h", "");
  write("app/store_user.cpp", "#include \"platform/store/s.h\"\n");
  write("platform/store/s.h", "");
  EXPECT_TRUE(climbs().empty());
}

TEST_F(LayerTree, ReportsEveryClimbWithItsLine) {
  write("base/b.h", "// x\n#include \"render/a.h\"\n");
  write("render/a.h", "");
  write("render/tests/a_test.cpp", "  #  include \"editor/e.h\"\n");
  write("editor/e.h", "");
  // Below the client, beside a client file, and through a path beside the includer.
  write("platform/store/s.cpp", "#include \"platform/client/c.h\"\n#include \"../client/c.h\"\n");
  write("platform/client/c.h", "");
  // The folder's tests link all of its layers, but nothing above them.
  write("platform/tests/p_test.cpp", "#include \"platform/client/c.h\"\n#include \"editor/e.h\"\n");
  EXPECT_EQ(climbs(),
            (std::vector<std::string>{
                "base/b.h:2: includes render/a.h of render, a later layer than base",
                "platform/store/s.cpp:1: includes platform/client/c.h of platform/client, a later "
                "layer than platform",
                "platform/store/s.cpp:2: includes platform/client/c.h of platform/client, a later "
                "layer than platform",
                "platform/tests/p_test.cpp:2: includes editor/e.h of editor, a later layer than "
                "platform/client",
                "render/tests/a_test.cpp:1: includes editor/e.h of editor, a later layer than render",
            }));
}

TEST_F(LayerTree, TheCompositionRootSeesEveryLayer) {
  write("app/entry/main.cpp", "#include \"editor/e.h\"\n");
  write("app/entry/other.cpp", "#include \"editor/e.h\"\n");
  write("editor/e.h", "");
  EXPECT_EQ(climbs(), (std::vector<std::string>{
                          "app/entry/other.cpp:1: includes editor/e.h of editor, a later layer than app"}));
}

TEST_F(LayerTree, ALibrarysOwnFolderOrderIsHeldAsItsLayersAre) {
  write("editor/CMakeLists.txt", "# its folders\nset(folder_order core services core/host\n  shell)\nadd_library(x)\n");
  const auto order = tovik::layers::LayerOrder::fromRootBuildFile(root_);
  ASSERT_TRUE(order.has_value());
  EXPECT_EQ(order->folders(),
            (std::vector<std::string>{"base", "render", "platform", "app", "platform/client", "editor/core",
                                      "editor/services", "editor/core/host", "editor/shell", "editor"}));
  write("editor/core/a.h", "#include \"editor/services/s.h\"\n#include \"render/r.h\"\n");
  write("editor/services/s.h", "#include \"editor/core/a.h\"\n");
  write("editor/services/s.cpp", "#include \"../core/host/h.h\"\n");
  // A nested folder sits where the list puts it, above the rest of its parent.
  write("editor/core/host/h.h", "#include \"editor/services/s.h\"\n#include \"editor/shell/x.h\"\n");
  write("editor/shell/x.h", "#include \"editor/core/host/h.h\"\n");
  // The library's tests and its unlisted folders sit above its ordered folders.
  write("editor/tests/t_test.cpp", "#include \"editor/shell/x.h\"\n");
  write("editor/e2e/helper.h", "#include \"editor/shell/x.h\"\n");
  write("render/r.h", "");
  EXPECT_EQ(climbs(), (std::vector<std::string>{
                          "editor/core/a.h:1: includes editor/services/s.h of editor/services, a later layer "
                          "than editor/core",
                          "editor/core/host/h.h:2: includes editor/shell/x.h of editor/shell, a later layer "
                          "than editor/core/host",
                          "editor/services/s.cpp:1: includes editor/core/host/h.h of editor/core/host, a later "
                          "layer than editor/services",
                      }));
}

TEST_F(LayerTree, ABuildFileWithoutTheLoopGivesNoOrder) {
  write("CMakeLists.txt", "project(x)\nadd_subdirectory(base)\n");
  EXPECT_FALSE(tovik::layers::LayerOrder::fromRootBuildFile(root_).has_value());
  EXPECT_FALSE(tovik::layers::LayerOrder::fromRootBuildFile(root_ / "missing").has_value());
}

}  // namespace include_climbs_test
