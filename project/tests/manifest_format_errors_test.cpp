/*
 * Feeds broken project documents to their decoders and compares the whole text of the FormatError
 * each one throws. A row holds a call that has not run yet, built by one of the small helpers, and
 * the test body runs it inside its own try block. Most expected messages are spelled out in the
 * table; the one for malformed JSON is put together from the JSON reader's own words.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/json/json.h"
#include "project/brandkit/brand_kit_file.h"
#include "project/manifest/document_decoding.h"
#include "project/manifest/format_error.h"
#include "project/manifest/manifest_io.h"
#include "project/templates/project_template.h"
#include "project/templates/template_instantiator.h"
#include "project/templates/web_locale.h"

namespace tovik::project {
namespace {

// Every format error of the project documents, with its exact message.
struct ErrorCase {
  // Becomes part of the test's name, so it has to be unique and made of characters allowed in an
  // identifier.
  const char* name;
  // Deferred, because a decoder that threw while the table was being built would do so outside the
  // test.
  std::function<void()> read;
  std::string message;
};

// The lambda keeps the pointer and not the text, so pass string literals or other text that lives
// until the tests have run.
std::function<void()> manifest(const char* text) {
  return [text] { (void)decodeManifest(text); };
}
std::function<void()> brandKit(const char* text) {
  return [text] { (void)decodeBrandKit(text); };
}
// Reading the JSON and checking its fields both happen inside the lambda, so an error from either
// step reaches the test.
std::function<void()> templateDescription(const char* text) {
  return [text] { (void)ProjectTemplate::fromJson(decodeDocumentObject(text, "template.json")); };
}
// Text files come first here because most rows have no binary files; the call below takes them the
// other way round. Both lists are captured by value, since the arguments are temporaries that are
// gone when the row runs.
std::function<void()> instantiate(OrderedEntries<std::string> textFiles,
                                  OrderedEntries<std::vector<std::uint8_t>> binaryFiles = {}) {
  return
      [textFiles, binaryFiles] { (void)TemplateInstantiator::instantiate(binaryFiles, textFiles, "shop"); };
}

// The value after "title" is missing, so the reader meets the closing brace on the third line.
constexpr const char* kBrokenJson = "{\n  \"title\": \n}";

// Supplies the expected wording from the JSON reader itself, so the row that uses it checks the
// "project.json: " prefix and that the rest is passed on unchanged.
std::string jsonReaderMessage(const char* text) {
  try {
    (void)base::parseJson(text);
  } catch (const base::JsonParseError& error) {
    return error.what();
  }
  // If the text did parse, this stands in the expected message and the row fails visibly.
  return "(no error)";
}

// Just enough to pass the "id" check, so that rows using it get as far as the later template
// checks. The id also appears in their messages.
const std::string kTemplateJson = R"({"id": "starter"})";
// Adjacent literals join into one string, so the odd line breaks don't affect the comparison.
const std::string kPackedMessage =
    "Template \"starter\" ships tovik/main.tovik packed (#packed). Templates are source; packing belongs to "
    "delivery (deliveryPipeline.shipsAsSource), and a template that reached the wizard packed was sealed as "
    "if it "
    "were markup the app renders.";

// gtest finds this through the argument's namespace and prints the row's name; without it, a
// failure would show the struct as raw bytes.
void PrintTo(const ErrorCase& row, std::ostream* out) { *out << row.name; }

class FormatErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FormatErrors, FailWithExactMessage) {
  const ErrorCase& row = GetParam();
  try {
    row.read();
    // Reached only if nothing was thrown. An exception of another type isn't caught below, and
    // gtest reports it as a failure.
    FAIL() << "no error for " << row.name;
  } catch (const FormatError& error) {
    EXPECT_EQ(std::string(error.what()), row.message);
  }
}

// Some rows pin less obvious behaviour. 1e0 equals 1 but isn't accepted as an integer, because of
// how it is written. In firstCheckWins three fields are wrong and only "schemaVersion" is
// reported. Field paths leave out list positions and map keys, so a bad color in style "h1" is
// "typography.styles.color". The #packed marker is found even after blank lines and spaces.
// Template rows stop at different stages: missing template.json, missing project.json, a bad
// manifest, then file paths that climb out or are absolute. The function at the end turns each
// row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatErrors,
    ::testing::Values(
        ErrorCase{"schemaVersionReal", manifest(R"({"schemaVersion": 2.5})"),
                  R"(project.json: "schemaVersion" must be an integer.)"},
        ErrorCase{"schemaVersionText", manifest(R"({"schemaVersion": "2"})"),
                  R"(project.json: "schemaVersion" must be an integer.)"},
        ErrorCase{"schemaVersionExponent", manifest(R"({"schemaVersion": 1e0})"),
                  R"(project.json: "schemaVersion" must be an integer.)"},
        ErrorCase{"configurationsObject", manifest(R"({"configurations": {}})"),
                  R"(project.json: "configurations" must be a list.)"},
        ErrorCase{"configurationNotObject", manifest(R"({"configurations": ["web"]})"),
                  "project.json: each configuration must be an object."},
        ErrorCase{"configurationNameMissing", manifest(R"({"configurations": [{"target": "web"}]})"),
                  R"(Configuration is missing a non-empty "name".)"},
        ErrorCase{"configurationTargetEmpty",
                  manifest(R"({"configurations": [{"name": "shop_web", "target": ""}]})"),
                  R"(Configuration "shop_web" is missing a non-empty "target".)"},
        ErrorCase{"designWidthText", manifest(R"({"designWidth": "390"})"),
                  R"(project.json: "designWidth" must be a number.)"},
        ErrorCase{"docsText", manifest(R"({"docs": "readme.md"})"),
                  R"(project.json: "docs" must be a list of paths.)"},
        ErrorCase{"domainsText", manifest(R"({"domains": "example.com"})"),
                  R"(project.json: "domains" must be a list of host names.)"},
        // The first failing check in table order decides.
        ErrorCase{"firstCheckWins", manifest(R"({"domains": 1, "schemaVersion": "x", "docs": 2})"),
                  R"(project.json: "schemaVersion" must be an integer.)"},
        ErrorCase{"remoteFieldWrongType", manifest(R"({"remote": {"projectId": "p", "host": 5}})"),
                  R"(project.json: "remote.host" has a value of the wrong type.)"},
        ErrorCase{"brandKitHostWrongType", manifest(R"({"brandKit": {"uid": "bk", "host": []}})"),
                  R"(project.json: "brandKit.host" has a value of the wrong type.)"},
        ErrorCase{"minRuntimeText", manifest(R"({"minRuntime": "3"})"),
                  R"(project.json: "minRuntime" has a value of the wrong type.)"},
        // The JSON reader's own message follows the file's name.
        ErrorCase{"manifestNotJson", manifest(kBrokenJson),
                  "project.json: " + jsonReaderMessage(kBrokenJson)},
        ErrorCase{"manifestNotObject", manifest("[]"), "project.json: the document must be a JSON object."},
        ErrorCase{"brandKitUidMissing", brandKit(R"({"name": "Sunrise"})"),
                  R"(brandkit.json: missing a non-empty "uid".)"},
        ErrorCase{"brandKitUidEmpty", brandKit(R"({"uid": ""})"),
                  R"(brandkit.json: missing a non-empty "uid".)"},
        ErrorCase{"brandKitUidNumber", brandKit(R"({"uid": 12})"),
                  R"(brandkit.json: missing a non-empty "uid".)"},
        ErrorCase{"brandKitColorsText", brandKit(R"({"uid": "bk", "colors": "red"})"),
                  R"(brandkit.json: "colors" has a value of the wrong type.)"},
        ErrorCase{"brandKitVoiceToneObject", brandKit(R"({"uid": "bk", "voiceTone": {}})"),
                  R"(brandkit.json: "voiceTone" has a value of the wrong type.)"},
        ErrorCase{"brandKitColorRoleNumber",
                  brandKit(R"({"uid": "bk", "colors": [{"token": "a", "role": 1}]})"),
                  R"(brandkit.json: "colors.role" has a value of the wrong type.)"},
        ErrorCase{"brandKitStyleColorNumber",
                  brandKit(R"({"uid": "bk", "typography": {"styles": {"h1": {"fontSize": 3, "color": 1}}}})"),
                  R"(brandkit.json: "typography.styles.color" has a value of the wrong type.)"},
        ErrorCase{"brandKitNotObject", brandKit(R"("bk")"),
                  "brandkit.json: the document must be a JSON object."},
        ErrorCase{"templateIdMissing", templateDescription(R"({"name": "Starter"})"),
                  R"(template.json: "id" must be a non-empty string.)"},
        ErrorCase{"templateIdEmpty", templateDescription(R"({"id": ""})"),
                  R"(template.json: "id" must be a non-empty string.)"},
        ErrorCase{"templateJsonMissing", instantiate({{"project.json", "{}"}}),
                  "Template is missing template.json."},
        ErrorCase{"templateJsonNotObject", instantiate({{"template.json", "[1]"}, {"project.json", "{}"}}),
                  "template.json: the document must be a JSON object."},
        ErrorCase{"templateProjectJsonMissing", instantiate({{"template.json", kTemplateJson}}),
                  "Template \"starter\" is missing project.json."},
        ErrorCase{"templatePacked",
                  instantiate({{"template.json", kTemplateJson},
                               {"project.json", "{}"},
                               {"tovik/main.tovik", "\n\n  #packed v1\nAAAA"}}),
                  kPackedMessage},
        ErrorCase{"templateManifestFailurePassesThrough",
                  instantiate({{"template.json", kTemplateJson}, {"project.json", R"({"docs": 1})"}}),
                  R"(project.json: "docs" must be a list of paths.)"},
        ErrorCase{
            "templateTextPathClimbs",
            instantiate({{"template.json", kTemplateJson}, {"project.json", "{}"}, {"../evil.sh", "x"}}),
            "Template \"starter\" has a file path that could lead outside the project: ../evil.sh."},
        ErrorCase{
            "templateBinaryPathAbsolute",
            instantiate({{"template.json", kTemplateJson}, {"project.json", "{}"}}, {{"/etc/passwd", {1}}}),
            "Template \"starter\" has a file path that could lead outside the project: /etc/passwd."},
        ErrorCase{"webLocaleManifestFailure",
                  [] {
                    (void)withWebLocale(
                        ScaffoldPlan{{ScaffoldFile::text("project.json", R"({"designWidth": []})")}}, "ru");
                  },
                  R"(project.json: "designWidth" must be a number.)"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovik::project
