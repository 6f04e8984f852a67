// The layout taken out of shipped runtime pieces, and their optional members.

#include <gtest/gtest.h>

#include "web/client/runtime_members.h"
#include "web/client/script_squeezer.h"

namespace tovik::web {
namespace script_squeezer_test {

// Compares exact output, since a wrongly dropped blank or break can change what the script means
// and not just how it looks.
TEST(ScriptSqueezer, DropsLayoutButKeepsTextsRegularExpressionsAndTheLineBreaksThatEndStatements) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A slash is read by what precedes it: after an opening parenthesis or return it starts a
  // regular expression, whose blanks stay, and after a name it divides. The blanks in a + +b stay
  // because ++ would be another operator.
  for (const Case& c : {
           Case{"function f (a, b) {\n    return a + b;\n  }", "function f(a,b){return a+b;}"},
           // Where an automatic semicolon could fall, or a call could start, the break stays.
           Case{"a = 1\nb = 2;\nreturn\nx;", "a=1\nb=2;return\nx;"},
           Case{"f = function () {}\n(g);\nh(a,\n  b);", "f=function(){}\n(g);h(a,b);"},
           Case{"if (x) {\n  y = [\n    1\n  ];\n}", "if(x){y=[1];}"},
           Case{"v = a\n  ? b\n  : c\n  .d;", "v=a?b:c.d;"},
           Case{"var s = 'a  b' + \"c  d\" + `e  ${ x }`;", "var s='a  b'+\"c  d\"+`e  ${ x }`;"},
           Case{"x = a.replace(/ +/g, ' ');", "x=a.replace(/ +/g,' ');"},
           Case{"if (y) return / a [/] /.test(v);", "if(y)return/ a [/] /.test(v);"},
           Case{"var q = a / b / c;", "var q=a/b/c;"},
           Case{"n = a + +b - -c;", "n=a+ +b- -c;"},
           Case{"a(); // note it\n/* block */ b();", "a();b();"},
           Case{"typeof x === 'y' ? 1 : 2", "typeof x==='y'?1:2"},
       }) {
    EXPECT_EQ(squeezeScript(c.in), c.out) << c.in;
  }
}

TEST(RuntimeMembers, KeepOnlyTheNamedBlocks) {
  // Lines //+a and //-a enclose the optional block a. A block stays when its name is in the set,
  // the marker lines go in either case, and unmarked code such as c is kept.
  const char* piece = "var o = {\n//+a\n  a: 1,\n//-a\n//+b\n  b: 2,\n//-b\n  c: 3\n};";
  EXPECT_EQ(runtimeWithMembers(piece, {"b"}), "var o = {\n  b: 2,\n  c: 3\n};");
  EXPECT_EQ(runtimeWithMembers(piece, {}), "var o = {\n  c: 3\n};");
}

}  // namespace script_squeezer_test
}  // namespace tovik::web
