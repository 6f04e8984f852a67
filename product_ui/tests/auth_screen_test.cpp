#include "product_ui/screens/auth_screen.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/async/stream_controller.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "platform/client/account_model/auth_cubit.h"
#include "product_ui/data/auth_form_data.h"
#include "product_ui/screens/auth_actions.h"
#include "product_ui/screens/auth_flows.h"
#include "product_ui/screens/sign_in_gate.h"
#include "product_ui/auth/auth_form_controller.h"
#include "render/tests/document_ambient.h"
#include "product_ui/tests/product_screen_fixture.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "render/register/tovik_register.h"
#include "render/tests/picture_compare.h"
#include "render/tests/scoped_builders.h"

namespace tovik::product_ui {
namespace {

using platform::AccountError;
using platform::AccountState;

// A sign-in holder that answers from a script and writes down what it was asked.
class ScriptedAuth final : public platform::AuthCubit {
 public:
  struct Answer {
    bool ok = true;
    std::optional<AccountError> error;
    bool throws = false;
    // Held back until `release`.
    bool held = false;
  };
  std::deque<Answer> answers;
  std::vector<std::string> calls;
  std::chrono::milliseconds cooldown{0};
  std::vector<base::Promise<bool>> heldBack;

  const AccountState& state() const override { return state_; }
  base::Stream<AccountState> states() const override { return states_.stream(); }
  const std::vector<std::string>& accounts() const override { return accounts_; }
  void emit(AccountState state) {
    state_ = std::move(state);
    states_.add(state_);
  }

  base::Future<void> restoreSession() override { return base::makeReadyFuture(); }
  base::Future<bool> login(std::string email, std::string password) override {
    return answer("login " + email + " " + password);
  }
  base::Future<bool> signup(std::string email, std::string password) override {
    return answer("signup " + email + " " + password);
  }
  base::Future<void> signOut() override { return base::makeReadyFuture(); }
  base::Future<void> switchAccount(std::string) override { return base::makeReadyFuture(); }
  base::Future<bool> forgotPassword(std::string email) override { return answer("forgot " + email); }
  base::Future<bool> resendVerification(std::string email) override { return answer("resend " + email); }
  base::Future<bool> resetPassword(std::string password, std::string token) override {
    return answer("reset " + token + " " + password);
  }
  base::Future<bool> changePassword(std::string, std::string) override { return answer("change"); }
  std::chrono::milliseconds emailCooldown() const override { return cooldown; }
  void markNeedsReauth() override {}

  void release(bool ok) {
    base::Promise<bool> promise = std::move(heldBack.front());
    heldBack.erase(heldBack.begin());
    promise.setValue(ok);
  }

 private:
  base::Future<bool> answer(std::string call) {
    calls.push_back(std::move(call));
    const Answer next = answers.empty() ? Answer{} : answers.front();
    if (!answers.empty()) answers.pop_front();
    if (next.held) {
      heldBack.emplace_back();
      return heldBack.back().future();
    }
    if (next.error) emit(state_.withError(next.error));
    if (next.throws)
      return base::makeFailedFuture<bool>(std::make_exception_ptr(std::runtime_error("no network")));
    return base::makeReadyFuture(next.ok);
  }

  AccountState state_;
  base::StreamController<AccountState> states_;
  std::vector<std::string> accounts_;
};

std::string submitAction(const std::string& email, const std::string& password,
                         const std::string& code = "") {
  return "auth.submit:[\"" + email + "\",\"" + password + "\",\"" + code + "\"]";
}

// A session of the flows on a loop whose clock moves only by hand.
struct Flows {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  ScriptedAuth auth;
  std::shared_ptr<AuthSession> session;
  int closed = 0;
  std::vector<std::string> referrals;

