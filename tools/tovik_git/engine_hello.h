#pragma once

#include "tools/tovik_git/engine_error.h"

namespace tovik_git {

inline constexpr int kProtocolVersion = 1;
inline constexpr const char* kEngineName = "tovik_git 0.1.0";

// The first line the engine writes, and the one "--version" prints.
Json engineHello();

}  // namespace tovik_git
