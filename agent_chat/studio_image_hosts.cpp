#include "agent_chat/studio_image_hosts.h"

#include "agent_chat/sections/credits_notices.h"
#include "editor/core/host/tovik_editor_plugin.h"
#include "editor/core/platform/editor_platform.h"
#include "platform/client/controllers/platform_billing_controller.h"

namespace tovik::agent_chat {

std::function<void(quillon::BuildContext& context)> studioCreditsTopUp() {
  return [](quillon::BuildContext& context) {
    editor::TovikEditorPlugin& plugin = editor::TovikEditorPlugin::instance();
    (void)showCreditsTopUpDialog(plugin.platform().billing(), context, [](const std::string& name) {
      return editor::TovikEditorPlugin::instance().loadChromeMarkup(name);
    });
  };
}

}  // namespace tovik::agent_chat
