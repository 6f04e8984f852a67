#pragma once

// Whether the platform asks for animations to be disabled, for the builders that animate. The
// root rendering view refreshes it from the media data on every build.

namespace quillon {
class Element;
using BuildContext = Element;
}

namespace tovik::render {

class TovikMotion {
 public:
  // The platform's disable-animations setting; false when there is no media data.
  static void readFrom(quillon::BuildContext& context);
  static bool disabled();
  static void setDisabled(bool disabled);
};

}  // namespace tovik::render
