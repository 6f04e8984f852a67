/*
 * Wraps a child view so that the action strings it sends are tried on the account controllers
 * first. The scope's state builds the child with a handler tied to itself. Each call of that
 * handler puts together a site from the state's context, a token of its lifetime and the current
 * texts, then runs the dispatch chain. A false result leaves the action with the handler's caller.
 */
#include "product_ui/screens/account_actions.h"

#include <memory>

#include "base/async/lifetime.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/controllers/billing_actions.h"
#include "platform/client/controllers/referral_actions.h"
#include "product_ui/screens/settings_account_actions.h"
#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {
namespace {

using ChildMaker = std::function<quillon::ViewRef(std::function<bool(const std::string&)>)>;

class AccountActionsView : public quillon::StatefulView {
 public:
  AccountActionsView(AccountDispatchers dispatchers, ChildMaker child)
      : dispatchers(dispatchers), child(std::move(child)) {}
  AccountDispatchers dispatchers;
  ChildMaker child;
  std::unique_ptr<quillon::State> createState() const override;
};

class AccountActionsState : public quillon::StateOf<AccountActionsView> {
 public:
  quillon::ViewRef build(quillon::BuildContext& at) override {
    texts_ = editor_ui::editorLocalizationsOrEnglish(at);
    // The dispatchers are read from the view at call time, so a handler made by an earlier build
    // follows a rebuilt view. Once unmounted it declines the action, because the context can no
    // longer be used.
    return view().child([this](const std::string& action) {
      if (!mounted()) return false;
      return dispatchAccountAction(view().dispatchers, {&this->context(), alive_.token(), texts_}, action);
    });
  }

 private:
  std::shared_ptr<const editor_ui::EditorLocalizations> texts_ =
      editor_ui::lookupEditorLocalizationsByName("en");
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> AccountActionsView::createState() const {
  return std::make_unique<AccountActionsState>();
}

}  // namespace

bool dispatchAccountAction(const AccountDispatchers& dispatchers, const WorkspaceActionSite& site,
                           const std::string& action) {
  // A null dispatcher is passed over, and the first taker ends the chain. With only `auth` set,
  // the first three tests fail on their null pointers and the last line alone decides.
  if (dispatchers.billing && platform::handleBillingAction(*dispatchers.billing, action)) return true;
  if (dispatchers.workspaces && handleWorkspaceAction(site, *dispatchers.workspaces, action)) return true;
  if (dispatchers.referrals && platform::handleReferralAction(*dispatchers.referrals, action)) return true;
  return dispatchers.auth && handleSettingsAccountAction(site, *dispatchers.auth, action);
}

quillon::ViewRef accountActionsScope(AccountDispatchers dispatchers, ChildMaker child) {
  return quillon::makeView<AccountActionsView>(dispatchers, std::move(child));
}

}  // namespace tovik::product_ui
