/*
 * Pins down what registerDefault puts into a register: the names and their order, the kind of each
 * fixed builder, and which names have a real builder behind them. The result depends on the render
 * host's slots at the moment of the call, so registers are made with no slots filled, with an HTTP
 * client, and with a storage as well. The last test adds builders to a finished register and shows
 * that a replaced name keeps its place while a new one goes to the end.
 */
#include <gtest/gtest.h>

#include "render/host/tovik_render_host.h"
#include "render/register/tovik_builtin_elements.h"
#include "render/register/tovik_placeholder_builder.h"
#include "render/runtime/hosts/tovik_http_client_interface.h"
#include "render/runtime/hosts/tovik_storage_interface.h"
#include "render/tests/pipeline_test_support.h"

namespace tovik::render {
namespace {

// Only its presence in the slot matters; no request is sent through it here.
class NoHttp : public TovikHttpClientInterface {
 public:
  base::Future<TovikHttpResponse> send(const std::string&, const std::string&, const TovikHttpRequestOptions&) override {
    return base::makeReadyFuture(TovikHttpResponse{});
  }
};

// Fills the storage slot and nothing more: the test looks at names and reads no values.
class NoStorage : public TovikStorageInterface {
 public:
  base::Future<language::TovikValue> getValue(const std::string&) override {
    return base::makeReadyFuture(language::TovikValue());
  }
  base::Future<void> setValue(const std::string&, const language::TovikValue&) override {
    return base::makeReadyFuture();
  }
};

// builderFor gives null for a name that is not registered.
bool has(const TovikRegister& reg, const std::string& name) { return reg.builderFor(name) != nullptr; }

TEST(RegisterDefault, HostWithoutSlotsGetsTheFixedNamesActionsAndAppUpdate) {
  // Relies on the HTTP and storage slots being empty, since filled ones add further names.
  std::unique_ptr<TovikRegister> reg = TovikRegister::registerDefault();
  std::vector<std::string> names = reg->names();
  // Fatal on a mismatch, because the checks below read names by index, up to 224.
  ASSERT_EQ(names.size(), 225u);
  auto fixed = tovikFixedElements();
  for (std::size_t i = 0; i < fixed.size(); ++i) EXPECT_EQ(names[i], fixed[i].name) << i;
  EXPECT_EQ(names[223], "Actions");
  EXPECT_EQ(names[224], "AppUpdate");

  // Kinds follow the table: 18 component, 65 multi-child, 140 one-child builders.
  int components = 0, multi = 0, single = 0;
  for (std::size_t i = 0; i < fixed.size(); ++i) {
    TovikElementBuilder* b = reg->builderFor(names[i]).get();
    // A cast that succeeds adds 1 and one that fails adds 0. The three totals, 18, 65 and 140, add
    // up to 223, which is why the two names outside the table sit at indexes 223 and 224.
    components += dynamic_cast<TovikComponentBuilder*>(b) != nullptr;
    multi += dynamic_cast<TovikMultiWidgetBuilder*>(b) != nullptr;
    single += dynamic_cast<TovikWidgetBuilder*>(b) != nullptr;
  }
  EXPECT_EQ(components, 18);
  EXPECT_EQ(multi, 65);
  EXPECT_EQ(single, 140);
  EXPECT_TRUE(tovikBuilderHas<TovikSliverMixin>(reg->builderFor("SliverList").get()));
  EXPECT_TRUE(tovikBuilderHas<TovikParentDataMixin>(reg->builderFor("Expanded").get()));
  EXPECT_TRUE(tovikBuilderHas<TovikNonVisualMixin>(reg->builderFor("State").get()));
  // The cast gives null both for a missing name and for a builder of another kind, so the assert
  // below covers the two cases.
  auto* repeat = dynamic_cast<TovikComponentBuilder*>(reg->builderFor("*Repeat").get());
  ASSERT_NE(repeat, nullptr);
  EXPECT_TRUE(repeat->needsComponentTree());
  // The runtime's own builders replace their placeholders.
  EXPECT_FALSE(isTovikPlaceholderBuilder(reg->builderFor("Repeat").get()));
  EXPECT_FALSE(isTovikPlaceholderBuilder(reg->builderFor("TovikScroll").get()));
  EXPECT_FALSE(isTovikPlaceholderBuilder(reg->builderFor("State").get()));
  for (const char* name :
       {"ListView", "ListView.builder", "GridView", "GridView.builder", "PageView", "CustomScrollView",
        "SingleChildScrollView", "Scrollbar", "RefreshIndicator", "InteractiveViewer", "SliverToBoxAdapter", "SliverList",
        "SliverGrid", "SliverList.builder", "SliverGrid.builder", "SliverPadding", "SliverMainAxisGroup",
        "SliverCrossAxisGroup", "SliverFillRemaining", "SliverConstrainedBox", "SliverVisibility", "SliverOffstage",
        "SliverOpacity", "PinnedHeaderSliver", "SliverPersistentHeader", "SliverSafeArea", "SliverAppBar",
        "FlexibleSpaceBar", "Scaffold", "AppBar", "BottomAppBar", "BottomNavigationBar", "NavigationBar", "NavigationRail",
        "Drawer", "DefaultTabController", "TabBar", "TabBarView", "SafeArea", "CupertinoPageScaffold",
        "CupertinoNavigationBar", "CupertinoTabBar", "Material", "Card", "Badge", "CircleAvatar", "Divider",
        "CircularProgressIndicator", "LinearProgressIndicator"}) {
    const TovikElementBuilder* builder = reg->builderFor(name).get();
    // A builder can be real and still have no parameter table, so both are checked for each name.
    EXPECT_FALSE(isTovikPlaceholderBuilder(builder)) << name;
    EXPECT_NE(builder->paramTable(), nullptr) << name;
  }
  EXPECT_TRUE(tovikBuilderHas<TovikViewportMixin>(reg->builderFor("ListView.builder").get()));
  // Listed above among the sliver names, yet it must not count as a sliver itself.
  EXPECT_FALSE(tovikBuilderHas<TovikSliverMixin>(reg->builderFor("FlexibleSpaceBar").get()));
}

TEST(RegisterDefault, HostDependentBuildersFollowTheSlotsWhenMade) {
  // The slots are filled one after the other with a register made after each, so the difference
  // between the two registers comes from the storage alone.
  tovikRenderHost().services.defaultHttpClient = std::make_shared<NoHttp>();
  std::unique_ptr<TovikRegister> httpOnly = TovikRegister::registerDefault();
  tovikRenderHost().services.defaultStorage = std::make_shared<NoStorage>();
  std::unique_ptr<TovikRegister> both = TovikRegister::registerDefault();
  // Emptied before the checks, so whatever the registers still know below does not come from the
  // slots, and later tests start without them.
  tovikRenderHost().services.defaultHttpClient = nullptr;
  tovikRenderHost().services.defaultStorage = nullptr;

  EXPECT_TRUE(has(*httpOnly, "HttpData"));
  // A client alone brings HttpData; Session and Storage appear only when the storage slot is
  // filled too.
  EXPECT_FALSE(has(*httpOnly, "Session"));
  EXPECT_FALSE(has(*httpOnly, "Storage"));
  EXPECT_TRUE(has(*both, "Session"));
  EXPECT_TRUE(has(*both, "Storage"));
  // Later changes of the slots do not change a register already made.
  EXPECT_TRUE(has(*both, "HttpData"));
  // The order is part of the check, with the names that depend on slots after AppUpdate. Storage
  // is registered but is not a variant container.
  EXPECT_EQ(both->variantContainerNames(), (std::vector<std::string>{"Switcher", "AppUpdate", "HttpData", "Session"}));
}

TEST(RegisterDefault, LaterRegistrationsWinAndKeepTheirPlace) {
  std::unique_ptr<TovikRegister> reg = TovikRegister::registerDefault();
  const std::vector<std::string> before = reg->names();
  auto first = std::make_shared<testing::ProbeOneChildBuilder>("Text");
  auto second = std::make_shared<testing::ProbeOneChildBuilder>("Text");
  auto fresh = std::make_shared<testing::ProbeOneChildBuilder>("PanelLayout");
  // Text comes twice in one call with a new name between, so this covers both replacing a built-in
  // builder and replacing one from the same list. The later one must win.
  reg->addAllBuilders({first, fresh, second});
  EXPECT_EQ(reg->builderFor("Text"), second);
  std::vector<std::string> after = reg->names();
  ASSERT_EQ(after.size(), before.size() + 1);
  // Compares the first before.size() names, so replacing Text must not have moved it. Three
  // builders were added but the size grows by one, as only PanelLayout is new.
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
  EXPECT_EQ(after.back(), "PanelLayout");
  // Names are matched with their case, so text does not find Text.
  EXPECT_EQ(reg->builderFor("text"), nullptr);
}

}  // namespace
}  // namespace tovik::render
