#include "render/pipeline/build/tovik_sliver_nesting.h"

#include "language/elements/tovik_element.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/builders/tovik_builder_mixins.h"
#include "render/pipeline/builders/tovik_element_builder.h"
#include "render/register/tovik_proxy_builder.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/sliver_box_adapter.h"

namespace tovik::render {
namespace {

enum class SliverNestingChild { box, sliver, either };

SliverNestingChild sliverNestingChildOf(const TovikElementBuilder& builder) {
  // Tested before the general sliver marker: a wrapper carrying both would otherwise count as
  // wanting a box, and its sliver child would be reported.
  if (tovikBuilderHas<TovikSliverChildMixin>(&builder)) return SliverNestingChild::sliver;
  // The other one-child slivers adapt a box.
  if (tovikBuilderHas<TovikSliverMixin>(&builder)) return SliverNestingChild::box;
  // These impose no kind of their own, so either child passes; a builder with no marker at all
  // falls through to box.
  const bool passesOn = tovikBuilderHas<TovikNonVisualMixin>(&builder) || tovikBuilderHas<TovikViewportMixin>(&builder) ||
                        dynamic_cast<const TovikProxyBuilder*>(&builder) || builder.elementName() == "Switcher";
  return passesOn ? SliverNestingChild::either : SliverNestingChild::box;
}

std::string sliverNestingName(const language::TovikElement& element) {
  return element.name ? *element.name : std::string("element");
}

}  // namespace

std::optional<std::string> tovikSliverNestingProblem(const TovikElementBuilder& builder, language::TovikElement& child,
                                                     TovikRegister& tovikRegister) {
  const SliverNestingChild wanted = sliverNestingChildOf(builder);
  if (wanted == SliverNestingChild::either) return std::nullopt;
  // Uses the caller's register, since leaving it out would test the child against the default one.
  const bool sliver = tovikElementIsSliver(child, &tovikRegister);
  const std::string name = sliverNestingName(child);
  const std::string parent = builder.elementName();
  if (wanted == SliverNestingChild::box && sliver)
    return "'" + name + "' is a sliver and cannot sit in '" + parent +
           "', which lays out a box; put it inside a CustomScrollView or use a sliver wrapper.";
  if (wanted == SliverNestingChild::sliver && !sliver)
    return "'" + name + "' is a box and cannot sit in '" + parent +
           "', which holds a sliver; wrap it in SliverToBoxAdapter.";
  return std::nullopt;
}

quillon::ViewRef tovikMisnestedChildView(const TovikElementBuilder& builder, language::TovikElement& child,
                                         const std::string& problem) {
  TovikErrorInfo info;
  info.elementName = sliverNestingName(child);
  info.message = problem;
  info.sourceFile = child.file();
  info.sourceOffset = child.start;
  if (tovikRenderHost().build.onError) tovikRenderHost().build.onError(info);
  quillon::ViewRef view =
      tovikRenderHost().build.errorViewBuilder ? tovikRenderHost().build.errorViewBuilder(info) : nullptr;
  // Covers both a missing error view hook and one that returns null.
  if (!view) view = tovikEmptyBox();
  // The error view and the empty box are boxes, so a parent that needs a sliver gets them through
  // the adapter.
  if (tovikBuilderHas<TovikSliverChildMixin>(&builder)) return quillon::makeView<SliverBoxAdapter>(std::move(view));
  return view;
}

}  // namespace tovik::render
