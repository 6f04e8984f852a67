#pragma once

#include "quillon/foundation/alignment.h"
#include "quillon/painting/box_decoration.h"

namespace tovik::render {

// Four absolute sides, or four sides whose start and end follow the reading direction.
struct TovikBoxBorder {
  enum class Form { absolute, directional };
  Form form = Form::absolute;
  quillon::BorderSide top = quillon::BorderSide::none();
  quillon::BorderSide right = quillon::BorderSide::none();  // end in the directional form
  quillon::BorderSide bottom = quillon::BorderSide::none();
  quillon::BorderSide left = quillon::BorderSide::none();  // start in the directional form

  quillon::Border resolve(quillon::TextDirection direction) const {
    if (form == Form::directional && direction == quillon::TextDirection::rtl)
      return {top, left, bottom, right};
    return {top, right, bottom, left};
  }
  bool operator==(const TovikBoxBorder&) const = default;
};

}  // namespace tovik::render
