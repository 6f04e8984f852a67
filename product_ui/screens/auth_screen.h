#pragma once

#include <functional>
#include <string>

#include "product_ui/palette/command_palette.h"
#include "quillon/views/stateful_view.h"

namespace tovik::platform {
class AuthCubit;
}

namespace tovik::product_ui {

// The full-screen sign-in page: the document "chrome/auth" over its own form, which it makes the
// process's active sign-in form while it shows, with the one line saying the interface did not
// load when the document cannot be shown.
class AiAuthScreen : public quillon::StatefulView {
 public:
  AiAuthScreen(platform::AuthCubit& auth, MarkupLoader markupLoader, bool registering,
               std::function<void()> onClose, std::function<void(const std::string& code)> onReferralCode,
               quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        auth(auth),
        markupLoader(std::move(markupLoader)),
        registering(registering),
        onClose(std::move(onClose)),
        onReferralCode(std::move(onReferralCode)) {}

  platform::AuthCubit& auth;
  MarkupLoader markupLoader;
  bool registering;
  std::function<void()> onClose;
  std::function<void(const std::string& code)> onReferralCode;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "AiAuthScreen"; }
};

inline constexpr const char* kAuthDocument = "chrome/auth";

}  // namespace tovik::product_ui
