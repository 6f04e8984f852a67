#pragma once

#include <chrono>
#include <cstddef>

namespace tovik_git {

// The reference list a host sends before any fetch, push or listing comes from outside: past
// this size, or still arriving after this long, the request stops with a network error that
// says so, so that a host cannot fill the engine's memory or hold a request for good.
inline constexpr std::size_t kMaxReferenceListBytes = std::size_t{32} << 20;
inline constexpr std::chrono::seconds kReferenceListTimeLimit{120};

// Makes "http://" and "https://" remotes go through libgit2's own http transport with the
// reference list so bounded.
void registerBoundedHttpTransport();

}  // namespace tovik_git
