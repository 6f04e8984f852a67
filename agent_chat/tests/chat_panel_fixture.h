#pragma once

// The chat panel as the studio shows it, headless on a fake clock: a back end of the test's,
// the studio's interface documents from the source tree, and a navigator so that menus open.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent_chat/attachments/attachment_controller.h"
#include "agent_chat/chat_panel_widget.h"
#include "agent_chat/controllers/chat_panel_controller.h"
#include "agent_chat/controllers/chat_panel_runtime.h"
#include "agent_chat/tests/chat_test_backend.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/chat/chat_composer_data_builder.h"
#include "editor/core/chat/chat_status_data_builder.h"
#include "editor/core/debug/debug_view_finder.h"
#include "editor/host/chat_image_store.h"
#include "editor/host/editor_pasteboard.h"
#include "editor/widgets/project/workspace_trust.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/gestures/pointer_event.h"
#include "quillon/keys/key_event.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"
#include "render/register/tovik_register.h"
#include "render/tests/document_ambient.h"
#include "render/tests/scoped_builders.h"

namespace tovik::agent_chat::testing {

using agents::AgentChatMessage;
using agents::AgentMessageRole;

class ChatPanelTest : public ::testing::Test {
  // First, so that it puts the names back after everything the builders hold is gone.
  render::testing::ScopedBuilders scopedBuilders_;
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  // The interface project's texts, which the composer document shows; made after the loop.
  render::testing::DocumentAmbient ambient;
  quillon::WidgetsQuillonBinding binding{&loop};
  std::vector<std::string> journal;
  std::vector<std::string> calls;
  std::vector<std::string> ids{"claude", "deepseek"};
  std::vector<std::string> switched;
  std::shared_ptr<ChatPanelController> chat;
  std::shared_ptr<ChatPanelRuntime> runtime;
  std::vector<std::shared_ptr<const editor::ChatPanelModel>> shownPanels;
  editor::ChatImageStore chatImages{[this] {
    std::vector<agents::AgentChatMessagePtr> messages;
    for (const auto& panel : shownPanels)
      if (const agents::AgentMessageList& list = panel->messages(); list)
        messages.insert(messages.end(), list->begin(), list->end());
    return messages;
  }};
  std::shared_ptr<AttachmentController> attachments;
  std::shared_ptr<editor::EditorPasteboard> pasteboard;
  // The open project, whose folder the coding agent must be allowed into; none: no project.
  std::optional<std::string> projectFolder;
  bool signedIn = true;
  std::function<void()> signIn;
  // Whether the message document is served; without it every tile is native.
  bool messageDocument = false;
  // After everything the panel reaches: the host's end unmounts the panel, which unregisters itself.
  quillon::HeadlessHost host{{480, 800}};

  // The studio's own interface documents, from the source tree.
  static base::Future<std::optional<std::string>> interfaceDocument(const std::string& name) {
    const std::string path =
        std::string(TOVIK_SOURCE_DIR) + "/assets/sealed/editor_ui/tovik/" + name + ".tovik";
    if (!base::isFile(path)) return base::makeReadyFuture(std::optional<std::string>());
    return base::makeReadyFuture(std::optional<std::string>(base::readFile(path)));
  }

  template <class Backend = ChatTestBackend>
  std::shared_ptr<Backend> backend(const std::string& id) {
    auto agent = std::make_shared<Backend>(id, journal);
    agent->calls = &calls;
    agent->setStatus(agents::AgentModelStatus::ready);
    return agent;
  }

