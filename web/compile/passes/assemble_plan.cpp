/*
 * Fills in the last parts of a render plan. A small shell state is drawn from the compile state,
 * then the script, the two sheets and the page facts are completed in an order that matters: the
 * script is finished before the page sheet, which is derived from it.
 */
#include "web/compile/passes/assemble_plan.h"

#include <utility>

#include "web/ambient/page_css_blocks.h"
#include "web/shell/page_shell.h"

namespace tovik::web::passes {

namespace {

PageShellState shellStateOf(const WebCompileState& state) {
  PageShellState shell;
  shell.usesAnchors = state.usesAnchors;
  shell.usesRoundDots = state.usesAspectFix;
  // A copy toast shows an icon; its font must come with the page even when nothing else uses one.
  for (const ClipboardOnPage& clipboard : state.clientRecords.clipboards)
    shell.clipboards.push_back({clipboard.message, clipboard.icon});
  shell.scrollDisabled = state.pageScrollOff;
  // The shell gets the fixed word "physics" as its lock expression, not the expression held in the
  // state.
  if (state.scrollPhysics) shell.scrollLockExpr = "physics";
  return shell;
}

}  // namespace

void assemblePlan(const WebCompileState& state, const TovikWebAmbient& ambient, const WebNode& pageRoot,
                  PageSheets sheets, RenderPlan& plan) {
  const PageShellState shell = shellStateOf(state);
  plan.script = PageShell::withHelperScripts(std::move(plan.script), pageRoot, shell);
  sheets.shared += PageShell::iconAndLockCss(pageRoot, ambient, shell);
  plan.sharedCss = std::move(sheets.shared);
  // Reads the markup and the finished script, so both must be final here. The page sheet is read
  // twice and therefore not moved; the blocks found go before it.
  plan.pageCss = pageCssBlocks(plan.html, plan.script, sheets.page) + sheets.page;
  plan.css = plan.sharedCss + plan.pageCss;
  plan.preloadFonts = PageShell::preloadFonts(pageRoot, ambient);
  plan.iconNames = PageShell::iconNamesIn(pageRoot);
  plan.localeRuntime = ambient.localeRuntime;
  plan.warnings = state.warnings;
  plan.description = state.pageDescription;
  plan.title = state.pageTitle;
  plan.lang = ambient.currentLocale ? ambient.currentLocale : ambient.defaultLocale;
  plan.jsonLd = state.jsonLd;
}

}  // namespace tovik::web::passes
