/*
 * Works out how much of an input to show and how large to draw it, by comparing the two aspect
 * ratios. Only sizes are returned; placing them is left to the caller.
 */
#include "quillon/painting/box_fit.h"

#include <algorithm>

namespace quillon {

FittedSizes applyBoxFit(BoxFit fit, Size input, Size output) {
  // An empty side gives two zero sizes, which also keeps the ratios below from dividing by zero.
  if (input.height <= 0 || input.width <= 0 || output.height <= 0 || output.width <= 0) return {};
  Size source, destination;
  switch (fit) {
    case BoxFit::fill:
      source = input;
      destination = output;
      break;
    case BoxFit::contain:
      source = input;
      // An input of 200 by 100 in an output of 100 by 100 is the wider one, so the width binds and
      // it is drawn at 100 by 50.
      destination = output.width / output.height > input.width / input.height
                        ? Size(source.width * output.height / source.height, output.height)
                        : Size(output.width, source.height * output.width / source.width);
      break;
    case BoxFit::cover:
      // The same sizes here crop the source to 100 by 100 and fill the output.
      source = output.width / output.height > input.width / input.height
                   ? Size(input.width, input.width * output.height / output.width)
                   : Size(input.height * output.width / output.height, input.height);
      destination = output;
      break;
    case BoxFit::fitWidth:
      if (output.width / output.height > input.width / input.height) {
        source = Size(input.width, input.width * output.height / output.width);
        destination = output;
      } else {
        source = input;
        destination = Size(output.width, source.height * output.width / source.width);
      }
      break;
    case BoxFit::fitHeight:
      if (output.width / output.height > input.width / input.height) {
        source = input;
        destination = Size(source.width * output.height / source.height, output.height);
      } else {
        source = Size(input.height * output.width / output.height, input.height);
        destination = output;
      }
      break;
    case BoxFit::none:
      source = Size(std::min(input.width, output.width), std::min(input.height, output.height));
      destination = source;
      break;
    case BoxFit::scaleDown:
      source = input;
      destination = input;
      {
        // An input of 200 by 100 in 100 by 40 is first cut to 80 by 40; that width fits, so the
        // second test leaves it alone.
        const double ratio = input.width / input.height;
        if (destination.height > output.height) destination = Size(output.height * ratio, output.height);
        if (destination.width > output.width) destination = Size(output.width, output.width / ratio);
      }
      break;
  }
  return {source, destination};
}

}  // namespace quillon
