#include "render/builders/widgets/page/page_builders.h"

#include "render/builders/widgets/page/tovik_bar_builders.h"
#include "render/builders/widgets/page/tovik_cupertino_page_builders.h"
#include "render/builders/widgets/page/tovik_navigation_builders.h"
#include "render/builders/widgets/page/tovik_scaffold_builder.h"
#include "render/builders/widgets/page/tovik_tab_builders.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addPageBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({
      std::make_shared<TovikScaffoldBuilder>(),
      std::make_shared<TovikAppBarBuilder>(),
      std::make_shared<TovikBottomAppBarBuilder>(),
      std::make_shared<TovikBottomNavigationBarBuilder>(),
      std::make_shared<TovikNavigationBarBuilder>(),
      std::make_shared<TovikNavigationRailBuilder>(),
      std::make_shared<TovikDrawerBuilder>(),
      std::make_shared<TovikDefaultTabControllerBuilder>(),
      std::make_shared<TovikTabBarBuilder>(),
      std::make_shared<TovikTabBarViewBuilder>(),
      std::make_shared<TovikSafeAreaBuilder>(),
      std::make_shared<TovikCupertinoPageScaffoldBuilder>(),
      std::make_shared<TovikCupertinoNavigationBarBuilder>(),
      std::make_shared<TovikCupertinoTabBarBuilder>(),
  });
}

}  // namespace tovik::render