  void show(std::shared_ptr<agents::AgentInterface> agent, const char* locale = "en") {
    chat = std::make_shared<ChatPanelController>(std::move(agent), nullptr, [this] { return signedIn; });
    ChatPanelServices services;
    services.backendIds = [this] { return ids; };
    services.selectAgentBackend = [this](const std::string& id) {
      switched.push_back(id);
      return true;
    };
    services.abandonPendingConsent = [this] { calls.push_back("abandon consent"); };
    services.attachments = attachments;
    services.pasteboard = pasteboard;
    services.markup = [this](const std::string& name) {
      if (!messageDocument && name == "chrome/chat_message")
        return base::makeReadyFuture(std::optional<std::string>());
      return interfaceDocument(name);
    };
    services.projectPath = [this] { return projectFolder; };
    services.signIn = signIn;
    services.trustAction = [](const std::string& path) { return editor::trustActionForOpenProject(path); };
    // The picture store over the panels registered with it, as the studio has one.
    services.chatImages = &chatImages;
    services.registerPanel = [this](std::shared_ptr<const editor::ChatPanelModel> panel) {
      shownPanels.push_back(std::move(panel));
    };
    services.unregisterPanel = [this](const editor::ChatPanelModel* panel) {
      std::erase_if(shownPanels, [panel](const auto& each) { return each.get() == panel; });
    };
    scopedBuilders_.add(
        {std::make_shared<editor::ChatComposerDataBuilder>(),
         std::make_shared<editor::ChatStatusDataBuilder>()});
    runtime = std::make_shared<ChatPanelRuntime>(chat, services);
    runtime->start();
    // A navigator around the panel, as in the studio, so that its menus open.
    auto panel = std::make_shared<ChatPanelWidget>(chat, runtime);
    auto navigator = std::make_shared<quillon::Navigator>([panel](const quillon::RouteSettings&) {
      return std::make_unique<quillon::MaterialPageRoute>(
          [panel](quillon::BuildContext&) -> quillon::ViewRef { return panel; });
    });
    host.render(quillon::makeView<quillon::Theme>(
        project::TovikEditorTheme::dark().toThemeData(),
        quillon::makeView<editor_ui::EditorLocalizationsScope>(
            editor_ui::lookupEditorLocalizations(quillon::Locale{locale, ""}),
            quillon::makeView<quillon::ColoredBox>(quillon::Color(project::TovikColors::dark.backgroundPage),
                                                   navigator))));
    settle();
  }
  // Lets the frames of half a second pass, so that routes and menus finish opening.
  void settle() {
    for (int frame = 0; frame < 30; ++frame) {
      loop.runUntilIdle();
      clock.advance(std::chrono::milliseconds(16));
      host.pump();
    }
    loop.runUntilIdle();
  }
  bool shows(const std::string& text) {
    quillon::Element& root = *host.binding().rootElement(host.viewId());
    for (quillon::Element* element : quillon::testing::elementsOf<quillon::Text>(root))
      if (static_cast<const quillon::Text&>(element->view()).data == text) return true;
    return false;
  }
  bool present(const std::string& key) {
    return base::parseJson(
               editor::debugFindView(*host.binding().rootElement(host.viewId()), key, std::nullopt))["found"]
        .get<bool>();
  }
  void tap(const std::string& key) {
    const base::Json found =
        base::parseJson(editor::debugFindView(*host.binding().rootElement(host.viewId()), key, std::nullopt));
    ASSERT_TRUE(found["found"].get<bool>()) << key;
    host.tap({found["x"].get<double>() + found["w"].get<double>() / 2,
              found["y"].get<double>() + found["h"].get<double>() / 2});
    settle();
  }
  void tapText(const std::string& text) {
    const base::Json found = base::parseJson(
        editor::debugFindView(*host.binding().rootElement(host.viewId()), std::nullopt, text));
    ASSERT_TRUE(found["found"].get<bool>()) << text;
    host.tap({found["x"].get<double>() + found["w"].get<double>() / 2,
              found["y"].get<double>() + found["h"].get<double>() / 2});
    settle();
  }
  // The mouse wheel turned at a point; a negative `deltaY` turns it up.
  void wheelAt(double x, double y, double deltaY) {
    quillon::PointerData wheel;
    wheel.viewId = host.viewId();
    wheel.change = quillon::PointerChange::scroll;
    wheel.physicalX = x;
    wheel.physicalY = y;
    wheel.scrollDeltaY = deltaY;
    host.binding().handlePointerDataPacket({{wheel}});
  }
  // Control held around a key, as the keyboard sends it.
  void pressWithControl(const quillon::LogicalKeyboardKey& key) {
    host.sendKey(quillon::KeyEventKind::down, quillon::keys::controlLeft);
    host.pressKey(key);
    host.sendKey(quillon::KeyEventKind::up, quillon::keys::controlLeft);
    settle();
  }
  void type(const std::string& key, const std::string& text) {
    tap(key);
    host.typeText(text);
    host.pressKey(quillon::keys::enter);
    settle();
  }
  template <class Backend>
  void post(Backend& agent, const std::string& id, AgentChatMessage::Options options,
            const std::string& text = "") {
    agent.conversation.push_back(
        std::make_shared<AgentChatMessage>(id, AgentMessageRole::agent, text, options));
    agent.publish();
    settle();
  }
};

}  // namespace tovik::agent_chat::testing
