/*
 * Publishes workspace data into variables named by an element's parameters and shows a loading or
 * ready slot in its place. The builder reads the form drafts and output targets from the
 * parameters and hands them to a view, whose state listens to the workspace controller. Each
 * notification republishes the values and then starts loads of members and invitations if their
 * keys have changed. Member and transfer results are kept in the state, while the other lists are
 * read from the controller on every publish. The names in kOutputs, the view's outputs and the
 * values built in publish are matched by position, so the three must change together.
 */
#include "product_ui/data/workspaces_data.h"

#include <set>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "editor/builders/editor_output_write.h"
#include "platform/client/account_model/workspace_controller.h"
#include "product_ui/data/product_data_element.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/views/binding.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;
using platform::WorkspaceRole;

// Variables written, in publishing order.
const std::vector<std::string> kOutputs = {"slugSuggestion",
                                           "slugIssue",
                                           "createError",
                                           "items",
                                           "count",
                                           "members",
                                           "memberCount",
                                           "loading",
                                           "membersState",
                                           "invitations",
                                           "invitationCount",
                                           "myInvitations",
                                           "myInvitationCount",
                                           "invitationsState",
                                           "myTransfers",
                                           "myTransferCount",
                                           "billingOwnerId",
                                           "outgoingTransfers",
                                           "outgoingTransferCount",
                                           "errorCode"};

// What the create form holds now. The default comparison lets didUpdateView notice an edit in any
// of the three fields.
struct Drafts {
  std::string name, slug;
  bool touched = false;
  bool operator==(const Drafts&) const = default;
};

class WorkspacesDataView : public quillon::StatefulView {
 public:
  WorkspacesDataView(platform::WorkspaceController* controller, std::set<std::string>* toldIds, Drafts drafts,
                     std::vector<TovikValue> outputs, render::TovikLifecycleSlots slots, quillon::KeyRef key)
      : StatefulView(std::move(key)),
        controller(controller),
        toldIds(toldIds),
        drafts(std::move(drafts)),
        outputs(std::move(outputs)),
        slots(std::move(slots)) {}
  // Not owned; the controller and the set of told ids must outlive the view and its state.
  platform::WorkspaceController* controller;
  // Ids already logged for holding a colon; the builder keeps them across documents.
  std::set<std::string>* toldIds;
  Drafts drafts;
  // One entry for each name in kOutputs, in the same order.
  std::vector<TovikValue> outputs;
  render::TovikLifecycleSlots slots;
  std::unique_ptr<quillon::State> createState() const override;
};

TovikValue workspaceCount(std::size_t n) { return TovikValue(static_cast<std::int64_t>(n)); }

