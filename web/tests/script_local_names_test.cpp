// Local names of shipped runtime pieces shortened without changing what the script reaches by name.

#include <gtest/gtest.h>

#include <string>

#include "web/client/embedded_scripts.h"
#include "web/client/runtime_members.h"
#include "web/client/script_local_names.h"
#include "web/client/script_squeezer.h"

namespace tovik::web {
namespace script_local_names_test {

TEST(ScriptLocalNames, RenamesOnlyNamesBoundInsideAFunction) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c : {
           // Parameters, vars and inner functions; the top-level function keeps its name.
           Case{"function _f(count,label){var total=count+1;function twice(value){return value*2;}"
                "return twice(total)+label;}",
                "function _f(a,b){var c=a+1;function d(e){return e*2;}return d(c)+b;}"},
           // Property names and object keys stay; the value beside a key is renamed.
           Case{"function _g(status){var s={status:status,other:1};return s.status;}",
                "function _g(a){var s={status:a,other:1};return s.status;}"},
           // A name read freely anywhere (here the browser's `location`) is never renamed.
           Case{"function _h(){var location=1;return location;}\nfunction _k(){return location.href;}",
                "function _h(){var location=1;return location;}\nfunction _k(){return location.href;}"},
           // A var used before its declaration, and closures over outer locals.
           Case{"function _m(){later=2;var inner=function(){return later;};var later;return inner;}",
                "function _m(){a=2;var b=function(){return a;};var a;return b;}"},
           // A caught error, a named function expression and a for-in declaration.
           Case{"function _n(items){try{x();}catch(problem){return problem;}"
                "var run=function again(){return again;};for(var key in items)run(key);}",
                "function _n(a){try{x();}catch(b){return b;}var c=function d(){return d;};"
                "for(var e in a)c(e);}"},
           // A promise's catch and finally are members: no clause opens there, the scopes stay right.
           Case{"function _t(promise){function first(){return later();}"
                "promise.then(function(){return promise.catch(function(){return 0;}).finally(f);});"
                "function later(){return 1;}return first();}",
                "function _t(a){function b(){return c();}"
                "a.then(function(){return a.catch(function(){return 0;}).finally(f);});"
                "function c(){return 1;}return b();}"},
           // Names already in the piece are never handed out again.
           Case{"function _p(alpha){var a=alpha;return a;}", "function _p(b){var a=b;return a;}"},
           // Texts and regular expressions are copied as they stand.
           Case{"function _q(value){return 'value'+/value/.test(value);}",
                "function _q(a){return 'value'+/value/.test(a);}"},
           // A template with substitutions could read a local: the script is left alone.
           Case{"function _r(value){return `${value}`;}", "function _r(value){return `${value}`;}"},
       }) {
    EXPECT_EQ(shortenLocalNames(c.in), c.out) << c.in;
  }
}

TEST(ScriptLocalNames, LeavesShorthandLikeNamesAlone) {
  const std::string in = "function _s(first,second){var o={first,second:second};return o;}";
  const std::string out = shortenLocalNames(in);
  EXPECT_NE(out.find("{first,"), std::string::npos) << out;
  EXPECT_NE(out.find("function _s(first,"), std::string::npos) << out;
}

TEST(ScriptLocalNames, EveryShippedPieceKeepsItsTopLevelNamesAndGetsShorter) {
  for (const char* name : {"session", "runtime_table", "hcache", "records", "theme", "nav", "form"}) {
    const std::string squeezed = squeezeScript(runtimeWithMembers(embeddedScript(name), {}));
    const std::string shortened = shortenLocalNames(squeezed);
    EXPECT_LT(shortened.size(), squeezed.size()) << name;
    // The piece opens by declaring the public name that pages call.
    EXPECT_EQ(shortened.substr(0, shortened.find_first_of("({=")), squeezed.substr(0, squeezed.find_first_of("({=")))
        << name;
  }
}

}  // namespace script_local_names_test
}  // namespace tovik::web
