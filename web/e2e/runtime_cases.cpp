// Writes the browser runtime and one table of inputs with the results of the document
// language's own functions, so the browser twins can be checked against them in node:
//   tovik_web_e2e_runtime_cases OUTPUT_DIR
// OUTPUT_DIR/runtime.js holds the whole runtime table and the URL guard; OUTPUT_DIR/cases.json
// the rows {fn, args, named, expected}.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "base/json/json.h"
#include "language/expression/tovik_expression_context.h"
#include "language/expression/tovik_expression_function.h"
#include "language/functions/builtin_functions.h"
#include "language/values/tovik_json.h"
#include "project/validators/tovik_validator.h"
#include "web/client/embedded_scripts.h"
#include "web/client/form_runtime.h"
#include "web/client/script_squeezer.h"
#include "web/compile/script_fragments.h"

namespace {

using tovik::language::TovikValue;

// Goes through the language's own JSON text and parses it back, so a row holds what that encoder
// writes. A value it cannot encode becomes null, which in the table looks the same as a real null.
base::Json toJson(const TovikValue& value) {
  auto encoded = tovik::language::tovikJsonEncode(value);
  if (!encoded.ok || !encoded.value.isText()) return base::Json(nullptr);
  return base::parseJson(encoded.value.asText());
}

// One call to make: fn is the name to look up, args are passed by position and named by name. Both
// lists may be empty.
struct Case {
  std::string fn;
  std::vector<TovikValue> args;
  std::vector<std::pair<std::string, TovikValue>> named;
};

}  // namespace

