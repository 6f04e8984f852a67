#pragma once

// The material-style surfaces as styled "div"s: fixed CSS with a few parameters.

#include "web/web_builder.h"

namespace tovik::web {

#define TOVIK_SURFACE_BUILDER(Type, Name)                                                     \
  class Type : public WebWidgetBuilder {                                                      \
   public:                                                                                    \
    Type() : WebWidgetBuilder(Name) {}                                                        \
    WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override; \
  };

TOVIK_SURFACE_BUILDER(CardWebBuilder, "Card")
TOVIK_SURFACE_BUILDER(MaterialWebBuilder, "Material")
// A dialog with an id is on the page from the start, hidden, and shown by the page script.
TOVIK_SURFACE_BUILDER(DialogWebBuilder, "Dialog")
TOVIK_SURFACE_BUILDER(BottomSheetWebBuilder, "BottomSheet")
TOVIK_SURFACE_BUILDER(DrawerWebBuilder, "Drawer")
TOVIK_SURFACE_BUILDER(BottomAppBarWebBuilder, "BottomAppBar")
TOVIK_SURFACE_BUILDER(BannerWebBuilder, "Banner")
TOVIK_SURFACE_BUILDER(DividerWebBuilder, "Divider")
TOVIK_SURFACE_BUILDER(PlaceholderWebBuilder, "Placeholder")

#undef TOVIK_SURFACE_BUILDER

}  // namespace tovik::web
