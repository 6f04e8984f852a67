#pragma once

namespace tovik::analysis {

// Where an issue comes from. Kept here, beside the issue model, because the layers that produce
// the other origins sit above this library.
enum class IssueOrigin { analyzer, runtime, screen, advisory, model };

}  // namespace tovik::analysis
