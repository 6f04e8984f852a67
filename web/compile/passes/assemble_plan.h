#pragma once

#include <string>

#include "web/ambient.h"
#include "web/compile/render_plan.h"
#include "web/compile/web_compile_state.h"

namespace tovik::web::passes {

// The style sheets written so far, shared and the page's own.
struct PageSheets {
  std::string shared;
  std::string page;
};

// Completes the plan whose markup and script are written: the page shell's helper scripts and
// icon and scroll-lock rules, the two sheets, fonts, icons, the locale script, the warnings and
// the page's title, description, language and JSON-LD.
void assemblePlan(const WebCompileState& state, const TovikWebAmbient& ambient, const WebNode& pageRoot,
                  PageSheets sheets, RenderPlan& plan);

}  // namespace tovik::web::passes
