/*
 * Keeps the disable-animations setting in the render host's ambient state, so that builders can
 * ask for it without a build context; a stored value stands until the next readFrom or
 * setDisabled.
 */
#include "render/pipeline/canvas/tovik_motion.h"

#include "quillon/views/media_query.h"
#include "render/host/tovik_render_host.h"

namespace tovik::render {

void TovikMotion::readFrom(quillon::BuildContext& context) {
  const quillon::MediaQueryData* media = quillon::MediaQuery::maybeOf(context);
  setDisabled(media && media->disableAnimations);
}

bool TovikMotion::disabled() { return tovikRenderHost().ambient.animationsDisabled; }

void TovikMotion::setDisabled(bool disabled) { tovikRenderHost().ambient.animationsDisabled = disabled; }

}  // namespace tovik::render
