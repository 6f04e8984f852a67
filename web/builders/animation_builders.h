#pragma once

// Animated and transition builders: the element's current look as static CSS plus a CSS
// transition, so the browser animates every later change of a bound style.

#include <optional>
#include <string>

#include "web/web_builder.h"

namespace tovik::web {

// Binds one CSS property of the node to the parameter when it follows a page variable.
void reactiveStyle(WebNode& node, const language::TovikElement& element, const std::string& parameter,
                   const std::string& property, const std::optional<std::string>& coerce = std::nullopt);

#define TOVIK_ANIMATION_BUILDER(Type, Name)                                                   \
  class Type : public WebWidgetBuilder {                                                      \
   public:                                                                                    \
    Type() : WebWidgetBuilder(Name) {}                                                        \
    WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override; \
  };

TOVIK_ANIMATION_BUILDER(AnimatedContainerWebBuilder, "AnimatedContainer")
TOVIK_ANIMATION_BUILDER(AnimatedPositionedWebBuilder, "AnimatedPositioned")
TOVIK_ANIMATION_BUILDER(AnimatedOpacityWebBuilder, "AnimatedOpacity")
TOVIK_ANIMATION_BUILDER(AnimatedDecoratedBoxWebBuilder, "AnimatedDecoratedBox")
TOVIK_ANIMATION_BUILDER(AnimationWebBuilder, "Animation")
TOVIK_ANIMATION_BUILDER(FadeTransitionWebBuilder, "FadeTransition")
TOVIK_ANIMATION_BUILDER(RotationTransitionWebBuilder, "RotationTransition")
TOVIK_ANIMATION_BUILDER(ScaleTransitionWebBuilder, "ScaleTransition")
TOVIK_ANIMATION_BUILDER(SlideTransitionWebBuilder, "SlideTransition")

#undef TOVIK_ANIMATION_BUILDER

// AnimatedSwitcher and AnimatedCrossFade: the child fades in when it enters the page.
class AnimatedEntranceWebBuilder : public WebWidgetBuilder {
 public:
  using WebWidgetBuilder::WebWidgetBuilder;
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;
};

}  // namespace tovik::web
