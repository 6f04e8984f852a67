#pragma once

// Copies a file into the project's data folder: pictures to data/images, the rest to
// data/files, unless another folder below data is named. A file already there byte for byte is
// recognised; a different one keeps its name and the new one lands beside it, numbered.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "agent_tools/mcp/workspace_tool.h"

namespace tovik::agent_tools {

struct AssetRefused {
  std::string message;
};

struct AssetLanded {
  std::string root;
  // Relative to the root, with "/": data/images/logo.png.
  std::string path;
  std::vector<std::uint8_t> bytes;
  std::string note;
};

using AssetLanding = std::variant<AssetRefused, AssetLanded>;

class AddAssetTool final : public WorkspaceTool {
 public:
  using WorkspaceTool::WorkspaceTool;
  [[nodiscard]] std::string name() const override { return "tovik_add_asset"; }
  [[nodiscard]] base::Json definition() const override;
  base::Future<base::Json> call(const base::Json& args) override;
  // The copying itself; the image generation session calls it directly.
  base::Future<AssetLanding> land(const base::Json& args);
  // Besides the project, sources may come from this folder (the chat's attachments).
  void setStagingFolder(std::string folder) { stagingFolder_ = std::move(folder); }

 private:
  std::string stagingFolder_;
};

// The file name as it may land: no path part, no control or quoting characters, blanks as "-",
// no leading dots ("file" when nothing is left), the extension lower-cased.
std::string sanitiseAssetName(const std::string& name);

}  // namespace tovik::agent_tools
