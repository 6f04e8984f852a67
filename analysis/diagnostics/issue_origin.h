#pragma once

#include <cstdint>

namespace tovik::analysis {

// Where an issue comes from. Kept here, beside the issue model, because the layers that produce
// the other origins sit above this library. One byte: every issue holds one.
enum class IssueOrigin : std::uint8_t { analyzer, runtime, screen, advisory, model };

}  // namespace tovik::analysis
