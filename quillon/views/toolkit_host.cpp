#include "quillon/views/toolkit_host.h"

namespace quillon {

ToolkitHost& toolkitHost() { return base::hostInScope<ToolkitHost>(); }

}  // namespace quillon
