#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"

namespace tovik::render {

enum class TovikRemoteFetch { allowed, never };

// The bytes of a project file, read through the data loader of the runtime scope named by the key, else the
// host's data loader; none when that loader cannot read bytes or the file is missing or empty. With remote
// fetching allowed, a file the content runtime's loader lacks locally is fetched from the remote content.
base::Future<std::optional<std::vector<std::uint8_t>>> tovikReadProjectBytes(std::optional<std::string> scopeKey,
                                                                             std::string path,
                                                                             TovikRemoteFetch remote);

}  // namespace tovik::render
