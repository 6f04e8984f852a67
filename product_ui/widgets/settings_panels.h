#pragma once

#include <functional>
#include <string>
#include <vector>

#include "quillon/views/stateful_view.h"

namespace tovik::platform {
class AuthCubit;
}

namespace tovik::product_ui {

// The settings' switch: 40 × 22, its knob sliding over 200 ms; it takes its first value once and
// tells each tap's new value.
class SettingsSwitch : public quillon::StatefulView {
 public:
  SettingsSwitch(bool initial, std::function<void(bool)> onChanged, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), initial(initial), onChanged(std::move(onChanged)) {}
  bool initial;
  std::function<void(bool)> onChanged;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "SettingsSwitch"; }
};

// The native account panel: the session card (following the account's states) and the security card.
// `signIn` presents the host's sign-in.
class AccountSettingsPanel : public quillon::StatefulView {
 public:
  AccountSettingsPanel(platform::AuthCubit* auth, std::function<void()> signIn, std::string platformName)
      : auth(auth), signIn(std::move(signIn)), platformName(std::move(platformName)) {}
  platform::AuthCubit* auth;
  std::function<void()> signIn;
  std::string platformName;
  std::unique_ptr<quillon::State> createState() const override;
};

// The native models panel, with the settings screen's empty model list and spend; `onChange`
// follows each change of the auto-router switch (not the provider tabs).
class ModelsSettingsPanel : public quillon::StatefulView {
 public:
  explicit ModelsSettingsPanel(std::function<void()> onChange) : onChange(std::move(onChange)) {}
  std::function<void()> onChange;
  std::unique_ptr<quillon::State> createState() const override;
};

// One event of the notifications panel, by its catalogue key, with its two channels.
struct NotificationEventPref {
  std::string key;
  bool email = false;
  bool push = false;
};

// The native notifications panel: both channels start off; `onChange` follows each switch. The
// settings screen gives no events.
class NotificationsSettingsPanel : public quillon::StatefulView {
 public:
  NotificationsSettingsPanel(std::string email, std::function<void()> onChange,
                             std::vector<NotificationEventPref> events = {})
      : email(std::move(email)), onChange(std::move(onChange)), events(std::move(events)) {}
  std::string email;
  std::function<void()> onChange;
  std::vector<NotificationEventPref> events;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::product_ui
