#pragma once

// The project's documents as text: listing, reading (pictures and other binaries described,
// not printed), re-indenting and unpacking.

#include <memory>
#include <string>

#include "agent_tools/mcp/workspace_tool.h"
#include "agent_tools/tools/project_listing.h"
#include "base/loop/blocking_workers.h"

namespace tovik::agent_tools {

class ListFilesTool final : public WorkspaceTool {
 public:
  using WorkspaceTool::WorkspaceTool;
  [[nodiscard]] std::string name() const override { return "tovik_list_files"; }
  [[nodiscard]] base::Json definition() const override;
  base::Future<base::Json> call(const base::Json& args) override;
  // What a listing of the project reads, as of now.
  [[nodiscard]] ProjectListingSource source() const;

 private:
  std::shared_ptr<base::BlockingWorkers> workers_ = std::make_shared<base::BlockingWorkers>();
};

class ReadFileTool final : public WorkspaceTool {
 public:
  using WorkspaceTool::WorkspaceTool;
  [[nodiscard]] std::string name() const override { return "tovik_read_file"; }
  [[nodiscard]] base::Json definition() const override;
  base::Future<base::Json> call(const base::Json& args) override;

 private:
  // The disk is read here, off the loop; calls still running keep it.
  std::shared_ptr<base::BlockingWorkers> workers_ = std::make_shared<base::BlockingWorkers>();
};

class FormatTool final : public AgentTool {
 public:
  [[nodiscard]] std::string name() const override { return "tovik_format"; }
  [[nodiscard]] base::Json definition() const override;
  base::Future<base::Json> call(const base::Json& args) override;
};

class DecompressTool final : public AgentTool {
 public:
  [[nodiscard]] std::string name() const override { return "tovik_decompress"; }
  [[nodiscard]] base::Json definition() const override;
  base::Future<base::Json> call(const base::Json& args) override;
};

// Pictures, fonts, PDFs and other files whose bytes a text answer would garble.
bool isBinaryProjectFile(const std::string& path);

}  // namespace tovik::agent_tools
