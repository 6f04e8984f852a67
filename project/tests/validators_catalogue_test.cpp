/*
 * Holds the validator rules to one table of inputs and verdicts, first through the C++ checks and
 * then through the browser expressions run in node. The second pass compares the two
 * implementations with each other, so a rule changed on one side only shows up there. Other tests
 * fix the catalogue order, the choice of message and the treatment of blank values.
 */
#include <gtest/gtest.h>

#include "base/json/json.h"
#include "project/tests/support/process_run.h"
#include "project/validators/tovik_validator.h"

namespace tovik::project {
namespace {

using Args = std::vector<ValidatorArgument>;

struct Case {
  std::string rule;
  // Without a value the field is absent, which node receives as null.
  std::optional<std::string> value;
  Args args;
  FormFieldValues form;
  bool passes;
};

// Returns the rule's message, so an empty result means the value passed and callers negate
// has_value().
std::optional<std::string> run(const Case& c) {
  const TovikValidator* validator = findValidator(c.rule);
  EXPECT_NE(validator, nullptr) << c.rule;
  return validator->check(c.value, c.args, c.form);
}

// Both the C++ and the node test read these rows. The browser expressions do not skip blanks
// themselves, so blank values appear here only for isEmpty and match: an empty text under email
// would pass in C++ but fail its expression.
std::vector<Case> cases() {
  // Three code points, but six UTF-16 units and twelve UTF-8 bytes, so the maxLength row with
  // limit 3 passes only if code points are counted.
  const std::string emoji = "\U0001F600\U0001F601\U0001F602";
  // Some rows sit right at a rule's edge. "123 456" has the seven characters the phone pattern
  // wants but only six digits. "1e1" is a number for max, while numeric refuses exponents. A match
  // against a field that is not in the form fails even when both texts would be empty.
  return {
      {"email", "anna@example.com", {}, {}, true},
      {"email", "почта@пример.рф", {}, {}, true},
      {"email", "anna@localhost", {}, {}, false},
      {"email", "an na@example.com", {}, {}, false},
      {"email", "anna@ex..com", {}, {}, false},
      {"isEmpty", "x", {}, {}, true},
      {"isEmpty", "   ", {}, {}, false},
      {"isEmpty", std::nullopt, {}, {}, false},
      {"match", "secret", {std::string("password")}, {{"password", "secret"}}, true},
      {"match", "secret", {std::string("password")}, {{"password", "other"}}, false},
      {"match", "", {std::string("password")}, {{"password", std::nullopt}}, true},
      {"match", "", {std::string("missing")}, {{"password", ""}}, false},
      {"max", "10", {10.0}, {}, true},
      {"max", " 10.5 ", {std::string("10")}, {}, false},
      {"max", "1e1", {std::string("10")}, {}, true},
      {"max", "5", {std::string("ten")}, {}, false},
      {"max", "five", {10.0}, {}, false},
      {"min", "-3", {-3.0}, {}, true},
      {"min", "2", {std::string("3")}, {}, false},
      {"maxLength", emoji, {3.0}, {}, true},
      {"maxLength", "abcd", {3.0}, {}, false},
      {"minLength", "ab", {std::string("2")}, {}, true},
      {"minLength", "a", {2.0}, {}, false},
      {"numeric", "-12.", {}, {}, true},
      {"numeric", ".5", {}, {}, true},
      {"numeric", " +7 ", {}, {}, true},
      {"numeric", "1,5", {}, {}, false},
      {"numeric", "1e5", {}, {}, false},
      {"pattern", "AB-12", {std::string("^[A-Z]+-\\d+$")}, {}, true},
      {"pattern", "xx AB-12", {std::string("AB")}, {}, true},
      {"pattern", "ab", {std::string("^[A-Z]+$")}, {}, false},
      {"pattern", "ab", {std::string("(")}, {}, false},
      {"pattern", "😀", {std::string("^.$")}, {}, true},
      {"phone", "+7 (912) 345-67-89", {}, {}, true},
      {"phone", "123 456", {}, {}, false},
      {"phone", "   123456", {}, {}, false},
      {"phone", "12345a7", {}, {}, false},
      {"url", "HTTPS://EXAMPLE.COM/path", {}, {}, true},
      {"url", "http://a.b", {}, {}, true},
      {"url", "mailto:anna@example.com", {}, {}, false},
      {"url", "https://localhost/x", {}, {}, false},
      {"url", "ftp://example.com", {}, {}, false},
  };
}

TEST(Validators, CatalogueOrderAndDefaults) {
  EXPECT_EQ(validatorNames(),
            (std::vector<std::string>{"email", "isEmpty", "match", "max", "maxLength", "min", "minLength",
                                      "numeric", "pattern", "phone", "url"}));
  int skipping = 0;
  for (const auto& v : validatorCatalogue()) skipping += v.skipsBlank ? 1 : 0;
  // Eleven rules less isEmpty and match, which have to judge blank values themselves.
  EXPECT_EQ(skipping, 9);
  EXPECT_EQ(findValidator("nope"), nullptr);
}

TEST(Validators, ChecksAcceptAndReject) {
  for (const auto& c : cases()) {
    const auto message = run(c);
    EXPECT_EQ(!message.has_value(), c.passes) << c.rule << " on " << c.value.value_or("<absent>");
  }
}

TEST(Validators, MessagesAndBlankValues) {
  const TovikValidator& min = *findValidator("min");
  EXPECT_EQ(min.check("1", {5.0}, {}), "Value is too small");
  // The custom message follows the rule's own arguments: index 1 for min, which takes a limit, and
  // index 0 for email, which takes none.
  EXPECT_EQ(min.check("1", {5.0, std::string("At least five")}, {}), "At least five");
  EXPECT_EQ(min.check("1", {5.0, std::string("")}, {}), "Value is too small");
  // A limit that cannot be read refuses the value, and the custom message still applies.
  EXPECT_EQ(min.check("1", {std::string("x"), std::string("Bad limit")}, {}), "Bad limit");
  EXPECT_EQ(findValidator("email")->check("bad", {std::string("Check the address")}, {}),
            "Check the address");
  EXPECT_EQ(findValidator("pattern")->check("ab", {std::string("[")}, {}), "Invalid pattern: [");
  // A pattern that does not compile reports its source and ignores the custom message.
  EXPECT_EQ(findValidator("pattern")->check("ab", {std::string("["), std::string("Custom")}, {}),
            "Invalid pattern: [");
  // An empty pattern would match any text if compiled; the rule refuses it, as it does when the
  // argument is absent.
  EXPECT_EQ(findValidator("pattern")->check("ab", {std::string("")}, {}), "Wrong format");
  EXPECT_EQ(findValidator("pattern")->check("ab", {}, {}), "Wrong format");
  // Rules that skip blanks let them through; match and isEmpty still judge them.
  for (const auto& v : validatorCatalogue()) {
    if (v.skipsBlank) {
      // Two spaces would fail rules such as email or numeric if they were judged, so an empty
      // result proves the skip.
      EXPECT_EQ(v.check("  ", {1.0}, {}), std::nullopt) << v.name;
    }
  }
  // The form is empty, so the named field is not found and even an absent value is refused.
  EXPECT_EQ(findValidator("match")->check(std::nullopt, {std::string("other")}, {}),
            "The values do not match");
}

// The browser runs the script forms: with the same rules and inputs, node's RegExp and
// number reading must reach the same verdicts.
TEST(ValidatorsPeer, ScriptFormsAgreeInNode) {
  if (!testing::programExists("/usr/bin/node")) GTEST_SKIP() << "node is not installed";
  // All cases go to a single node process as one JSON array on its standard input; the verdicts
  // come back in the same order and are paired with `checked` by index.
  base::Json input = base::Json::array();
  std::vector<Case> checked;
  for (const auto& c : cases()) {
    const TovikValidator& validator = *findValidator(c.rule);
    base::Json args = base::Json::array();
    for (const auto& a : c.args) {
      // Numbers and texts keep their JSON types, so the expressions' own Number(a[0]) conversion
      // is exercised on both.
      if (const double* n = std::get_if<double>(&a)) {
        args.push_back(*n);
      } else {
        args.push_back(std::get<std::string>(a));
      }
    }
    base::Json form = base::Json::object();
    for (const auto& [name, value] : c.form) form[name] = value ? base::Json(*value) : base::Json(nullptr);
    input.push_back({{"script", std::string(validator.scriptCheck)},
                     {"v", c.value ? base::Json(*c.value) : base::Json(nullptr)},
                     {"a", args},
                     {"f", form}});
    checked.push_back(c);
  }
  // An expression that throws counts as a refusal. The pattern "(" makes RegExp throw in node,
  // which lines up with the "Invalid pattern" message in C++.
  const std::string script =
      "let s = ''; process.stdin.on('data', d => s += d); process.stdin.on('end', () => {"
      "  const out = JSON.parse(s).map(c => {"
      "    try { return !!new Function('v', 'a', 'f', 'return (' + c.script + ');')(c.v, c.a, c.f); }"
      "    catch (e) { return false; } });"
      "  process.stdout.write(JSON.stringify(out)); });";
  const auto result = testing::runProcess({"node", "-e", script}, {}, base::writeCompactJson(input));
  // Stops here when the process failed, since the next line reads its output.
  ASSERT_TRUE(result && result->exitCode == 0);
  const base::Json verdicts = base::parseJson(result->out);
  // Equal sizes keep the index valid in both lists below.
  ASSERT_EQ(verdicts.size(), checked.size());
  for (std::size_t i = 0; i < checked.size(); ++i) {
    // The C++ verdict is computed again instead of taken from `passes`, so this test measures
    // agreement only.
    const bool studioPasses = !run(checked[i]).has_value();
    EXPECT_EQ(verdicts[i].get<bool>(), studioPasses)
        << checked[i].rule << " on " << checked[i].value.value_or("<absent>");
  }
}

}  // namespace
}  // namespace tovik::project
