#include <gtest/gtest.h>

#include "editor/core/chrome/host_slot.h"
#include "editor/core/keymap/keymap_controller.h"
#include "platform/client/account_model/account_state.h"
#include "product_ui/brandkit/brand_kit_editing.h"
#include "product_ui/registration/product_interface.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/product_shell_services.h"
#include "product_ui/tests/product_screen_fixture.h"
#include "quillon/views/stateless_view.h"
#include "quillon/views/text_views.h"
#include "render/components/storage/tovik_session_storage.h"
#include "render/host/tovik_render_host.h"

namespace tovik::product_ui {
namespace product_registration_test {

using screen_fixture::ScreenHost;

// What the registration's host functions were asked, in order.
std::vector<std::string>& calls() {
  static std::vector<std::string> made;
  return made;
}

const quillon::ViewRef& homeChatView() {
  static const quillon::ViewRef view = quillon::makeView<quillon::Text>("the home chat");
  return view;
}

// The studio registers once per process; so do these tests.
ProductInterface& registration() {
  static ProductInterface& made = []() -> ProductInterface& {
    ProductInterfaceInputs inputs;
    inputs.keymap = std::make_shared<editor::KeymapController>();
    inputs.storage = std::make_shared<render::TovikSessionStorage>();
    inputs.onRemoveProject = [](const std::string& path) { calls().push_back("remove " + path); };
    inputs.selectAgentBackend = [](const std::string& id) {
      calls().push_back("select " + id);
      return false;
    };
    inputs.homeChat = [](quillon::BuildContext&) { return homeChatView(); };
    return registerAiUiBuilders(std::move(inputs));
  }();
  return made;
}

// A registration belongs to the render host in scope: one made under a host of its own neither
// replaces nor frees the enclosing host's, and goes with its host.
TEST(ProductRegistration, TheRegistrationIsTheRenderHostsOwn) {
  ProductInterface& enclosing = registration();
  {
    render::TovikRenderHost host;
    const render::TovikRenderHostScope scope(host);
    EXPECT_EQ(productInterface(), nullptr);
    ProductInterfaceInputs inputs;
    inputs.keymap = std::make_shared<editor::KeymapController>();
    inputs.storage = std::make_shared<render::TovikSessionStorage>();
    ProductInterface& made = registerAiUiBuilders(std::move(inputs));
    EXPECT_EQ(productInterface(), &made);
    EXPECT_NE(&made, &enclosing);
  }
  EXPECT_EQ(productInterface(), &enclosing);
}

TEST(ProductRegistration, RemoveTellsTheShellFirstThenCountsOneAndEveryBackendChoiceAnnounces) {
  ProductInterface& product = registration();
  calls().clear();
  const quillon::ListenerHandle shell =
      product.controller->addListener([] { calls().push_back("shell told"); });
  const quillon::ListenerHandle list = product.projectListRevision->addListener(
      [&product] { calls().push_back("list " + std::to_string(product.projectListRevision->value())); });
  const int before = product.projectListRevision->value();
  product.removeProject("/p/one");
  product.removeProject("/p/two");
  EXPECT_EQ(product.projectListRevision->value(), before + 2);
  EXPECT_EQ(calls(),
            (std::vector<std::string>{"remove /p/one", "shell told", "list " + std::to_string(before + 1),
                                      "remove /p/two", "shell told", "list " + std::to_string(before + 2)}));
  calls().clear();
  int announced = 0;
  const quillon::ListenerHandle backends =
      product.agentBackendRevision->addListener([&announced] { ++announced; });
  product.services->selectBackend("claude");
  product.services->selectBackend("claude");
  EXPECT_EQ(calls(), (std::vector<std::string>{"select claude", "select claude"}));
  EXPECT_EQ(announced, 2) << "the same back end chosen again still announces";
  EXPECT_FALSE(product.downloadProject) << "no download without a catalogue";
}

TEST(ProductRegistration, TheStudioShellsOpenPaletteIsHandledAndTheFixedSlotsWin) {
  ProductInterface& product = registration();
  ScreenHost host;
  quillon::BuildContext* place = nullptr;
  editor::HostSlotViews scoped;
  scoped["home-chat"] = [](quillon::BuildContext&) {
    return quillon::makeView<quillon::Text>("a scope's chat");
  };
  scoped["editor-logo"] = [](quillon::BuildContext&) {
    return quillon::makeView<quillon::Text>("a scope's logo");
  };
  host.show(quillon::makeView<editor::HostSlotScope>(
      scoped, quillon::makeView<quillon::Builder>([&place](quillon::BuildContext& context) {
        place = &context;
        return quillon::SizedBox::shrink();
      })));
  ASSERT_NE(place, nullptr);
  ASSERT_TRUE(product.shellAction);
  EXPECT_TRUE(product.shellAction(*place, "open-palette"));
  EXPECT_FALSE(product.shellAction(*place, "no-such-action"));

  BrandKitEditing::sections["home-chat"] = [](quillon::BuildContext&) {
    return quillon::makeView<quillon::Text>("the kit's chat");
  };
  BrandKitEditing::sections["editor-logo"] = [](quillon::BuildContext&) {
    return quillon::makeView<quillon::Text>("the kit's logo");
  };
  BrandKitEditing::sections["bk-colors"] = [](quillon::BuildContext&) {
    return quillon::makeView<quillon::Text>("the kit's colours");
  };
  const editor::HostSlotViews slots = product.hostSlots(*place);
  BrandKitEditing::sections.clear();
  EXPECT_EQ(slots.at("home-chat")(*place), homeChatView()) << "the fixed name wins";
  EXPECT_TRUE(slots.count("bk-colors"));
  EXPECT_TRUE(slots.count("auth-logo"));
  const quillon::ViewRef logoView = slots.at("editor-logo")(*place);
  auto* logo = dynamic_cast<const quillon::Text*>(logoView.get());
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->data, "a scope's logo") << "a scope's slot comes after the kit editor's";
}

TEST(ProductUserName, IsTheAddressBeforeItsFirstAtSignWhileSignedIn) {
  struct Case {
    platform::AccountStatus status;
    std::optional<std::string> email;
    const char* name;
  } cases[] = {
      {platform::AccountStatus::signedIn, "me@example.com", "me"},
      {platform::AccountStatus::signedIn, "a@b@example.com", "a"},
      {platform::AccountStatus::signedIn, "plain", "plain"},
      {platform::AccountStatus::signedIn, std::nullopt, ""},
      {platform::AccountStatus::signedOut, "me@example.com", ""},
      {platform::AccountStatus::needsReauth, "me@example.com", ""},
  };
  for (const Case& c : cases) {
    platform::AccountState state;
    state.status = c.status;
    state.email = c.email;
    EXPECT_EQ(productUserName(state), c.name) << c.email.value_or("none");
  }
}

}  // namespace product_registration_test
}  // namespace tovik::product_ui
