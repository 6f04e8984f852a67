#include "render/pipeline/canvas/tovik_motion.h"

#include "quillon/views/media_query.h"

namespace tovik::render {

void TovikMotion::readFrom(quillon::BuildContext& context) {
  const quillon::MediaQueryData* media = quillon::MediaQuery::maybeOf(context);
  disabled_ = media && media->disableAnimations;
}

}  // namespace tovik::render
