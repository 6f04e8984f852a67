/*
 * Builds the remote-facing pieces of the git window as plain functions: the row for the remote,
 * the question that waits for an answer, and the connect form. They read the session while
 * building and return a fresh view tree, so a change in the session shows only after the window
 * rebuilds. Presses go back into the same session, and longer work is started with base::detach
 * without waiting for it. Nothing is kept here: the typed address and token live in the
 * controllers the caller passes in, and the session and those fields must outlive the views, since
 * the button actions refer to them.
 */
#include <functional>

#include "editor/builders/studio_shell_style.h"
#include "editor/git_window/git_window_parts.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/git_window_texts.h"
#include "git/session/git_session.h"
#include "git/ssh/git_url.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/material/text_field.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace {

using Action = std::function<void()>;

// An empty action is a legal argument: the rows below pass one when a press must do nothing at the
// moment.
quillon::ViewRef button(const std::string& text, Action action, const std::string& key,
                        editor_ui::TovikButtonVariant variant = editor_ui::TovikButtonVariant::secondary) {
  return keyedGitView(std::make_shared<editor_ui::TovikButton>(text, std::move(action), variant), key);
}

quillon::ViewRef row(quillon::ViewList items, double spacing = 8) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  return quillon::makeView<quillon::Row>(std::move(items), config);
}

// The field is made anew on each build, so the typed text has to live in the controller, which the
// caller keeps and shares.
quillon::ViewRef field(std::shared_ptr<quillon::TextEditingController> controller, const std::string& hint,
                       bool obscure, const std::string& key, std::uint32_t textColor) {
  auto input = std::make_shared<quillon::TextField>();
  input->controller = std::move(controller);
  input->obscureText = obscure;
  // The typed text in the studio's text colour: the toolkit's own is as faint as the hint here.
  input->style = quillon::TextStyle{.color = quillon::Color(textColor)};
  quillon::InputDecoration decoration;
  decoration.hintText = hint;
  input->decoration = decoration;
  return keyedGitView(input, key);
}

// A running test outranks an earlier result, so a second try shows progress and not the old
// answer. An empty string means there is nothing to tell, and the form then adds no line. With
// testing false and testResult "fail", the text is remoteRefused with the draft's testError in it.
std::string outcomeOfTest(const GitConnectDraft& draft, const editor_ui::GitWindowTexts& texts) {
  if (draft.testing) return texts.testing;
  if (draft.testResult == "ok") return texts.remoteAnswered;
  if (draft.testResult == "fail") return texts.remoteRefused(draft.testError);
  return "";
}

}  // namespace

// The key sits on a wrapper, so a view that takes no key of its own can still carry one.
quillon::ViewRef keyedGitView(quillon::ViewRef view, const std::string& key) {
  return quillon::makeView<quillon::KeyedSubtree>(std::move(view), quillon::makeValueKey(key));
}

// Shows either a lone connect button or the address with its five actions. Whether a button works
// is settled here, at the build, and not at the press.
quillon::ViewRef gitRemoteRow(quillon::BuildContext& context, GitSession& session) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::GitWindowTexts& texts = editor_ui::gitWindowTexts(editor_ui::EditorLocalizations::maybeOf(context));
  const bool idle = session.busyOp().empty();
  // Turns an action into an empty one while an operation runs. It holds its own copy of idle, so
  // the row must be rebuilt when busyOp changes for the buttons to come back.
  auto when = [idle](Action action) { return idle ? std::move(action) : Action(); };
  quillon::ViewList items{studio_style::label(texts.remote, 12, colors.textMuted, true)};
  // Without a remote the row ends here; the empty Expanded takes the free width and pushes the
  // button to the far end.
  if (!session.remote().isConnected()) {
    items.push_back(studio_style::label(texts.none, 12, colors.textSecondary));
    items.push_back(quillon::makeView<quillon::Expanded>(quillon::SizedBox::shrink()));
    items.push_back(button(texts.connectEllipsis, when([&session] { session.openConnect(); }), "git-connect"));
    return row(std::move(items));
  }
  items.push_back(quillon::makeView<quillon::Expanded>(
      keyedGitView(studio_style::label(session.remote().url, 12, colors.textPrimary), "git-remote-url")));
  // Not over a stopped pull: it is continued or aborted first.
  auto unlessIntegrating = [&session, &when](Action action) {
    // Runs while the row is being built and does not leave this function, which is why it may
    // refer to the local when. Pull and push need both an idle session and no integration under
    // way; fetch, connection and disconnect need only the first.
    return session.integrating() ? Action() : when(std::move(action));
  };
  items.push_back(button(texts.pull, unlessIntegrating([&session] { base::detach(session.pull()); }), "git-pull"));
  items.push_back(button(texts.push, unlessIntegrating([&session] { base::detach(session.push()); }), "git-push"));
  items.push_back(button(texts.fetch, when([&session] { base::detach(session.fetch()); }), "git-fetch",
                         editor_ui::TovikButtonVariant::ghost));
  // The key is the same as that of the connect button above; the early return keeps the two out of
  // one row.
  items.push_back(button(texts.connection, when([&session] { session.openConnect(); }), "git-connect",
                         editor_ui::TovikButtonVariant::ghost));
  items.push_back(button(texts.disconnect, when([&session] { session.askDisconnect(); }), "git-disconnect",
                         editor_ui::TovikButtonVariant::ghost));
  return row(std::move(items));
}

