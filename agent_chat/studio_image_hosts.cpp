#include "agent_chat/studio_image_hosts.h"

#include "editor/services/editor_locale.h"

#include "agent_chat/sections/credits_notices.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/plugin/portal_save_dialog.h"
#include "editor/services/platform/editor_platform.h"
#include "editor/widgets/image_gallery/image_gallery.h"
#include "platform/client/controllers/platform_billing_controller.h"

namespace tovik::agent_chat {

std::function<void(quillon::BuildContext& context, std::vector<std::uint8_t> bytes)> studioImageViewer() {
  return [](quillon::BuildContext& context, std::vector<std::uint8_t> bytes) {
    (void)editor::showChatImageViewer(context, std::move(bytes),
                                      editor::portalSaveDialog(editor::editorLocaleTexts()->fileChooserSaveScreenshot(), nullptr));
  };
}

std::function<void(quillon::BuildContext& context)> studioCreditsTopUp(editor::TovikEditorPlugin& plugin) {
  return [&plugin](quillon::BuildContext& context) {
    (void)showCreditsTopUpDialog(plugin.platform().billing(), context, [&plugin](const std::string& name) {
      return plugin.loadChromeMarkup(name);
    });
  };
}

}  // namespace tovik::agent_chat
