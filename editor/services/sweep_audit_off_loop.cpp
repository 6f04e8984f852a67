/*
 * Runs the project audit as one worker task. The closure owns the root, the input and a share of
 * the document list, fills in the parts that need copying or disk reads, and hands the records
 * back through the future.
 */
#include "editor/services/sweep_audit_off_loop.h"

#include <utility>

#include "agent_tools/mcp/project_files.h"
#include "base/files/file_system.h"
#include "base/loop/run_on_worker.h"

namespace tovik::editor {

base::Future<std::vector<analysis::AdvisoryRecord>> auditProjectOffLoop(
    std::shared_ptr<const agent_tools::ProjectDocuments> documents, std::string root,
    analysis::ProjectAuditInput given) {
  return base::runOnWorker(
      [documents = std::move(documents), root = std::move(root), input = std::move(given)]() mutable {
        // Copied, not moved: the list is const and may have other owners. The pointer must not be
        // null.
        input.documents = *documents;
        input.fixturePaths = agent_tools::projectDataFiles(root, "data/records", ".fixture.json");
        const std::string schema = root + "/data/records/schema.tovik";
        // Without a schema file the field keeps whatever `given` brought.
        if (base::isFile(schema)) input.recordsSchema = base::readTextFile(schema);
        return analysis::ProjectAuditor().audit(input);
      });
}

}  // namespace tovik::editor
