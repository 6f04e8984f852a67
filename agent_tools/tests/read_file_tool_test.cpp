// Reading a document by a name the editor's tree ends with: the one match is read, several are
// named for the agent to choose, none is not found.

#include <gtest/gtest.h>
#include <unistd.h>

#include "agent_tools/mcp/project_files.h"
#include "agent_tools/mcp/tovik_content_provider.h"
#include "agent_tools/tools/file_tools.h"
#include "agent_tools/tests/tool_test_support.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "project/pictures/png_codec.h"

namespace tovik::agent_tools {
namespace read_file_tool_test {

class TreeProvider final : public TovikContentProvider {
 public:
  explicit TreeProvider(std::vector<std::string> files) : files_(std::move(files)) {}
  std::optional<std::string> workspaceRoot() const override { return std::nullopt; }
  std::vector<std::string> projectFiles() const override { return files_; }
  std::optional<std::string> getFileContent(const std::string&) const override { return std::nullopt; }
  base::Future<bool> writeFileContent(const std::string&, const std::string&) override {
    return base::makeReadyFuture(false);
  }
  std::vector<std::string> openFiles() const override { return {}; }
  std::optional<std::pair<std::string, std::string>> activeFile() const override { return std::nullopt; }

 private:
  std::vector<std::string> files_;
};

TEST(ReadFileTool, OneMatchIsReadSeveralAreNamedSortedNoneIsNotFound) {
  base::EventLoop loop;
  base::TempDir dir;
  const std::string root = canonicalPath(dir.path());
  // "a-b" sorts before "a/" by code units; the tree gives "a" first.
  const std::vector<std::string> relative{"tovik/a/home.tovik", "tovik/a-b/home.tovik", "tovik/main.tovik",
                                          "tovik/a/card.tovik"};
  std::vector<std::string> tree;
  for (const std::string& file : relative) {
    base::makeDirectories(base::parentPath(root + "/" + file));
    base::writeFileAtomically(root + "/" + file, file);
    tree.push_back(root + "/" + file);
  }
  ReadFileTool tool(root);
  tool.setContentProvider(std::make_shared<TreeProvider>(tree));
  const struct {
    const char* path;
    std::string text;
    bool isError;
  } cases[] = {
      {"main", "```tovik\ntovik/main.tovik\n```", false},
      {"a/card.tovik", "```tovik\ntovik/a/card.tovik\n```", false},
      // The literal path wins over the names in the tree.
      {"tovik/a/home.tovik", "```tovik\ntovik/a/home.tovik\n```", false},
      {"home",
       "**Error:** home matches several files, name one of them: tovik/a-b/home.tovik, tovik/a/home.tovik",
       true},
      {"a/home", "```tovik\ntovik/a/home.tovik\n```", false},
      {"missing.tovik", "**Error:** File not found: missing.tovik", true},
  };
  for (const auto& example : cases) {
    const base::Json result = testing::callTool(tool, {{"path", example.path}});
    EXPECT_EQ(testing::firstText(result), example.text) << example.path;
    EXPECT_EQ(testing::isError(result), example.isError) << example.path;
  }
}

// A file of `size` bytes that takes no room on the disk, beginning with `head`.
void writeSparse(const std::string& path, const std::string& head, off_t size) {
  base::writeFileAtomically(path, head);
  ASSERT_EQ(::truncate(path.c_str(), size), 0) << path;
}

// Binaries far larger than any read takes in whole: described from their size and header, and
// read off the loop, which keeps running while the disk is read.
TEST(ReadFileTool, LargeBinariesAreDescribedWithoutBeingReadWhole) {
  base::EventLoop loop;
  base::TempDir dir;
  const std::string root = canonicalPath(dir.path());
  project::RgbaImage picture;
  picture.width = 3;
  picture.height = 2;
  picture.pixels.assign(3 * 2 * 4, 255);
  const std::vector<std::uint8_t> png = project::encodePng(picture, project::PngChannels::rgba);
  base::makeDirectories(root + "/data");
  const off_t gibibyte = off_t(1) << 30;
  writeSparse(root + "/data/huge.png", std::string(png.begin(), png.end()), gibibyte);
  writeSparse(root + "/blob.bin", "\xff\xfe not text", 200 << 20);
  writeSparse(root + "/zeros.dat", std::string(1, '\0'), gibibyte);
  ReadFileTool tool(root);
  const struct {
    const char* path;
    std::string type;
    std::string size;
    std::string weight;
  } cases[] = {
      {"data/huge.png", "image/png", "3x2", "1073741824"},
      {"blob.bin", "application/octet-stream", "—", "209715200"},
      {"zeros.dat", "application/octet-stream", "—", "1073741824"},
  };
  for (const auto& example : cases) {
    base::Future<base::Json> answer = tool.call({{"path", example.path}});
    bool loopRan = false;
    loop.post([&loopRan] { loopRan = true; });
    EXPECT_FALSE(answer.isReady()) << example.path << ": read on the loop";
    const std::string text = testing::firstText(base::waitFor(answer));
    EXPECT_TRUE(loopRan) << example.path;
    EXPECT_NE(text.find("- type: `" + example.type + "`\n- size: " + example.size + "\n- weight: " +
                        example.weight + " bytes"),
              std::string::npos)
        << example.path << ": " << text;
  }
}

}  // namespace read_file_tool_test
}  // namespace tovik::agent_tools
