// The network side of page scripts: request headers, fetch functions, the response cache and
// sessions, as compiled pages carry them.

#include <gtest/gtest.h>

#include "language/parser/tovik_element_parser.h"
#include "web/client/runtime_name_check.h"
#include "web/compile/web_compiler.h"

namespace tovik::web {
namespace client_script_http_session_test {

// Parsing and compiling both happen in the constructor, so a test states its page as text and then
// reads plan, the one thing kept after the element tree and compiler are gone. at() gives npos,
// the largest size_t, for absent text, so a missing first operand fails an EXPECT_LT on positions.
struct Script {
  explicit Script(const std::string& text) {
    auto root = language::TovikElementParser::fromString(text);
    WebCompiler compiler{WebCompilerSettings{}};
    plan = compiler.compileToPlan(*root);
  }
  bool has(const std::string& part) const { return plan.script.find(part) != std::string::npos; }
  std::size_t at(const std::string& part) const { return plan.script.find(part); }
  RenderPlan plan;
};

TEST(ClientScriptHttpSession, FetchFunctionsShareTheHeadersAndTakeTheNextNumber) {
  Script page(
      "Column @token: \"t\" @a: null @b: null @ok: false @err: null @code: null @bad: null\n"
      "  HttpHeaders Authorization: {\"Bearer \" + token} X-Fixed: \"1\" X-Count: 3\n"
      "    HttpData url: \"/one\" data: $a loaded: $ok error: $err status: $code errorData: $bad\n"
      "  HttpData url: {\"/two/\" + token} method: \"put\" body: \"x=1\" data: $b\n"
      "  Text $\"${a} ${b} ${ok} ${err} ${code} ${bad}\"\n"
      "  TextButton onPressed: (){token = \"u\"}\n"
      "    Text \"Go\"\n");
  EXPECT_EQ(undefinedRuntimeNames(page.plan.script), std::set<std::string>{}) << page.plan.script;
  const std::size_t headers = page.at("var _rhdr = {};");
  // The search below starts one character after this match to prove that the object is declared
  // once. Stopping here on npos matters, because npos + 1 wraps to 0 and would search from the
  // start again.
  ASSERT_NE(headers, std::string::npos);
  EXPECT_EQ(page.plan.script.find("var _rhdr = {};", headers + 1), std::string::npos);
  EXPECT_TRUE(page.has("function _hfetch_0() {"));
  EXPECT_TRUE(page.has("function _hfetch_1() {"));
  EXPECT_TRUE(page.has("_rhdr['X-Fixed'] = '1';"));
  EXPECT_FALSE(page.has("X-Count"));
  // Header effects come first, so the first requests carry them.
  EXPECT_LT(page.at("_rhdr['Authorization'] = "), page.at("_hfetch_0();"));
  EXPECT_TRUE(page.has("fetch(_u, { method: 'PUT', headers: _rhdr, body: 'x=1' })"));
  EXPECT_TRUE(page.has("throw new Error('HttpData: HTTP ' + _r.status);"));
  EXPECT_TRUE(page.has("state.err_") && page.has(" = String(_e);"));
  // Without caching nothing of the response cache is written.
  EXPECT_FALSE(page.has("R$hcache"));
  // One read and one write share nothing.
  EXPECT_FALSE(page.has("_hget"));
}

TEST(ClientScriptHttpSession, IdenticalReadsInFlightShareOneRequest) {
  Script page(
      "Column @a: null @b: null\n  HttpData url: \"/same\" data: $a\n  HttpData url: \"/same\" data: $b\n"
      "  Text $\"${a} ${b}\"\n");
  EXPECT_EQ(undefinedRuntimeNames(page.plan.script), std::set<std::string>{}) << page.plan.script;
  EXPECT_TRUE(page.has("function _hget(u,o){"));
  EXPECT_TRUE(page.has("_hget(_u, { method: 'GET', headers: _rhdr })"));
  // No direct fetch(_u, call may remain: a read that went around _hget could not share the request
  // already in flight.
  EXPECT_FALSE(page.has("fetch(_u,"));
}

TEST(ClientScriptHttpSession, WatchingDebouncesAndCachingReadsTheStoredAnswerFirst) {
  Script page(
      "Column @q: \"a\" @rows: null @busy: false\n"
      "  TextField value: $q\n"
      "  HttpData url: {\"/find?q=\" + q} data: $rows pending: $busy cache: true debounceMs: 120\n"
      "  Text $\"${rows} ${busy}\"\n");
  EXPECT_EQ(undefinedRuntimeNames(page.plan.script), std::set<std::string>{}) << page.plan.script;
  EXPECT_TRUE(page.has("var R$hcache={"));
  // debounceMs: 120 becomes the timer delay, and the function handed to the timer is the fetch
  // function of the same number, 0.
  EXPECT_TRUE(page.has("_hdeb_0 = setTimeout(_hfetch_0, 120);"));
  EXPECT_TRUE(page.has("_hdebp_0 = true; _hpend_0();"));
  EXPECT_LT(page.at("R$hcache.get(_ck, _u)"), page.at("fetch(_u"));
}

TEST(ClientScriptHttpSession, SessionVerbsInHandlersReachThePageSession) {
  Script page(
      "Column @user: null @st: \"checking\" @out: null\n"
      "  Session loginPath: \"/login\" mePath: \"/me\" status: $st user: $user signOut: $out\n"
      "    Text id: \"loading\" \"Checking\"\n"
      "    Text id: \"signedOut\" \"Sign in please\"\n"
      "    Text $\"Hello ${user}\"\n"
      "  TextButton onPressed: (){session.signIn([login: \"ada\", password: \"pw\"])}\n"
      "    Text \"In\"\n"
      "  TextButton onPressed: $out\n"
      "    Text \"Out\"\n");
  EXPECT_EQ(undefinedRuntimeNames(page.plan.script), std::set<std::string>{}) << page.plan.script;
  // The map literal turns into alternating keys and values, so two entries give mapOf four
  // arguments.
  EXPECT_TRUE(page.has("R$sess.signIn(R$.mapOf('login', 'ada', 'password', 'pw'))")) << page.plan.script;
  EXPECT_TRUE(page.has("var R$sess = _rsess({key:'session'"));
  // out starts as null and is bound to signOut, so it receives a function; the second button can
  // then use $out as its handler. The argument a is accepted and ignored.
  EXPECT_TRUE(page.has(" = function (a) { return R$sess.signOut(); };"));
  EXPECT_TRUE(page.has("R$sess.start();"));
  EXPECT_TRUE(page.has("_st === 'checking'") && page.has("_st === 'signedIn'"));
  EXPECT_TRUE(page.plan.warnings.empty());
}

TEST(ClientScriptHttpSession, SessionVerbsWithoutASessionAreLeftOutWithAWarning) {
  Script page("Column @n: 0\n  TextButton onPressed: (){session.signOut(); n++}\n    Text $n\n");
  EXPECT_FALSE(page.has("R$sess"));
  EXPECT_EQ(undefinedRuntimeNames(page.plan.script), std::set<std::string>{});
  // This has to be an ASSERT because front() on an empty vector is undefined behaviour.
  ASSERT_EQ(page.plan.warnings.size(), 1u);
  EXPECT_EQ(page.plan.warnings.front().code, "web_noop_action");
}

// R$sess goes to the first session and _sess1 to the second, counting from zero. Each storageKey
// is passed on as key, so the two runtimes are created with different keys, 'one' and 'two'.
TEST(ClientScriptHttpSession, ASecondSessionHasItsOwnRuntime) {
  Script page(
      "Column @a: null @b: null\n"
      "  Session storageKey: \"one\" user: $a\n"
      "  Session storageKey: \"two\" user: $b\n"
      "  Text $\"${a} ${b}\"\n");
  EXPECT_TRUE(page.has("var R$sess = _rsess({key:'one'"));
  EXPECT_TRUE(page.has("var _sess1 = _rsess({key:'two'"));
  EXPECT_TRUE(page.has("_sess1.start();"));
  EXPECT_EQ(undefinedRuntimeNames(page.plan.script), std::set<std::string>{});
}

// user is bound but read nowhere, and no handler calls the session. The comparison is with the
// empty string, so even a bare wrapper would fail.
TEST(ClientScriptHttpSession, ASessionNothingUsesGetsNoScript) {
  Script unused("Column @user: null\n  Session user: $user\n    Text \"Welcome\"\n");
  EXPECT_EQ(unused.plan.script, "");
}

TEST(ClientScriptHttpSession, ActionsAndLifecycleRunsBecomeScript) {
  Script page(
      "Column @n: 0 @m: 0\n"
      "  Initializes run: (){n = 5}\n"
      "  Subscribes run: (){m = n * 2}\n"
      "  Actions save: (){n = 0}\n"
      "    Text $\"${n} ${m}\"\n");
  EXPECT_TRUE(page.has("window.R$act = { 'save': function () { state.n_"));
  // Initializes assigns n without reading state, which gives an empty dependency list. Subscribes
  // computes n * 2, so its list starts with the key of n; the markers stop at n_ because the rest
  // of the key is left open.
  EXPECT_TRUE(page.has("_on([], () => { state.n_"));
  EXPECT_TRUE(page.has("_on(['n_")) << page.plan.script;
  EXPECT_EQ(undefinedRuntimeNames(page.plan.script), std::set<std::string>{});
}

TEST(ClientScriptHttpSession, TheInspectedStateLeavesOutTheSignInTokens) {
  auto root = language::TovikElementParser::fromString(
      "Column @tok: null @user: null\n"
      "  Session accessToken: $tok user: $user\n"
      "  Text $\"${tok} ${user}\"\n");
  WebCompilerSettings settings;
  settings.stampSources = SourceStamps::on;
  WebCompiler compiler{std::move(settings)};
  const std::string script = compiler.compileToPlan(*root).script;
  const std::size_t line = script.find("window.__tovikState = ");
  ASSERT_NE(line, std::string::npos) << script;
  // Only the exposure line is examined, since tok_ may well occur elsewhere in the script. If no
  // newline follows, the count is huge and substr stops at the end of the string.
  const std::string exposure = script.substr(line, script.find('\n', line) - line);
  EXPECT_NE(exposure.find("_rhid.indexOf(k) >= 0 ? undefined"), std::string::npos) << exposure;
  EXPECT_NE(exposure.find("(['tok_"), std::string::npos) << exposure;
  // The tail from __tovikVars on is checked apart, because the hidden-name list on the same line
  // does contain tok_. Were __tovikVars missing, find would give npos and substr would throw,
  // which fails the test.
  const std::string vars = exposure.substr(exposure.find("window.__tovikVars"));
  EXPECT_EQ(vars.find("tok_"), std::string::npos) << exposure;
  EXPECT_EQ(undefinedRuntimeNames(script), std::set<std::string>{});
}

// h is shown nowhere and no handler exists, so the Hovered observer is the sole reason for a
// script; compare the unused Session above, which gets none.
TEST(ClientScriptHttpSession, AnObserverAloneKeepsTheScript) {
  Script page("Column @h: false\n  Hovered hovered: $h\n    Text \"Hover me\"\n");
  EXPECT_NE(page.plan.script.find("_hover("), std::string::npos) << page.plan.script;
  EXPECT_EQ(undefinedRuntimeNames(page.plan.script), std::set<std::string>{});
}

}  // namespace client_script_http_session_test
}  // namespace tovik::web
