#pragma once

// What the person is told when a picture generation is refused, by the refusal's kind, in the
// studio's language.

#include <string>

#include "platform/client/image_gen/image_gen_errors.h"

namespace tovik::platform {

[[nodiscard]] std::string imageGenUserMessage(ImageGenErrorKind kind, int statusCode);

}  // namespace tovik::platform
