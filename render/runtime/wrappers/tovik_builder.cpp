/*
 * Turns a root element into a view in two steps. The state builds the element's view when it is
 * created or given another root, and keeps the result in built_. Each build then only wraps that
 * kept view in the ambient theme, so a new motion setting or ambient scope does not construct the
 * element's view again.
 */
#include "render/runtime/wrappers/tovik_builder.h"

#include "quillon/views/media_query.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/build/tovik_element_cache.h"
#include "render/pipeline/canvas/tovik_motion.h"
#include "render/runtime/ambient/tovik_ambient_theme.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::render {
namespace {

// Null entries, macro definitions and imports are passed over, so a root holding an import, a
// macro and then two elements yields the first of those two; the second is not shown.
language::TovikElementPtr firstBuildableChild(const language::TovikRootElement& root) {
  for (const language::TovikElementPtr& child : root.children) {
    if (!child) continue;
    const language::TovikElementKind kind = child->kind();
    if (kind == language::TovikElementKind::macros || kind == language::TovikElementKind::import) continue;
    return child;
  }
  return nullptr;
}

quillon::ViewRef nothingToBuildView() {
  return quillon::makeView<quillon::ColoredBox>(quillon::Color(0xFFB00020),
                                                quillon::makeView<quillon::Text>(kTovikNothingToBuild));
}

class TovikBuilderState : public quillon::StateOf<TovikBuilder> {
 public:
  void initState() override { buildRoot(); }

  void didUpdateView(const quillon::View& oldView) override {
    // Roots are compared by pointer: a root changed in place does not count as new, and the kept
    // view stays.
    if (static_cast<const TovikBuilder&>(oldView).root != view().root) buildRoot();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    // Depends on the platform's motion setting, so the document follows it.
    TovikMotion::readFrom(context);
    std::shared_ptr<TovikAmbientScope> ambient = view().ambientScope;
    // A scope given to the view wins; the root's scope key is looked up only without one, and
    // ambient stays null when no scope is registered under that key.
    if (!ambient && view().root) {
      if (TovikRuntimeScopePtr scope = tovikScopeOf(TovikElementCache::scopeKeyOf(*view().root))) {
        ambient = scope->ambientScope;
      }
    }
    return quillon::makeView<TovikAmbientTheme>(built_ ? built_ : nothingToBuildView(), std::move(ambient));
  }

 private:
  void buildRoot() {
    // Cleared first, so that a null root or one without a buildable child does not keep showing
    // the previous document; build puts the fallback view in its place.
    built_ = nullptr;
    if (!view().root) return;
    if (language::TovikElementPtr child = firstBuildableChild(*view().root)) {
      built_ = buildWidgetFromTovikElement(child, view().tovikRegister);
    }
  }

  quillon::ViewRef built_;
};

}  // namespace

std::unique_ptr<quillon::State> TovikBuilder::createState() const { return std::make_unique<TovikBuilderState>(); }

}  // namespace tovik::render
