#pragma once

#include <vector>

#include "web/client/client_script_input.h"
#include "web/compile/render_plan.h"
#include "web/compile/web_compiler.h"

namespace tovik::web::passes {

// Runs the page's data generators once over the mounted tree; the browser-side filters they
// leave are appended, and the page data they publish is merged into the page's.
void runGenerators(const AssetReader& loadData, language::TovikElement& root,
                   std::vector<ClientFilter>& filters, PageData& data);

}  // namespace tovik::web::passes
