#pragma once

// The project-level audit of a sweep on a worker: it parses every document again, which on a
// large project holds the loop for a good part of a second.

#include <memory>
#include <string>
#include <vector>

#include "agent_tools/mcp/project_content.h"
#include "analysis/actions/advisory_record.h"
#include "analysis/actions/project_auditor.h"
#include "base/async/future.h"

namespace tovik::editor {

// `given` holds what the loop knows (the builders' names, the project's kind); the worker adds the
// documents, the record fixtures and the records schema read below `root`, and audits.
base::Future<std::vector<analysis::AdvisoryRecord>> auditProjectOffLoop(
    std::shared_ptr<const agent_tools::ProjectDocuments> documents, std::string root,
    analysis::ProjectAuditInput given);

}  // namespace tovik::editor
