/*
 * Chooses when a view that depends on lengths gets built, so that its scope holds what those
 * lengths resolve against. The need from tovikLengthScopeNeed selects a direct call, a layout
 * builder or a plain builder, and each path hands a scope to the caller's build function. A
 * separate function reports values that failed to read as lengths.
 */
#include "render/values/lengths/tovik_with_lengths.h"

#include "quillon/views/layout_builder.h"
#include "quillon/views/media_query.h"
#include "quillon/views/stateless_view.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

namespace {
std::optional<quillon::Size> windowSizeOf(quillon::BuildContext& context) {
  if (const quillon::MediaQueryData* data = quillon::MediaQuery::maybeOf(context)) return data->size;
  return std::nullopt;
}
}  // namespace

quillon::ViewRef tovikWithLengths(const std::vector<std::optional<TovikLength>>& lengths,
                                  TovikLengthBuild build) {
  TovikLengthScopeNeed need = tovikLengthScopeNeed(lengths.data(), lengths.size());
  // Pixels resolve without any scope, so the empty one is enough and no wrapper view is added.
  if (need == TovikLengthScopeNeed::none) return build(TovikLengthScope{});
  if (need == TovikLengthScopeNeed::constraints) {
    // The need names only the constraints when both are wanted. With "50%" and "10vw" together
    // this flag is what gets the window size into the scope.
    bool window = false;
    for (const auto& length : lengths) window = window || (length && length->needsWindow());
    // The callback runs after this function has returned, so it owns build by move; whatever build
    // refers to must live as long as the view.
    return quillon::makeView<quillon::LayoutBuilder>(
        [build = std::move(build), window](quillon::BuildContext& context,
                                           const quillon::BoxConstraints& constraints) {
          TovikLengthScope scope;
          scope.constraints = constraints;
          if (window) scope.windowSize = windowSizeOf(context);
          return build(scope);
        });
  }
  return quillon::makeView<quillon::Builder>([build = std::move(build)](quillon::BuildContext& context) {
    TovikLengthScope scope;
    scope.windowSize = windowSizeOf(context);
    return build(scope);
  });
}

void tovikReportLengths(const TovikParams& params,
                        const std::vector<std::pair<language::TovikParamKey, std::optional<TovikLength>>>& lengths) {
  if (!tovikRenderHost().build.onParamCoerced) return;
  for (const auto& [key, length] : lengths) {
    if (length) continue;
    // An empty length may mean absent or unreadable. The raw value tells them apart, and only the
    // unreadable one is reported.
    language::TovikValue got = params.get<language::TovikValue>(key);
    if (got.isNone()) continue;
    params.reportCoercion(key, got, "TovikLength");
  }
}

}  // namespace tovik::render
