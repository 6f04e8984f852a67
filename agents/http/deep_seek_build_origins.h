#pragma once

#include "agents/http/deep_seek_config_store.h"

namespace tovik::agents {

// The AI proxy's and the DeepSeek API's origins as this build was made with; an origin the
// settings cannot give is empty, which leaves that mode unconfigured.
DeepSeekOrigins deepSeekOriginsOfThisBuild();

// The store callers use: the user's home folder, the process environment and this build's origins.
DeepSeekConfigStore deepSeekConfigStoreForThisProcess(DeepSeekConfigStore::Notes notes = {});

}  // namespace tovik::agents
