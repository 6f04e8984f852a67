#pragma once

#include <chrono>

namespace tovik::git {

using GitTime = std::chrono::sys_seconds;

}  // namespace tovik::git
