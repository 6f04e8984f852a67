/*
 * Builds the view tree shown for a parsed document. The renderable views of the root decide the
 * content: a placeholder, a single view or the examples view. That content is then wrapped in the
 * inner application, except for a lone app shell, which gets only the design scale and the motion
 * setting.
 */
#include "preview_engine/client/preview_document_content.h"

#include <vector>

#include "preview_engine/client/preview_examples_view.h"
#include "preview_engine/client/preview_renderable_views.h"
#include "quillon/theme/theme.h"
#include "quillon/views/stateless_view.h"
#include "render/pipeline/build/tovik_element_cache.h"
#include "render/pipeline/canvas/tovik_motion.h"
#include "render/runtime/ambient/tovik_ambient_theme.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"
#include "render/scaling/design_scale_scope.h"

namespace tovik::preview_engine {
namespace {

// The runtime scope is found through the key the element cache derives from the root. The result
// is null when no scope is registered for it.
std::shared_ptr<render::TovikAmbientScope> contentAmbientScope(const language::TovikRootElement& root) {
  if (render::TovikRuntimeScopePtr scope = render::tovikScopeOf(render::TovikElementCache::scopeKeyOf(root)))
    return scope->ambientScope;
  return nullptr;
}

// The document's views see the platform's motion setting, so they follow it.
quillon::ViewRef contentFollowingMotion(quillon::ViewRef child) {
  // Reading the setting needs a build context, so it waits until the build. The child is captured
  // by value because the builder can run again and must return the same view.
  return quillon::makeView<quillon::Builder>([child](quillon::BuildContext& context) {
    render::TovikMotion::readFrom(context);
    return child;
  });
}

quillon::ViewRef contentInInnerApp(quillon::ViewRef content,
                                   std::shared_ptr<render::TovikAmbientScope> ambient,
                                   std::optional<double> designWidth, quillon::Brightness brightness) {
  // The page is made once, outside the builder below, so a rebuild caused by new media data reuses
  // it.
  quillon::ViewRef page = quillon::makeView<render::DesignScaleScope>(
      designWidth, quillon::makeView<render::TovikAmbientTheme>(contentFollowingMotion(std::move(content)),
                                                                std::move(ambient)));
  return quillon::makeView<quillon::Builder>([page, brightness](quillon::BuildContext& context) {
    // A copy of the surrounding media data in which only the brightness differs, so size and the
    // other values still come from outside.
    quillon::MediaQueryData media = quillon::MediaQuery::of(context);
    media.platformBrightness = brightness;
    // The theme is dark whatever `brightness` says; that value reaches the content only through
    // the media data.
    return quillon::makeView<quillon::Theme>(quillon::ThemeData::dark(),
                                             quillon::makeView<quillon::MediaQuery>(media, page));
  });
}

}  // namespace

quillon::ViewRef previewDocumentContent(const language::TovikRootElementPtr& root,
                                        const std::optional<std::string>& source,
                                        std::optional<double> designWidth, quillon::Brightness brightness) {
  std::vector<PreviewRenderableView> renderables = previewRenderables(root);
  // Applies only to an app shell that stands alone. One among several renderables is shown as a
  // section of the examples view like any other.
  if (renderables.size() == 1 && renderables.front().appShell) {
    return quillon::makeView<render::DesignScaleScope>(
        designWidth, contentFollowingMotion(std::move(renderables.front().view)));
  }
  quillon::ViewRef content;
  if (renderables.empty()) {
    content = previewNothingRenderableView();
  } else if (renderables.size() == 1) {
    content = std::move(renderables.front().view);
  } else {
    quillon::ViewList views;
    for (PreviewRenderableView& renderable : renderables) views.push_back(std::move(renderable.view));
    // The views must keep their document order, since titles are matched to them by position. The
    // source text is used only in this case.
    content = buildExamplesView(extractSections(source, std::move(views)));
  }
  // The root may be null, so it is checked before it is dereferenced, and the ambient scope is
  // then null as well.
  return contentInInnerApp(std::move(content), root ? contentAmbientScope(*root) : nullptr, designWidth,
                           brightness);
}

}  // namespace tovik::preview_engine
