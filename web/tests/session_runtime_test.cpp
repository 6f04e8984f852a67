// The session runtime a page carries: the code of its sessions' transports, the signed-out
// route only when one is configured, and the public verbs the page calls.

#include "web/client/session_runtime.h"

#include <gtest/gtest.h>

#include "language/parser/tovik_element_parser.h"
#include "web/client/embedded_scripts.h"
#include "web/client/runtime_name_check.h"
#include "web/compile/web_compiler.h"

namespace tovik::web {
namespace session_runtime_test {

// Compiles a page around the given session lines and returns its script. The lines are spliced in
// as children of the Column, so they need two blanks of indent and a final line break. The Text
// reads all three variables, and the buttons call signIn and signOut, which brings these verbs
// into the script.
std::string sessionPageScript(const std::string& sessions) {
  auto root = language::TovikElementParser::fromString(
      "Column @user: null @st: \"checking\" @u2: null\n" + sessions +
      "  Text $\"${user} ${st} ${u2}\"\n"
      "  TextButton onPressed: (){session.signIn([login: \"ada\"])}\n    Text \"In\"\n"
      "  TextButton onPressed: (){session.signOut()}\n    Text \"Out\"\n");
  WebCompiler compiler{WebCompilerSettings{}};
  return compiler.compileToPlan(*root).script;
}

bool sessionScriptHas(const std::string& script, const std::string& part) {
  return script.find(part) != std::string::npos;
}

// Code that only a cookie session runs, and code that only a bearer session runs.
const char* const kCookieCode[] = {"document.cookie", ".csrfCookie", "'include'"};
// Both lists are searched as exact substrings of the compiled script, so an entry has to match its
// quotes and its spacing after the layout has been taken out.
const char* const kBearerCode[] = {"'_sess:'", "':a'", "Authorization", "navigator.locks",
                                   "'refreshRejected'"};

TEST(SessionRuntime, ABearerPageCarriesNoCookieCodeAndACookiePageNoBearerCode) {
  const std::string bearer = sessionPageScript("  Session mePath: \"/me\" user: $user status: $st\n");
  const std::string cookie =
      sessionPageScript("  Session mePath: \"/me\" transport: \"cookie\" user: $user status: $st\n");
  for (const std::string* script : {&bearer, &cookie}) {
    // Cutting code out must not leave a call to a helper that was cut as well, hence the check
    // that no runtime name is undefined.
    EXPECT_EQ(undefinedRuntimeNames(*script), std::set<std::string>{}) << *script;
    EXPECT_TRUE(sessionScriptHas(*script, "s.signIn=function")) << *script;
    // With one transport on the page the choice is made while compiling, so no test of the mode
    // may remain in the script.
    EXPECT_FALSE(sessionScriptHas(*script, "cfg.transport") || sessionScriptHas(*script, ".transport==="))
        << *script;
  }
  // Each part is checked in both scripts: its presence in one shows that the searched text is
  // still right, without which its absence from the other would prove nothing.
  for (const char* part : kCookieCode) {
    EXPECT_FALSE(sessionScriptHas(bearer, part)) << part;
    EXPECT_TRUE(sessionScriptHas(cookie, part)) << part;
  }
  for (const char* part : kBearerCode) {
    EXPECT_TRUE(sessionScriptHas(bearer, part)) << part;
    EXPECT_FALSE(sessionScriptHas(cookie, part)) << part;
  }
}

TEST(SessionRuntime, SessionsOfBothTransportsTestTheModeAroundEachTransportsCode) {
  // The two sessions have different storage keys and write to different variables, and the second
  // names no transport, which makes it a bearer session.
  const std::string both = sessionPageScript(
      "  Session storageKey: \"c\" mePath: \"/me\" transport: \"cookie\" user: $user status: $st\n"
      "  Session storageKey: \"b\" mePath: \"/me\" user: $u2\n");
  EXPECT_EQ(undefinedRuntimeNames(both), std::set<std::string>{}) << both;
  for (const char* part : kCookieCode) EXPECT_TRUE(sessionScriptHas(both, part)) << part;
  for (const char* part : kBearerCode) EXPECT_TRUE(sessionScriptHas(both, part)) << part;
  // Here the mode differs from session to session, so the script has to test it at run time.
  EXPECT_TRUE(sessionScriptHas(both, ".transport==='cookie'")) << both;
}

TEST(SessionRuntime, TheSignedOutRouteAndTheVerbsComeOnlyWhenUsed) {
  const std::string_view piece = embeddedScript("session");
  // The piece is cut directly here, without a page around it.
  SessionRuntimeUse use;
  use.bearer = true;
  const std::string core = sessionRuntime(piece, use);
  // This text still has its layout, so the searched parts contain blanks, unlike s.signIn=function
  // in the compiled pages above.
  EXPECT_TRUE(sessionScriptHas(core, "s.start = function"));
  EXPECT_TRUE(sessionScriptHas(core, "function refresh()"));
  // The inner refresh function is part of the core, while the public verbs are added by name
  // through use.verbs.
  EXPECT_FALSE(sessionScriptHas(core, "s.signIn"));
  EXPECT_FALSE(sessionScriptHas(core, "signedOutRoute"));
  use.signedOutRoute = true;
  use.verbs = {"signIn", "signOut", "accept", "call", "refresh"};
  const std::string all = sessionRuntime(piece, use);
  EXPECT_TRUE(sessionScriptHas(all, "cfg.signedOutRoute"));
  for (const char* verb : {"s.signIn =", "s.signOut =", "s.accept =", "s.call =", "s.refresh ="})
    EXPECT_TRUE(sessionScriptHas(all, verb)) << verb;
  // No marker line survives in any cut.
  for (const std::string* cut : {&core, &all}) {
    // The line break in front ties the search to markers at the start of a line, so the same
    // characters elsewhere do not count.
    EXPECT_FALSE(sessionScriptHas(*cut, "\n//+") || sessionScriptHas(*cut, "\n//-")) << *cut;
  }
}

TEST(SessionRuntime, ARouteOnThePageKeepsTheLeavingCode) {
  const std::string routed =
      sessionPageScript("  Session mePath: \"/me\" signedOutRoute: \"/login\" user: $user status: $st\n");
  const std::string plain = sessionPageScript("  Session mePath: \"/me\" user: $user status: $st\n");
  // The two pages differ in signedOutRoute alone, so the prefix code in the first script comes
  // from that setting.
  EXPECT_TRUE(sessionScriptHas(routed, "TOVIK_PREFIX")) << routed;
  EXPECT_FALSE(sessionScriptHas(plain, "TOVIK_PREFIX")) << plain;
}

TEST(SessionRuntime, SettingsKeepOnlyTheFieldsTheShippedRuntimeReads) {
  struct Case {
    const char* what;
    std::string block;
    std::string runtime;
    std::string expected;
  };
  // The value holds parentheses and braces of its own, so the end of the field cannot be found by
  // looking for the next closing brace.
  const std::string purge = "purge:function(){R$hcache.drop()}";
  const Case cases[] = {
      {"unread fields go",
       "var R$sess = _rsess({key:'s',loginPath:'',mePath:'/me'," + purge + "});\nR$sess.start();",
       "d.key;d.mePath;d.purge()",
       "var R$sess = _rsess({key:'s',mePath:'/me'," + purge + "});\nR$sess.start();"},
      {"a quoted comma or brace is part of its value", "_rsess({key:'a,b}',loginPath:'x'})", "d.key",
       "_rsess({key:'a,b}'})"},
      {"a longer member is not a read of the field", "_rsess({key:'k',mePath:'/me'})",
       "Object.keys(d);d.mePath", "_rsess({mePath:'/me'})"},
      {"every session of the page",
       "var a = _rsess({key:'a',loginPath:''});\nvar b = _rsess({key:'b',loginPath:''});", "d.key",
       "var a = _rsess({key:'a'});\nvar b = _rsess({key:'b'});"},
  };
  // A field stays when the runtime reads it as a member of d. In the third case Object.keys(d)
  // contains .key only as the start of a longer name, so key is dropped and mePath stays.
  for (const Case& c : cases) EXPECT_EQ(sessionSettingsReadBy(c.block, c.runtime), c.expected) << c.what;
}

TEST(SessionRuntime, APageShipsTheSettingsOfTheVerbsItCalls) {
  const std::string calling =
      sessionPageScript("  Session mePath: \"/me\" loginPath: \"/in\" user: $user status: $st\n");
  // This page is built by hand because sessionPageScript adds buttons that call verbs; without
  // them nothing on the page signs in.
  auto root = language::TovikElementParser::fromString(
      "Column @user: null @st: \"checking\"\n  Session mePath: \"/me\" loginPath: \"/in\" user: $user "
      "status: $st\n"
      "  Text $\"${user} ${st}\"\n");
  const std::string quiet = WebCompiler{WebCompilerSettings{}}.compileToPlan(*root).script;
  EXPECT_TRUE(sessionScriptHas(calling, "loginPath:'/in'")) << calling;
  // The same loginPath is written in both pages, but it is shipped only where a verb is called,
  // while mePath is needed in either case.
  EXPECT_FALSE(sessionScriptHas(quiet, "loginPath:")) << quiet;
  EXPECT_TRUE(sessionScriptHas(quiet, "mePath:'/me'"));
  EXPECT_EQ(undefinedRuntimeNames(quiet), std::set<std::string>{}) << quiet;
}

}  // namespace session_runtime_test
}  // namespace tovik::web