// Returns 2 without an output directory, 1 for an unknown function or rule name or a failed output
// stream, and 0 otherwise. Both files are opened only after all rows are built, so an unknown name
// leaves the files of an earlier run untouched.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: " << argv[0] << " OUTPUT_DIR\n";
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path output(argv[1]);
  fs::create_directories(output);
  // Has to come before the lookups by name in the row loop.
  tovik::language::registerBuiltinExpressionFunctions();

  std::vector<Case> cases;
  // 4294967296 is 2^32 and 4294967297 is 2^32 + 1. Cut to 32 bits they become 0 and 1, which are
  // seeds here too, so a twin that handles wide seeds differently shows up. The negative and
  // fractional seeds test the conversion to an integer in the same way.
  for (double seed : {0.0, 1.0, 7.0, 42.0, 12345.0, -3.0, 2.5, 4294967296.0, 4294967297.0, -1e9})
    cases.push_back({"rand", {TovikValue(seed)}, {}});
  for (const char* text : {"Hello, World!", "  Привет мир  ", "Щука и ёж", "already-a-slug", "--a--b--", "Їжак ґанок",
                           "ÀÉ 42", ""})
    cases.push_back({"slugify", {TovikValue(text)}, {}});
  // The second positional argument is an integer and ends up under key 1 of the argument map.
  cases.push_back({"slugify", {TovikValue("Длинный заголовок статьи"), TovikValue(std::int64_t{10})}, {}});
  std::vector<std::pair<std::string, TovikValue>> forms = {
      {"one", TovikValue("яблоко")}, {"few", TovikValue("яблока")}, {"many", TovikValue("яблок")},
      {"other", TovikValue("яблока*")}};
  // The counts set numbers with the same last digit against each other: 1, 21 and 101 beside 11
  // and 111, or 2 and 22 beside 12. A twin that looks at the last digit alone cannot tell them
  // apart.
  for (std::int64_t n : {0, 1, 2, 3, 5, 11, 12, 14, 21, 22, 25, 101, 111, -1, -22})
    cases.push_back({"plural", {TovikValue(n)}, forms});
  // The count as text with spaces around it, then as a fraction.
  cases.push_back({"plural", {TovikValue(" 21 ")}, forms});
  cases.push_back({"plural", {TovikValue(2.7)}, forms});
  // A copy, so the forms of the earlier rows stay as they were. 0 and 2 now have a form named
  // after them, while 12 only shares its last digit with 2.
  auto withZero = forms;
  withZero.push_back({"zero", TovikValue("нет")});
  withZero.push_back({"two", TovikValue("пара")});
  for (std::int64_t n : {0, 2, 12}) cases.push_back({"plural", {TovikValue(n)}, withZero});
  // Nine numbers by three digit counts by three functions give 81 rows. 0.125 and -2.25 are exact
  // in binary, so two digits for the first and one for the second are true ties (0.12 or 0.13,
  // -2.2 or -2.3) and expose the rounding rule.
  for (double x : {0.0, 1.5, -2.25, 1234567.891, 999.0, 1500.0, -2000000.0, 2.5e9, 0.125})
    for (std::int64_t d : {0, 1, 2}) {
      cases.push_back({"toFixed", {TovikValue(x), TovikValue(d)}, {}});
      cases.push_back({"separators", {TovikValue(x), TovikValue(d)}, {}});
      cases.push_back({"compact", {TovikValue(x), TovikValue(d)}, {}});
    }

  base::Json rows = base::Json::array();
  for (const auto& c : cases) {
    auto function = tovik::language::TovikExpressionContext::getFunction(c.fn);
    if (!function) {
      std::cerr << "no function " << c.fn << "\n";
      return 1;
    }
    // Positional and named arguments share one map: integer keys from 0 for the first, text keys
    // for the second. A plural row for 5 holds 0 → 5 next to "one", "few" and the rest.
    tovik::language::TovikMap arguments;
    base::Json args = base::Json::array();
    for (std::size_t i = 0; i < c.args.size(); ++i) {
      arguments.set(TovikValue(static_cast<std::int64_t>(i)), c.args[i]);
      args.push_back(toJson(c.args[i]));
    }
    base::Json named = base::Json::object();
    for (const auto& [name, value] : c.named) {
      arguments.set(TovikValue(name), value);
      named[name] = toJson(value);
    }
    base::Json row = base::Json::object();
    row["fn"] = c.fn;
    row["args"] = args;
    row["named"] = named;
    row["expected"] = toJson(function->call(arguments));
    rows.push_back(row);
  }
  // Covers schemes in mixed case, with a tab inside or a space in front, image and other data
  // addresses, and colons that follow a slash or a question mark and so do not end a scheme.
  for (const char* url : {"https://x.test/a", "JaVaScRiPt:alert(1)", "java\tscript:alert(1)", " javascript:x",
                          "vbscript:x", "data:image/png;base64,AA", "data:text/html,<b>", "DATA:IMAGE/gif,x",
                          "/path/with:colon", "?q=a:b", ":leading", "mailto:a@b.test", "plain"}) {
    base::Json row = base::Json::object();
    row["fn"] = "_rurl";
    row["args"] = base::Json::array();
    row["args"].push_back(url);
    row["named"] = base::Json::object();
    row["expected"] = tovik::web::safeUrl(url);
    rows.push_back(row);
  }
  // The form rules the browser runs against the app's own checks: {fn: "form:" + rule, args: [value, rule
  // arguments, form values]}.
  using Argument = tovik::project::ValidatorArgument;
  // The texts are string literals, so the bare pointers stay valid. A form value can be unset as
  // well as empty.
  struct FormCase {
    const char* rule;
    const char* value;
    std::vector<Argument> arguments;
    tovik::project::FormFieldValues form;
  };
  // Several rows sit on or beside a limit. "héllo" has five characters but takes six bytes in
  // UTF-8, so maxLength 5 tells counting characters from counting bytes. The last match row names
  // a field that the form does not have.
  const std::vector<FormCase> formCases = {
      {"email", "", {}, {}},
      {"email", "a@b.co", {}, {}},
      {"email", "a@b", {}, {}},
      {"email", "x y@z.com", {}, {}},
      {"email", "nope", {std::string("Bad address")}, {}},
      {"isEmpty", "", {}, {}},
      {"isEmpty", "  ", {}, {}},
      {"isEmpty", "x", {}, {}},
      {"match", "abc", {std::string("other")}, {{"other", "abc"}}},
      {"match", "abc", {std::string("other")}, {{"other", "abd"}}},
      {"match", "abc", {std::string("other"), std::string("Differ")}, {}},
      {"max", "5", {10.0}, {}},
      {"max", "15", {10.0}, {}},
      {"max", "12abc", {10.0}, {}},
      {"min", "3", {5.0}, {}},
      {"min", " 7 ", {5.0}, {}},
      {"maxLength", "héllo", {5.0}, {}},
      {"maxLength", "hello!", {5.0}, {}},
      {"minLength", "ab", {3.0}, {}},
      {"numeric", "12.5", {}, {}},
      {"numeric", " -3 ", {}, {}},
      {"numeric", "1e3", {}, {}},
      {"numeric", "abc", {}, {}},
      {"pattern", "abc123", {std::string("^[a-z]+\\d+$")}, {}},
      {"pattern", "ABC", {std::string("^[a-z]+$")}, {}},
      {"phone", "+1 (555) 123-4567", {}, {}},
      {"phone", "12345", {}, {}},
      {"phone", "abcdefgh", {}, {}},
      {"url", "https://example.com", {}, {}},
      {"url", "http://localhost", {}, {}},
      {"url", "ftp://x.y", {}, {}},
  };
  for (const auto& c : formCases) {
    const auto* validator = tovik::project::findValidator(c.rule);
    if (!validator) {
      std::cerr << "no validator " << c.rule << "\n";
      return 1;
    }
    base::Json arguments = base::Json::array();
    for (const auto& argument : c.arguments) {
      // An argument is a number or a text; std::get would throw for any other kind.
      if (const double* number = std::get_if<double>(&argument))
        arguments.push_back(*number);
      else
        arguments.push_back(std::get<std::string>(argument));
    }
    base::Json form = base::Json::object();
    // An unset field is written as null, which keeps it distinct from an empty text.
    for (const auto& [name, value] : c.form) form[name] = value ? base::Json(*value) : base::Json(nullptr);
    base::Json row = base::Json::object();
    row["fn"] = std::string("form:") + c.rule;
    row["args"] = base::Json::array({base::Json(c.value), arguments, form});
    row["named"] = base::Json::object();
    // The expected result is the message itself, so the wording is compared too; null means the
    // check gave no message.
    auto message = validator->check(std::string(c.value), c.arguments, c.form);
    row["expected"] = message ? base::Json(*message) : base::Json(nullptr);
    rows.push_back(row);
  }
  // Binary mode keeps line ends the same on every platform.
  std::ofstream cases_out(output / "cases.json", std::ios::binary | std::ios::trunc);
  cases_out << base::writeCompactJson(rows);
  std::ofstream runtime(output / "runtime.js", std::ios::binary | std::ios::trunc);
  std::set<std::string> ruleNames;
  // Takes every known validator, not just those with rows above.
  for (const auto& name : tovik::project::validatorNames()) ruleNames.insert(name);
  // The block is written up to and including its first "\n};\n". The 4 added to the position is
  // the length of that marker, so the two must change together, and the generated text must
  // contain it.
  const std::string formBlock = tovik::web::formRuntime(ruleNames);
  // The runtime in the squeezed form pages carry, so the agreement holds for what ships.
  runtime << tovik::web::squeezeScript(tovik::web::embeddedScript("runtime_table")) << "\n"
          << tovik::web::squeezeScript(tovik::web::embeddedScript("url_guard")) << "\n"
          << formBlock.substr(0, formBlock.find("\n};\n") + 4);
  return cases_out && runtime ? 0 : 1;
}