// Returns null when nothing is pending, and the window then adds no row. The actions hold the
// session and not the pending entry, which may be gone by the time a button is pressed.
quillon::ViewRef gitPendingRow(quillon::BuildContext& context, GitSession& session) {
  const std::optional<GitPending>& pending = session.pending();
  if (!pending) return nullptr;
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::GitWindowTexts& texts = editor_ui::gitWindowTexts(editor_ui::EditorLocalizations::maybeOf(context));
  // Anything but a disconnect is worded as an abort, so a new kind needs a case of its own here.
  const bool disconnecting = pending->kind == GitPendingKind::disconnect;
  const std::string question =
      disconnecting ? texts.disconnectQuestion(pending->label) : texts.abortQuestion(pending->label);
  quillon::ViewList items{quillon::makeView<quillon::Expanded>(
      keyedGitView(studio_style::paragraph(question, 12, colors.textPrimary), "git-pending"))};
  items.push_back(button(
      disconnecting ? texts.disconnect : texts.abort, [&session] { (void)session.confirmPending(); },
      "git-pending-confirm", editor_ui::TovikButtonVariant::primary));
  items.push_back(button(
      texts.cancel, [&session] { session.cancelPending(); }, "git-pending-cancel",
      editor_ui::TovikButtonVariant::ghost));
  return row(std::move(items));
}

// The actions keep a reference to fields, so the caller must pass an object that lives as long as
// the view, not a temporary.
quillon::ViewRef gitConnectView(quillon::BuildContext& context, GitSession& session,
                                const GitConnectFields& fields) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::GitWindowTexts& texts = editor_ui::gitWindowTexts(editor_ui::EditorLocalizations::maybeOf(context));
  const GitConnectDraft& draft = session.connectDraft();
  // A running test blocks the form like any other operation, so neither a second test nor a
  // connect can start beside it.
  const bool idle = session.busyOp().empty() && !draft.testing;
  auto when = [idle](Action action) { return idle ? std::move(action) : Action(); };
  quillon::ViewList rows{
      studio_style::label(texts.connectTitle, 14, colors.textPrimary, true),
      studio_style::paragraph(texts.connectLead, 12, colors.textSecondary),
      field(fields.url, texts.remoteAddress, false, "git-connect-url", colors.textPrimary)};
  // The draft's method decides, not the text in the field: ssh shows a public key to copy,
  // anything else asks for a token.
  if (draft.method == "ssh") {
    const std::string key = draft.sshKeyReady ? draft.sshPublicKey : texts.noKeyYet;
    rows.push_back(studio_style::label(texts.addPublicKey, 12, colors.textMuted));
    rows.push_back(keyedGitView(studio_style::paragraph(key, 11, colors.textPrimary), "git-ssh-key"));
    // A missing ssh outranks a missing key: with both absent the reader sees the noOpenSsh text
    // and no button to create a key.
    if (!draft.sshAvailable) {
      rows.push_back(studio_style::paragraph(texts.noOpenSsh, 12, colors.error));
    } else if (!draft.sshKeyReady) {
      rows.push_back(button(texts.createKey, when([&session] { base::detach(session.newSshKey()); }), "git-ssh-new"));
    }
  } else {
    rows.push_back(field(fields.token, texts.accessToken, true, "git-connect-token", colors.textPrimary));
  }
  if (const std::string result = outcomeOfTest(draft, texts); !result.empty()) {
    const auto shade = draft.testResult == "fail" ? colors.error : colors.textSecondary;
    rows.push_back(keyedGitView(studio_style::label(result, 12, shade), "git-connect-result"));
  }
  // Reads the address at the press, so the test goes by what stands in the field then. The Test
  // action takes a copy of this lambda, because the local is gone once the form is built.
  auto method = [&fields] { return git::isSshGitUrl(fields.url->text()) ? "ssh" : "https"; };
  rows.push_back(row({
      button(texts.back, when([&session] { session.closeConnect(); }), "git-connect-back",
             editor_ui::TovikButtonVariant::ghost),
      quillon::makeView<quillon::Expanded>(quillon::SizedBox::shrink()),
      button(texts.test, when([&session, &fields, method] {
               base::detach(session.testConnection(fields.url->text(), method(), fields.token->text()));
             }),
             "git-connect-test"),
      button(texts.connect, when([&session, &fields] {
               // A project without a repository takes the remote's history instead.
               if (session.state() == GitSessionState::noRepo)
                 base::detach(session.attach(fields.url->text(), fields.token->text()));
               else
                 base::detach(session.connect(fields.url->text(), fields.token->text()));
             }),
             "git-connect-go", editor_ui::TovikButtonVariant::primary),
  }));
  // The column is only as tall as its rows, and stretch gives the text fields the full width.
  quillon::FlexConfig column;
  column.mainAxisSize = quillon::MainAxisSize::min;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  column.spacing = 10;
  return keyedGitView(quillon::makeView<quillon::Column>(std::move(rows), column), "git-connect-view");
}

}  // namespace tovik::editor
