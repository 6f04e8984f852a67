/*
 * Turns one parsed page into a render plan by running the passes in a fixed order over one shared
 * compile state. The compileToPlan overloads set the members and scopes that last for a single
 * call, then compileInner runs the steps. It replaces the state at its start, while the ambient,
 * the builder register and the record schema stay for the next page. Because the passes share
 * these members, two compiles on one compiler must not overlap.
 */
#include "web/compile/web_compiler.h"

#include "language/functions/builtin_functions.h"
#include "language/records/tovik_record_schema.h"
#include "web/builders/web_assets.h"
#include "web/compile/passes/analyze_origins.h"
#include "web/compile/passes/assemble_plan.h"
#include "web/compile/passes/build_style_classes.h"
#include "web/compile/passes/compile_page_tree.h"
#include "web/compile/passes/emit_html.h"
#include "web/compile/passes/emit_rule_css.h"
#include "web/compile/passes/hoist_styles.h"
#include "web/compile/passes/install_ambient_resolver.h"
#include "web/compile/passes/load_record_schema.h"
#include "web/compile/passes/mount_tree.h"
#include "web/compile/passes/normalize_borders.h"
#include "web/compile/passes/place_nodes.h"
#include "web/compile/passes/refine_semantics.h"
#include "web/compile/passes/resolve_and_settle.h"
#include "web/compile/passes/run_generators.h"
#include "web/compile/passes/write_client_script.h"
#include "web/compile/style_text.h"
#include "web/compile/web_fade_function.h"
#include "web/reactive/origin_model.h"
#include "web/shell/page_shell.h"

namespace tovik::web {

WebCompiler::WebCompiler(WebCompilerSettings settings)
    : register_(WebRegister::defaults()),
      ambient_(std::move(settings.ambient)),
      assetHead_(std::move(settings.assetHead)),
      assetText_(std::move(settings.assetText)),
      stampSources_(settings.stampSources),
      loadData_(std::move(settings.loadData)) {
  language::registerBuiltinExpressionFunctions();
}

WebCompiler::~WebCompiler() = default;
WebCompiler::WebCompiler(WebCompiler&&) noexcept = default;

void WebCompiler::warn(const std::string& code, const std::string& message) { state_.warn(code, message); }

void WebCompiler::mountTree(language::TovikElement& element) { passes::mountTree(element, ambient_); }

void WebCompiler::normalizeBorders(WebNode& node) { passes::normalizeBorders(node); }

std::string WebCompiler::canonStyle(const StyleMap& styles) { return web::canonStyle(styles); }

base::Future<RenderPlan> WebCompiler::compilePlanRootAsync(language::TovikRootElementPtr root) {
  // Picks the overload that runs the data generators. The root is taken by value, so the coroutine
  // holds it for the whole compile.
  co_return compileToPlan(*root);
}

RenderPlan WebCompiler::compileToPlan(language::TovikRootElement& root, PageData data) {
  runGenerators_ = true;
  // The guard clears the flag on a throw as well; otherwise a later call that brings its own
  // filters would run the generators too.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{runGenerators_};
  return compileToPlan(root, {}, std::move(data));
}

RenderPlan WebCompiler::compileToPlan(language::TovikRootElement& root, std::vector<ClientFilter> filters,
                                      PageData data) {
  clientFilters_ = std::move(filters);
  // The generators and the script writer reach the filters through the member, so it is emptied
  // when the call ends, also by a throw.
  struct Forget {
    std::vector<ClientFilter>& filters;
    ~Forget() { filters.clear(); }
  } forget{clientFilters_};
  RenderPlan plan;
  WebAssetsScope assets(assetText_, assetHead_);
  withWebFunctions([&] { plan = compileInner(root, std::move(data)); });
  return plan;
}

RenderPlan WebCompiler::compileInner(language::TovikRootElement& root, PageData data) {
  state_ = WebCompileState();
  // Copied in after the reset, which would otherwise drop the ambient's warnings from the page's
  // list.
  state_.warnings = ambient_.warnings;
  passes::installAmbientResolver(ambient_);
  passes::mountTree(root, ambient_);
  passes::loadRecordSchema(loadData_, recordSchema_);
  // Needs the mounted tree, and comes before the page tree is compiled so that the elements
  // compile with the published data.
  if (runGenerators_) passes::runGenerators(loadData_, root, clientFilters_, data);

  WebNodePtr pageRoot = passes::compilePageTree(*this, root);
  passes::analyzeOrigins(state_, root, *pageRoot, ambient_);
  passes::resolveAndSettle(state_, *pageRoot, [this](language::TovikElement& itemTemplate, const VariablePtr& index) {
    return compileSymbolicItem(itemTemplate, index);
  });
  passes::normalizeBorders(*pageRoot);
  passes::hoistStylesToVariables(state_, *pageRoot);
  passes::placeNodes(state_, *pageRoot);

  // The shared sheet starts with the base styles and the page sheet starts empty; the passes below
  // add to the page sheet until it is moved into the plan.
  passes::PageSheets sheets{PageShell::baseStyleSheet(ambient_), {}};
  PageShell::fillRoot(*pageRoot, ambient_, sheets.shared, sheets.page);
  passes::refineSemantics(*this, state_, *pageRoot);
  passes::buildStyleClasses(state_, *pageRoot, sheets.page);
  RenderPlan plan;
  plan.html = passes::emitHtml(state_, *pageRoot, sheets.page);
  passes::emitRuleCss(*this, state_, sheets.page);
  // Markup and rule styles are written while the seeded values still hold, so this must stay
  // between them and the script.
  state_.sizeSeeds.restore();
  plan.script = passes::writePageScript(state_, *pageRoot,
                                        {ambient_, clientFilters_, recordSchema_, stampSources_});
  passes::assemblePlan(state_, ambient_, *pageRoot, std::move(sheets), plan);
  plan.data = std::move(data);
  // Only the origin model is dropped. The rest of the state stays until the next compile, so
  // warnings() and switchers() can still be read afterwards.
  state_.origins.reset();
  return plan;
}

}  // namespace tovik::web