  explicit Flows(AuthFormMode mode = AuthFormMode::signIn) {
    session = std::make_shared<AuthSession>(
        AuthSession{auth, std::make_shared<AuthFormController>(mode, loop), [this] { ++closed; },
                    [this](const std::string& code) { referrals.push_back(code); }});
  }
  AuthFormController& form() { return *session->form; }
  bool send(const std::string& action) {
    const bool handled = handleAuthAction(session, action);
    loop.runUntilIdle();
    return handled;
  }
};

TEST(AuthActions, DecodesEachActionAndTakesEveryPasswordCarrier) {
  struct Case {
    std::string action;
    bool taken;
    std::size_t kind;
    std::string first, second;
  };
  const std::vector<Case> cases = {
      {"auth.mode:verify", true, 0, "verify", ""},
      {"auth.mode:nowhere", true, 0, "", ""},
      {"auth.submit:[\"a@x\",\"secret\",\"R1\"]", true, 1, "a@x", "secret"},
      {"auth.submit:[\"a@x\",5]", true, 1, "a@x", "5"},
      {"auth.submit:not json", true, 1, "", ""},
      {"auth.submit:{\"email\":\"a@x\"}", true, 1, "", ""},
      {"auth.forgot: a b%20", true, 2, " a b%20", ""},
      {"auth.reset:[\"code\",\"new-password\"]", true, 3, "code", "new-password"},
      {"auth.reset:[]", true, 3, "", ""},
      {"auth.resend", true, 4, "", ""},
      {"auth.close", true, 5, "", ""},
      // Without the colon the payload may still be a password: taken, and nothing done.
      {"auth.submit[\"a@x\",\"secret\"]", true, 6, "", ""},
      {"auth.reset", true, 6, "", ""},
      {"auth.resend:now", false, 0, "", ""},
      {"navigate:/home", false, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    const std::optional<AuthAction> parsed = parseAuthAction(c.action);
    ASSERT_EQ(parsed.has_value(), c.taken);
    if (!parsed) continue;
    EXPECT_EQ(parsed->index(), c.kind);
    if (const auto* mode = std::get_if<AuthModeAction>(&*parsed)) {
      EXPECT_EQ(mode->mode ? authFormModeName(*mode->mode) : "", c.first);
    }
    if (const auto* submit = std::get_if<AuthSubmitAction>(&*parsed)) {
      EXPECT_EQ(submit->email, c.first);
      EXPECT_EQ(submit->password.text(), c.second);
    }
    if (const auto* forgot = std::get_if<AuthForgotAction>(&*parsed)) {
      EXPECT_EQ(forgot->email, c.first);
    }
    if (const auto* reset = std::get_if<AuthResetAction>(&*parsed)) {
      EXPECT_EQ(reset->code, c.first);
      EXPECT_EQ(reset->password.text(), c.second);
    }
  }
}

TEST(AuthFlows, ChecksComeBeforeAnyRequest) {
  struct Case {
    const char* what;
    AuthFormMode mode;
    std::string action;
    std::optional<AccountError> error;
    std::vector<std::string> calls;
  };
  const std::string eleven = "abcdefghijk", twelve = "abcdefghijkl";
  // Eleven characters of two bytes each are still eleven.
  const std::string elevenCyrillic = "пароль-длин";
  const std::vector<Case> cases = {
      {"e-mail of spaces",
       AuthFormMode::signIn,
       submitAction("   ", "pw"),
       AccountError::credentialsRequired,
       {}},
      {"no password", AuthFormMode::signIn, submitAction("a@x", ""), AccountError::credentialsRequired, {}},
      {"not JSON", AuthFormMode::signIn, "auth.submit:{oops", AccountError::credentialsRequired, {}},
      {"sign-up of 11", AuthFormMode::signUp, submitAction("a@x", eleven), AccountError::weakPassword, {}},
      {"sign-up of 11 letters",
       AuthFormMode::signUp,
       submitAction("a@x", elevenCyrillic),
       AccountError::weakPassword,
       {}},
      {"sign-up of 12",
       AuthFormMode::signUp,
       submitAction(" a@x ", twelve),
       std::nullopt,
       {"signup a@x " + twelve}},
      {"sign-in of 1", AuthFormMode::signIn, submitAction("a@x", "p"), std::nullopt, {"login a@x p"}},
      {"reset code of spaces",
       AuthFormMode::reset,
       "auth.reset:[\"  \",\"" + twelve + "\"]",
       AccountError::resetTokenInvalid,
       {}},
      {"reset of 11",
       AuthFormMode::reset,
       "auth.reset:[\"c-1\",\"" + eleven + "\"]",
       AccountError::weakPassword,
       {}},
      {"reset of 12",
       AuthFormMode::reset,
       "auth.reset:[\"c-1\",\"" + twelve + "\"]",
       std::nullopt,
       {"reset c-1 " + twelve}},
      {"forgot of spaces", AuthFormMode::forgot, "auth.forgot:  ", AccountError::emailRequired, {}},
      {"dropped carrier", AuthFormMode::signIn, "auth.submit[\"a@x\",\"pw\"]", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Flows flows(c.mode);
    EXPECT_TRUE(flows.send(c.action));
    EXPECT_EQ(flows.form().error(), c.error);
    EXPECT_EQ(flows.auth.calls, c.calls);
    EXPECT_FALSE(flows.form().submitting());
  }
}

TEST(AuthFlows, FailuresEndAsFormErrorsAndSubmittingClears) {
  struct Case {
    const char* what;
    AuthFormMode mode;
    std::string action;
    ScriptedAuth::Answer answer;
    AccountError shown;
    AuthFormMode after;
  };
  const std::string twelve = "abcdefghijkl";
  const std::vector<Case> cases = {
      {"refused sign-in",
       AuthFormMode::signIn,
       submitAction("a@x", "pw"),
       {false, AccountError::badCredentials},
       AccountError::badCredentials,
       AuthFormMode::signIn},
      {"refused without a reason",
       AuthFormMode::signIn,
       submitAction("a@x", "pw"),
       {false},
       AccountError::signInFailed,
       AuthFormMode::signIn},
      {"sign-in without an answer",
       AuthFormMode::signIn,
       submitAction("a@x", "pw"),
       {false, std::nullopt, true},
       AccountError::signInFailed,
       AuthFormMode::signIn},
      {"sign-up without an answer",
       AuthFormMode::signUp,
       submitAction("a@x", twelve),
       {false, std::nullopt, true},
       AccountError::signUpFailed,
       AuthFormMode::signUp},
      {"taken e-mail",
       AuthFormMode::signUp,
       submitAction("a@x", twelve),
       {false, AccountError::emailTaken},
       AccountError::emailTaken,
       AuthFormMode::signUp},
      {"forgot refused",
       AuthFormMode::forgot,
       "auth.forgot:a@x",
       {false},
       AccountError::emailRateLimited,
       AuthFormMode::forgot},
      {"reset refused",
       AuthFormMode::reset,
       "auth.reset:[\"c\",\"" + twelve + "\"]",
       {false},
       AccountError::resetTokenInvalid,
       AuthFormMode::reset},
      {"reset expired",
       AuthFormMode::reset,
       "auth.reset:[\"c\",\"" + twelve + "\"]",
       {false, AccountError::resetTokenInvalid},
       AccountError::resetTokenInvalid,
       AuthFormMode::reset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Flows flows(c.mode);
    flows.auth.answers.push_back(c.answer);
    flows.send(c.action);
    EXPECT_EQ(flows.form().error(), c.shown);
    EXPECT_FALSE(flows.form().submitting());
    EXPECT_EQ(flows.form().mode(), c.after);
    EXPECT_EQ(flows.closed, 0);
  }
}

TEST(AuthFlows, SignUpGoesToVerificationWhoseResendWaitsForTheCooldown) {
  Flows flows(AuthFormMode::signUp);
  flows.auth.cooldown = std::chrono::milliseconds(3500);
  flows.send(submitAction(" new@x ", "abcdefghijkl", "  FRIEND-7  "));
  EXPECT_EQ(flows.referrals, std::vector<std::string>{"FRIEND-7"});
  EXPECT_EQ(flows.form().mode(), AuthFormMode::verify);
  EXPECT_EQ(flows.form().email, "new@x");
  EXPECT_EQ(flows.form().cooldown(), 3);
  EXPECT_EQ(flows.closed, 0);

  flows.send("auth.resend");
  EXPECT_EQ(flows.auth.calls.size(), 1u) << "a resend during the cooldown asked the platform";
  flows.clock.advance(std::chrono::seconds(2));
  EXPECT_EQ(flows.form().cooldown(), 1);
  flows.send("auth.resend");
  EXPECT_EQ(flows.auth.calls.size(), 1u);
  flows.clock.advance(std::chrono::seconds(1));
  EXPECT_TRUE(flows.form().canResend());

  flows.auth.cooldown = std::chrono::seconds(60);
  flows.send("auth.resend");
  EXPECT_EQ(flows.auth.calls.back(), "resend new@x");
  EXPECT_FALSE(flows.form().submitting());
  EXPECT_EQ(flows.form().cooldown(), 60);

  // A refused resend still starts the platform's cooldown and says why.
  flows.clock.advance(std::chrono::seconds(60));
  flows.auth.answers.push_back({false});
  flows.send("auth.resend");
  EXPECT_EQ(flows.form().error(), AccountError::emailRateLimited);
  EXPECT_EQ(flows.form().cooldown(), 60);
}

TEST(AuthFlows, ForgotThenResetThenSignInCloses) {
  Flows flows;
  flows.auth.cooldown = std::chrono::seconds(60);
  flows.send("auth.mode:forgot");
  flows.send("auth.forgot: me@x ");
  EXPECT_EQ(flows.form().mode(), AuthFormMode::reset);
  EXPECT_EQ(flows.form().email, "me@x");
  EXPECT_EQ(flows.form().cooldown(), 60);
  flows.send("auth.reset:[\"c-42\",\"a new password\"]");
  EXPECT_EQ(flows.form().mode(), AuthFormMode::signIn);
  flows.send(submitAction("me@x", "a new password"));
  EXPECT_EQ(flows.closed, 1);
  EXPECT_EQ(flows.auth.calls, (std::vector<std::string>{"forgot me@x", "reset c-42 a new password",
                                                        "login me@x a new password"}));
}

TEST(AuthFlows, ModesAndCloseAreHandledAndARemovedScreenKeepsNoTrace) {
  Flows flows;
  EXPECT_TRUE(flows.send("auth.mode:elsewhere"));
  EXPECT_EQ(flows.form().mode(), AuthFormMode::signIn);
  flows.form().setError(AccountError::badCredentials);
  EXPECT_TRUE(flows.send("auth.mode:signIn"));
  EXPECT_EQ(flows.form().error(), std::nullopt) << "choosing a step clears its error";
  EXPECT_TRUE(flows.send("auth.close"));
  EXPECT_EQ(flows.closed, 1);
  EXPECT_FALSE(flows.send("navigate:/home"));

  flows.auth.answers.push_back({true, std::nullopt, false, true});
  flows.send(submitAction("a@x", "pw"));
  EXPECT_TRUE(flows.form().submitting());
  flows.session->shown = false;
  flows.auth.release(true);
  flows.loop.runUntilIdle();
  EXPECT_EQ(flows.closed, 1) << "a removed screen closed its route";
  EXPECT_TRUE(flows.form().submitting());
}

// The screen itself: its document, its slot, the holder's errors and its one-line fallback.
struct ScreenCase {
  // First, so that it puts the names back after everything the builders hold is gone.
  render::testing::ScopedBuilders scopedBuilders_;
  screen_fixture::ScreenHost host{{1000, 800}};
  render::testing::DocumentAmbient ambient;
  ScriptedAuth auth;
  int closed = 0;

  // The studio registers the element that reads the active form along with the others.
  explicit ScreenCase(const std::string& locale = "en") : ambient(locale) {
    scopedBuilders_.add(
        {std::make_shared<AuthFormDataBuilder>([] { return activeAuthForm(); })});
  }

  quillon::ViewRef screen(MarkupLoader load, bool registering = false) {
    return quillon::makeView<AiAuthScreen>(
        auth, std::move(load), registering, [this] { ++closed; }, nullptr);
  }
  static MarkupLoader sealed() {
    return
        [](const std::string& name) { return base::makeReadyFuture(screen_fixture::sealedDocument(name)); };
  }
};

TEST(AuthScreen, HoldsTheActiveFormWhileShownAndFollowsTheHolder) {
  ScreenCase c;
  c.host.show(c.screen(ScreenCase::sealed(), true));
  ASSERT_EQ(c.host.surfaces().at(0)->shownKind(), "markup");
  EXPECT_TRUE(c.host.lines.empty()) << c.host.lines.at(0);
  const std::shared_ptr<AuthFormController> form = activeAuthForm();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->mode(), AuthFormMode::signUp);
  EXPECT_TRUE(c.host.shows("Create an account"));
  EXPECT_TRUE(c.host.shows("Referral code (optional)"));

  c.auth.emit(AccountState::signedOut().withError(AccountError::rateLimited));
  c.host.settle();
  EXPECT_EQ(form->error(), AccountError::rateLimited);
  EXPECT_TRUE(c.host.shows("Too many attempts. Try again later."));
  c.auth.emit(AccountState::signedOut());
  c.host.settle();
  EXPECT_EQ(form->error(), std::nullopt);
  EXPECT_FALSE(c.host.shows("Too many attempts. Try again later."));

  c.host.tap("Already have an account? Sign in");
  EXPECT_EQ(form->mode(), AuthFormMode::signIn);
  EXPECT_TRUE(c.host.shows("Sign in to TOVIK"));
  EXPECT_FALSE(c.host.shows("Referral code (optional)"));

  c.host.show(quillon::SizedBox::shrink());
  EXPECT_FALSE(activeAuthForm());
}

TEST(AuthScreen, ABrokenDocumentShowsTheOneLineAndPrintsItsReason) {
  struct Case {
    const char* kind;
    screen_fixture::Text main;
    std::string reason;  // empty: only its start is fixed
  };
  const std::vector<Case> cases = {
      {"removed", std::nullopt, "пуст или не найден"},
      {"blank", "  \n\t \n", "пуст или не найден"},
      {"unparsable", "Column\n  Anim duration: 1.5s\n", ""},
      {"missing import", "import parts\nText \"x\"\n", "не найден импорт `chrome/parts`"},
      {"macros only", "@Card\n  Text \"c\"\n", "в корне нечего рисовать — только макросы и импорты"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.kind);
    ScreenCase c;
    const screen_fixture::Text main = each.main;
    c.host.show(c.screen([main](const std::string& name) {
      return base::makeReadyFuture(name == kAuthDocument ? main : screen_fixture::Text());
    }));
    ASSERT_EQ(c.host.surfaces().at(0)->shownKind(), "fallback");
    EXPECT_TRUE(c.host.shows("The interface did not load — check assets/editor_ui"));
    ASSERT_EQ(c.host.lines.size(), 1u);
    const std::string start = "[chrome] chrome/auth.tovik: ";
    if (each.reason.empty()) {
      EXPECT_TRUE(c.host.lines[0].starts_with(start + "не разобрался: ")) << c.host.lines[0];
    } else {
      EXPECT_EQ(c.host.lines[0], start + each.reason + " — показан нативный экран");
    }
    // The form stays the active one: the document may come back with a reload.
    EXPECT_TRUE(activeAuthForm());
  }
}

TEST(AuthScreen, RussianTextsOfThePageAndOfItsFallback) {
  for (const bool broken : {false, true}) {
    SCOPED_TRACE(broken);
    ScreenCase c("ru");
    MarkupLoader none = [](const std::string&) { return base::makeReadyFuture(screen_fixture::Text()); };
    c.host.show(c.screen(broken ? none : ScreenCase::sealed()), "ru");
    if (broken) {
      EXPECT_TRUE(c.host.shows("Интерфейс не загрузился — проверьте assets/editor_ui"));
      continue;
    }
    EXPECT_TRUE(c.host.shows("Вход в TOVIK"));
    c.host.tap("Забыли пароль?");
    EXPECT_TRUE(c.host.shows("Сброс пароля"));
    EXPECT_TRUE(c.host.shows("Отправить код"));
  }
}

TEST(AuthScreen, DocumentAndFallbackMatchTheirReviewedPictures) {
  {
    ScreenCase c;
    c.host.show(c.screen(ScreenCase::sealed()));
    c.host.settleAnimations();
    ASSERT_EQ(c.host.surfaces().at(0)->shownKind(), "markup");
    EXPECT_TRUE(
        render::testing::matchesReviewedPicture(c.host.host.frame(), "pictures/auth_document_dark_en.png"));
  }
  ScreenCase c;
  c.host.show(
      c.screen([](const std::string&) { return base::makeReadyFuture(std::optional<std::string>()); }));
  c.host.settleAnimations();
  ASSERT_EQ(c.host.surfaces().at(0)->shownKind(), "fallback");
  EXPECT_TRUE(
      render::testing::matchesReviewedPicture(c.host.host.frame(), "pictures/auth_fallback_dark_en.png"));
}

TEST(SignInGate, ThePageAnswersWhetherTheAccountEndedSignedIn) {
  enum class End { closedSignedOut, closedSignedIn, poppedFromOutside };
  for (const End end : {End::closedSignedOut, End::closedSignedIn, End::poppedFromOutside}) {
    SCOPED_TRACE(static_cast<int>(end));
    ScreenCase c;
    auto navigatorKey = std::make_shared<quillon::GlobalKey>("gate test");
    c.host.show(std::make_shared<quillon::Navigator>(
        [](const quillon::RouteSettings&) {
          return std::make_unique<quillon::MaterialPageRoute>(
              [](quillon::BuildContext&) { return quillon::SizedBox::shrink(); });
        },
        navigatorKey));
    quillon::NavigatorState* navigator = nullptr;
    std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
      if (!navigator && element.view().key() == navigatorKey)
        navigator = dynamic_cast<quillon::NavigatorState*>(element.stateOrNull());
      if (!navigator) element.visitChildren(walk);
    };
    walk(*c.host.host.binding().rootElement(c.host.host.viewId()));
    ASSERT_TRUE(navigator);

    const SignInGateSetup setup{ScreenCase::sealed(), [] { return true; }, [] { return std::string("en"); },
                                nullptr};
    base::Future<std::optional<bool>> answer = showPlatformAuth(*navigator, c.auth, setup, false);
    c.host.settleAnimations();
    ASSERT_EQ(c.host.surfaces().size(), 1u);
    EXPECT_EQ(c.host.surfaces()[0]->shownDocumentPath(), "chrome/auth.tovik");
    EXPECT_EQ(c.host.surfaces()[0]->shownKind(), "markup");
    if (end == End::closedSignedIn) c.auth.emit(AccountState::signedIn("me@x"));
    const auto closeButton = c.host.text("✕");
    ASSERT_TRUE(closeButton);
    // No frame is drawn between the pop and the stamped frames that run the exit.
    if (end == End::poppedFromOutside)
      navigator->pop();
    else
      c.host.host.tap(closeButton->rect.center());
    c.host.settleAnimations();
    ASSERT_TRUE(answer.isReady());
    const std::optional<bool> expected =
        end == End::poppedFromOutside ? std::nullopt : std::optional<bool>(end == End::closedSignedIn);
    EXPECT_EQ(answer.get(), expected);
    EXPECT_TRUE(c.host.surfaces().empty());
    EXPECT_FALSE(activeAuthForm());
  }
}

}  // namespace
}  // namespace tovik::product_ui
