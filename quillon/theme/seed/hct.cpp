/*
 * Measures colours by CAM16 hue and chroma plus L* tone. from() solves first and then measures the
 * result, so the getters report the colour reached, not the one requested.
 */
#include "quillon/theme/seed/hct.h"

#include "quillon/theme/seed/cam16.h"
#include "quillon/theme/seed/hct_solver.h"

namespace quillon::seed {

Hct Hct::fromArgb(std::uint32_t argb) {
  Cam16 cam = Cam16::fromArgb(argb);
  Hct result;
  result.hue_ = cam.hue;
  result.chroma_ = cam.chroma;
  result.tone_ = lstarFromArgb(argb);
  result.argb_ = argb;
  return result;
}

Hct Hct::from(double hue, double chroma, double tone) { return fromArgb(solveHctToArgb(hue, chroma, tone)); }

}  // namespace quillon::seed