// Expects a lower-case ASCII first letter, since it shifts that letter by the distance from 'a' to
// 'A': "owner" becomes "Owner". An empty name stays empty.
std::string capitalised(const char* name) {
  std::string text = name;
  if (!text.empty()) text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// An id that another field follows after a colon must hold none itself, or the dispatcher would
// split it there and act on another workspace or member; such a row gets no action for it.
// `told` keeps the ids already logged, so each is told once.
bool splitsCleanly(const std::string& id, const std::string& actions, std::set<std::string>& told) {
  if (id.find(':') == std::string::npos) return true;
  // insert reports true just for a new id, which limits the log to one line per id. The set is
  // shared by the role and rename checks, so an id told for one is not told again for the other.
  if (told.insert(id).second)
    quillon::debugPrint("[workspaces] \"" + id + "\" holds a colon; its row gets no " + actions + " action");
  return false;
}

// Builds one member's row with an action for each role. For the id u1 the key "roleViewerAction"
// holds "member-role:u1:viewer"; for an id such as a:b the four role actions are empty strings.
// The remove and transfer actions end with the id, so they are filled in either way.
TovikValue memberRow(const platform::WorkspaceMember& member, std::set<std::string>& told) {
  const bool clean = splitsCleanly(member.userId, "role", told);
  auto row = std::make_shared<language::TovikMap>();
  row->set("userId", member.userId);
  row->set("email", member.email);
  row->set("role", platform::workspaceRoleName(member.role));
  row->set("removeAction", "remove-member:" + member.userId);
  row->set("transferAction", "start-transfer:" + member.userId);
  for (WorkspaceRole role :
       {WorkspaceRole::owner, WorkspaceRole::admin, WorkspaceRole::developer, WorkspaceRole::viewer})
    row->set("role" + capitalised(platform::workspaceRoleName(role)) + "Action",
             clean ? "member-role:" + member.userId + ":" + platform::workspaceRoleName(role) : "");
  return TovikValue(row);
}

class WorkspacesDataState : public quillon::StateOf<WorkspacesDataView> {
 public:
  void initState() override { listen(); }

  // This hook can run again whenever a dependency changes, so started_ limits the first publish
  // and the first loads to one run.
  void didChangeDependencies() override {
    if (started_) return;
    started_ = true;
    publish(false);
    loadMembers();
    loadInvitations();
  }

  // Handles three kinds of change: another controller, edited drafts and other output targets. The
  // drafts come before the outputs because their deferred publish reads the view when it runs and
  // so writes to the new targets as well.
  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const WorkspacesDataView&>(oldView);
    // Assigning the new handle replaces the one for the old controller.
    if (old.controller != view().controller) listen();
    if (!(old.drafts == view().drafts)) {
      // Editing the create form clears an earlier creation error, after this frame.
      const base::LifetimeToken alive = alive_.token();
      if (auto* binding = quillon::WidgetsQuillonBinding::instance())
        binding->scheduler().addPostFrameCallback([this, alive](quillon::FrameDuration) {
          // The frame may end after this state is gone. The token is a copy held by the callback,
          // so it is asked first; mounted() reads the state itself and must not run once the token
          // has ended.
          if (alive.ended() || !mounted()) return;
          view().controller->clearError();
          publish(true);
        });
      return;
    }
    // One differing target is enough to publish, since publish goes through the outputs itself;
    // returning there avoids doing it twice.
    for (std::size_t i = 0; i < kOutputs.size(); ++i)
      if (!(old.outputs[i] == view().outputs[i])) return publish(true);
  }

  void dispose() override { listening_.reset(); }

  // The slot follows the controller's own loading flag. Loading and failure of the members do not
  // change it; they are reported through the membersState variable.
  quillon::ViewRef build(quillon::BuildContext&) override {
    return render::buildLifecycleSlot(view().slots, view().controller->loading()
                                                        ? render::TovikAsyncState::loading
                                                        : render::TovikAsyncState::ready);
  }

 private:
  platform::WorkspaceController& controller() { return *view().controller; }

  // Called at the start and again for a new controller. The listener can fire often, and the keys
  // kept by the two loaders turn repeated calls into early returns when nothing relevant has
  // changed.
  void listen() {
    listening_ = controller().addListener([this] {
      if (!mounted()) return;
      publish(true);
      loadMembers();
      loadInvitations();
      setState([] {});
    });
  }

  // Starts a fetch when the selected workspace or its members revision differs from the last one
  // asked for. The key joins both: for workspace w1, going from revision 3 to 4 changes "w1#3" to
  // "w1#4" and fetches again.
  void loadMembers() {
    const std::optional<platform::Workspace> current = controller().current();
    if (!current) {
      members_.clear();
      membersFailed_ = membersLoading_ = false;
      // Forgetting the key makes a later selection of the same workspace load its members anew,
      // and also makes a fetch still under way drop its result.
      membersKey_.reset();
      publish(true);
      return;
    }
    const std::string key = current->id + "#" + std::to_string(controller().membersRevision());
    if (membersKey_ == key) return;
    // Set before the fetch starts, so notifications that arrive meanwhile do not start a second
    // one. A failed fetch keeps the key too, so the next try comes with another workspace or
    // revision, or after the selection was empty.
    membersKey_ = key;
    // The old rows go at once, so that one workspace's members and transfers are not shown under
    // another while the new ones load.
    members_.clear();
    outgoing_.clear();
    membersFailed_ = false;
    membersLoading_ = true;
    publish(true);
    (void)fetchMembers(current->id, key, alive_.token());
  }

  // Fetches the members and then the outgoing transfers. The arguments are taken by value because
  // the coroutine goes on after loadMembers has returned and its locals are gone.
  base::Future<void> fetchMembers(std::string id, std::string key, base::LifetimeToken alive) {
    std::vector<platform::WorkspaceMember> members;
    bool failed = false;
    try {
      members = co_await controller().members(id);
    } catch (...) {
      failed = true;
    }
    // Much may have happened during the wait. If the user moved from w1 to w2, membersKey_ now
    // starts with "w2#" and the late answer for w1 is dropped; the flags are left to the newer
    // fetch.
    if (alive.ended() || !mounted() || membersKey_ != key) co_return;
    if (failed) {
      members_.clear();
      membersFailed_ = true;
      membersLoading_ = false;
      publish(true);
      setState([] {});
      co_return;
    }
    members_ = std::move(members);
    // The members count as ready before the transfers are asked for, so a publish caused by the
    // listener during the next wait already shows them.
    membersFailed_ = membersLoading_ = false;
    std::vector<platform::WorkspaceTransfer> outgoing;
    // A failure here leaves the transfer list empty and does not turn membersState to "failed",
    // because the members themselves did arrive.
    try {
      outgoing = co_await controller().outgoingTransfers(id);
    } catch (...) {
    }
    // The second wait needs the same check again, since the selection may have changed during it.
    if (alive.ended() || !mounted() || membersKey_ != key) co_return;
    outgoing_ = std::move(outgoing);
    publish(true);
    setState([] {});
  }

  // Asks the controller to load when the selected id differs from the last one asked for. With
  // nothing asked yet and no selection it does nothing; going from w1 to no selection does count
  // as a change and loads once.
  void loadInvitations() {
    const std::optional<std::string> id = controller().currentId();
    if (invitationsKey_ && *invitationsKey_ == id) return;
    if (!invitationsKey_ && !id) return;
    // Recorded before the call, so that if loading notifies the listener, the nested call finds
    // the same id and returns instead of loading again.
    invitationsKey_ = id;
    (void)controller().loadInvitations();
  }

  // Computes every value from the controller, the drafts and the fetched lists, then writes them
  // one by one. The first call, from didChangeDependencies, is the one that passes false for
  // announce.
  void publish(bool announce) {
    platform::WorkspaceController& c = controller();
    const Drafts& drafts = view().drafts;
    const std::string suggestion = drafts.touched ? std::string() : c.slugFor(drafts.name);
    // The address in effect is the typed one once the user has touched the field, and the
    // suggestion before that; either is checked for problems. An empty address reports no issue,
    // so a blank form shows no complaint.
    const std::string address = drafts.touched ? drafts.slug : suggestion;
    std::string issue;
    if (!address.empty())
      if (const auto found = c.slugIssueFor(address)) issue = platform::workspaceSlugIssueName(*found);
    const std::optional<platform::Workspace> current = c.current();
    const std::string currentId = current ? current->id : "";

    // The has_value test for isCurrent matters because currentId is empty without a selection. A
    // workspace whose id holds a colon keeps its select and delete actions but gets an empty
    // rename action.
    std::vector<TovikValue> items;
    for (const platform::Workspace& w : c.workspaces())
      items.push_back(productRow(
          {{"id", w.id},
           {"name", w.name},
           {"slug", w.slug},
           {"isCurrent", current.has_value() && w.id == currentId},
           {"ownerUserId", w.ownerUserId.value_or("")},
           {"selectAction", "select-workspace:" + w.id},
           {"renameAction", splitsCleanly(w.id, "rename", *view().toldIds) ? "rename-workspace:" + w.id : ""},
           {"deleteAction", "delete-workspace:" + w.id}}));
    std::vector<TovikValue> members;
    for (const platform::WorkspaceMember& m : members_) members.push_back(memberRow(m, *view().toldIds));
    std::vector<TovikValue> sent, received, offered, outgoing;
    for (const auto& i : c.invitations())
      sent.push_back(productRow({{"invitationId", i.invitationId},
                                 {"email", i.email},
                                 {"role", platform::workspaceRoleName(i.role)},
                                 {"revokeAction", "revoke-invitation:" + i.invitationId}}));
    for (const auto& i : c.myInvitations())
      received.push_back(productRow({{"invitationId", i.invitationId},
                                     {"workspaceName", i.workspaceName},
                                     {"workspaceSlug", i.workspaceSlug},
                                     {"role", platform::workspaceRoleName(i.role)},
                                     {"acceptAction", "accept-invitation:" + i.invitationId},
                                     {"declineAction", "decline-invitation:" + i.invitationId}}));
    for (const auto& t : c.myTransfers())
      offered.push_back(productRow({{"transferId", t.transferId},
                                    {"workspaceName", t.workspaceName},
                                    {"workspaceSlug", t.workspaceSlug},
                                    {"acceptAction", "accept-transfer:" + t.transferId},
                                    {"declineAction", "decline-transfer:" + t.transferId}}));
    // A transfer names its recipient by user id, so the email is looked up among the fetched
    // members. With no match, the row shows the recipient value as it came.
    for (const auto& t : outgoing_) {
      std::string email = t.recipient;
      for (const platform::WorkspaceMember& m : members_)
        if (m.userId == t.recipient) {
          email = m.email;
          break;
        }
      outgoing.push_back(productRow({{"transferId", t.transferId},
                                     {"email", email},
                                     {"revokeAction", "revoke-transfer:" + t.transferId}}));
    }
    // Failure is tested first, then loading. Before any fetch both flags are false and the state
    // reads "ready" with an empty list.
    const char* membersState = membersFailed_ ? "failed" : membersLoading_ ? "loading" : "ready";
    // The sizes are taken now because the lists are moved into the values below, and a count read
    // after its move would no longer be reliable.
    const std::size_t itemCount = items.size(), memberCount = members.size(), sentCount = sent.size(),
                      receivedCount = received.size(), offeredCount = offered.size(),
                      outgoingCount = outgoing.size();
    // One value for each name in kOutputs, in that order. A touched address puts an empty value
    // first to hold the position, and the loop below skips it.
    const std::vector<TovikValue> values = {drafts.touched ? TovikValue() : TovikValue(suggestion),
                                            issue,
                                            c.error() ? platform::workspaceErrorName(*c.error()) : "",
                                            TovikValue::list(std::move(items)),
                                            workspaceCount(itemCount),
                                            TovikValue::list(std::move(members)),
                                            workspaceCount(memberCount),
                                            c.loading(),
                                            membersState,
                                            TovikValue::list(std::move(sent)),
                                            workspaceCount(sentCount),
                                            TovikValue::list(std::move(received)),
                                            workspaceCount(receivedCount),
                                            c.invitationsFailed() ? "failed" : "ready",
                                            TovikValue::list(std::move(offered)),
                                            workspaceCount(offeredCount),
                                            current ? current->ownerUserId.value_or("") : std::string(),
                                            TovikValue::list(std::move(outgoing)),
                                            workspaceCount(outgoingCount),
                                            c.errorCode().value_or("")};
    for (std::size_t i = 0; i < values.size(); ++i) {
      // The suggestion is left alone once the address was typed.
      if (i == 0 && drafts.touched) continue;
      editor::writeEditorOutput(view().outputs[i], values[i], !announce);
    }
  }

  quillon::ListenerHandle listening_;
  bool started_ = false;
  std::vector<platform::WorkspaceMember> members_;
  std::vector<platform::WorkspaceTransfer> outgoing_;
  bool membersFailed_ = false, membersLoading_ = false;
  // Workspace id and revision of the last members fetch; empty while no workspace is selected.
  // fetchMembers compares it with its own key to recognise a late result.
  std::optional<std::string> membersKey_;
  // Two levels of optional: the outer one is empty until a load was asked for, and the inner one
  // is empty when that load was for no selection.
  std::optional<std::optional<std::string>> invitationsKey_;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> WorkspacesDataView::createState() const {
  return std::make_unique<WorkspacesDataState>();
}

}  // namespace

