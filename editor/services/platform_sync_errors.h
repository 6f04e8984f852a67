#pragma once

#include "platform/client/account_model/platform_sync_state.h"

namespace tovik::platform {
class PlatformApiException;
}

namespace tovik::editor {

// The error state a refused sync, restore or download shows.
platform::PlatformSyncState syncErrorStateOf(const platform::PlatformApiException& error);

}  // namespace tovik::editor