WorkspacesDataBuilder::WorkspacesDataBuilder(platform::WorkspaceController& controller)
    : TovikMultiWidgetBuilder("WorkspacesData"), controller_(controller) {}

// Absent drafts become empty strings and an absent slugTouched becomes false, so a document
// without a create form works too. The told ids are passed as a plain pointer, and the builder
// must therefore outlive the views it makes.
quillon::ViewRef WorkspacesDataBuilder::build(const render::TovikParamsPtr& params,
                                              const std::vector<language::TovikElementPtr>& children) const {
  Drafts drafts{params->get<std::optional<std::string>>("nameDraft").value_or(""),
                params->get<std::optional<std::string>>("slugDraft").value_or(""),
                params->get<std::optional<bool>>("slugTouched").value_or(false)};
  std::vector<TovikValue> outputs;
  // Follows kOutputs so that position i here is the target of value i in publish.
  for (const std::string& name : kOutputs) outputs.push_back((*params)[name]);
  return quillon::makeView<WorkspacesDataView>(
      &controller_, toldIds_.get(), std::move(drafts), std::move(outputs),
      render::TovikLifecycleSlots::fromChildren(children), params->getWidgetKey());
}

const render::TovikParamTable* WorkspacesDataBuilder::paramTable() const {
  // Built on the first call and kept for the rest of the program, so the returned pointer stays
  // valid. The output parameters come from kOutputs, which makes a name added there a known
  // parameter as well.
  static const render::TovikParamTable table = [] {
    std::vector<render::TovikParamSpec> specs = {
        render::tovikParamSpec("nameDraft", "String?", std::nullopt, "The name typed into the create form."),
        render::tovikParamSpec("slugDraft", "String?", std::nullopt,
                               "The address typed into the create form."),
        render::tovikParamSpec("slugTouched", "bool?", std::nullopt, "Whether the address was typed.")};
    for (const std::string& name : kOutputs)
      specs.push_back(
          render::tovikParamSpec(name, "dynamic", std::nullopt, "Variable the element publishes into."));
    specs.push_back(render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."));
    return render::TovikParamTable{"Publishes the workspaces, members, invitations and transfers.",
                                   std::move(specs),
                                   {{std::nullopt, false}},
                                   false};
  }();
  return &table;
}

}  // namespace tovik::product_ui
