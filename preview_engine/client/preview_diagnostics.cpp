/*
 * Turns the problems met while a document renders into error and warning events for the `send`
 * callback. The installed hooks send element failures, runtime errors and expression reports
 * straight away, while coerced parameters and missing translations are collected and leave
 * together in one flush. Expression reports are held back once sent, until beginRender forgets
 * them. Offsets become lines through sources_, which beginRender also empties, so texts recorded
 * before that call no longer give lines.
 */
#include "preview_engine/client/preview_diagnostics.h"

#include <filesystem>

#include "language/expression/tovik_expression_context.h"
#include "language/expression/tovik_expression_report.h"
#include "language/parser/tovik_element_parser.h"
#include "language/values/tovik_value.h"
#include "preview_engine/protocol/preview_bridge_names.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/views/paint_views.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_error_info.h"
#include "render/pipeline/params/tovik_param_coercion.h"
#include "render/register/tovik_register.h"

namespace tovik::preview_engine {

using quillon::EncodableMap;

namespace {

// The same folder gives the empty text, a path inside it a relative one; others stay as they are.
std::string diagnosticsRelativeTo(const std::string& root, const std::string& path) {
  // Without a known root there is nothing to shorten against.
  if (root.empty()) return path;
  const std::filesystem::path base = std::filesystem::path(root).lexically_normal();
  const std::filesystem::path target = std::filesystem::path(path).lexically_normal();
  // The comparison works on the path text alone and reads no disk. With root "/p",
  // "/p/a/../b.tovik" gives "b.tovik", while "/q/x" gives "../q/x", whose first part marks it as
  // outside, so the path is returned as it came.
  const std::filesystem::path relative = target.lexically_relative(base);
  if (relative.empty() || *relative.begin() == "..") return path;
  return relative == "." ? std::string() : relative.generic_string();
}

std::string diagnosticsParamKeyText(const language::TovikParamKey& key) {
  return key.isText() ? key.text() : std::to_string(key.index());
}

}  // namespace

// The set answers whether a text is new and the vector keeps the order, so the two must always
// change together.
bool PreviewOrderedTexts::add(const std::string& text) {
  if (!seen_.insert(text).second) return false;
  items_.push_back(text);
  return true;
}

void PreviewOrderedTexts::clear() {
  items_.clear();
  seen_.clear();
}

// The order is by kind, not by time: imports, then macros, then limits. The first two lists hold
// bare names and get their wording here, while limits_ already holds whole sentences.
std::vector<std::string> PreviewDegradeObserver::messages() const {
  std::vector<std::string> out;
  for (const std::string& name : missingImports_.items()) out.push_back("Import '" + name + "' not found");
  for (const std::string& name : unresolvedMacros_.items())
    out.push_back("Macro '" + name + "' is not defined (missing import?)");
  out.insert(out.end(), limits_.items().begin(), limits_.items().end());
  return out;
}

// The sentence is built before it is stored, so one list serves all three limits, and a macro that
// meets two different limits is listed once for each.
void PreviewDegradeObserver::onMacroTooDeep(const std::string& name) {
  limits_.add("Macro '" + name + "' is not expanded where it would nest deeper than " +
              std::to_string(language::kTovikMaxNestingLevel) + " levels");
}

void PreviewDegradeObserver::onMacroOverBudget(const std::string& name) {
  limits_.add("Macro '" + name + "' is not expanded where its copies would pass " +
              std::to_string(language::kTovikMaxExpandedElements) + " elements");
}

void PreviewDegradeObserver::onImportOverLimit(const std::string& path) {
  limits_.add("Import '" + path + "' is not loaded: a document loads at most " +
              std::to_string(language::TovikElementParser::kMaxImports) + " imports");
}

quillon::ViewRef previewErrorMarker() {
  quillon::BoxDecoration decoration;
  decoration.color = quillon::Color(0x14F44747);
  decoration.border = quillon::Border::all(quillon::BorderSide{quillon::Color(0x33F44747)});
  decoration.borderRadius = quillon::BorderRadius::circular(4);
  return quillon::makeView<quillon::DecoratedBox>(decoration);
}

PreviewDiagnostics::PreviewDiagnostics(Setup setup) : setup_(std::move(setup)) {}

// The hooks capture `this`, so this object has to outlive their use. Each one is assigned, not
// added, and replaces whatever was installed before it.
void PreviewDiagnostics::installHooks() {
  render::tovikRenderHost().build.errorViewBuilder = [this](const render::TovikErrorInfo& info) {
    return previewErrorWidget(info);
  };
  render::tovikRenderHost().build.onErrorCleared = [this] {
    sendQuietly(bridge_event::error, EncodableMap{{"clear", true}});
  };
  render::tovikRenderHost().build.onParamCoerced = [this](const render::TovikParamCoercion& coercion) {
    onParamCoerced(coercion);
  };
  language::TovikExpressionContext::onEvalError = [this](const language::TovikExpressionEvalError& error) {
    onExpressionError(error);
  };
  language::TovikExpressionContext::onDegrade = [this](const language::TovikExpressionDegradeWarning& warning) {
    onExpressionDegrade(warning);
  };
  render::tovikRenderHost().build.onStringsKeyMissing =
      [this](const std::string& key, const std::string& locale) { onStringsKeyMissing(key, locale); };
  render::tovikRenderHost().build.onError = [this](const render::TovikErrorInfo& info) {
    onRenderError(info);
  };
}

// Forgetting the report keys lets an expression that still fails be reported again in the new
// render. Coercions and missing translations stay until resetDataDiagnostics, so a render that
// never gets that far leaves the earlier lists in place.
void PreviewDiagnostics::beginRender() {
  sources_.clear();
  reportedEvalErrors_.clear();
  reportedEvalWarnings_.clear();
}

// Only replaces the lists and the file they belong to. Nothing is sent until a flush, which the
// caller can request with scheduleFlush.
void PreviewDiagnostics::resetDataDiagnostics(std::vector<std::string> parseWarnings, std::string file) {
  dataCoercions_.clear();
  missingTranslations_.clear();
  lastParseWarnings_ = std::move(parseWarnings);
  diagnosticsFile_ = std::move(file);
}

// The flush is requested even if the list was empty already, so the receiver gets the remaining
// warnings without the forgotten ones.
void PreviewDiagnostics::clearMissingTranslations() {
  missingTranslations_.clear();
  scheduleFlush();
}

std::string PreviewDiagnostics::errorLineFor(const std::string& file, const std::optional<int64_t>& offset) const {
  std::string place = diagnosticsRelativeTo(setup_.projectRoot ? setup_.projectRoot() : "", file);
  const size_t slash = place.rfind('/');
  const std::string last = slash == std::string::npos ? place : place.substr(slash + 1);
  // Only the last segment is tested, so a dot in a folder name does not count: "v1.2/main" still
  // becomes "v1.2/main.tovik".
  if (last.find('.') == std::string::npos) place += ".tovik";
  const std::optional<int64_t> line = offset ? sources_.lineOf(file, *offset) : std::nullopt;
  return line ? place + ":" + std::to_string(*line) : place;
}

// Building the marker also sends the report, once per call and without any check for repeats.
// Place, file and offset are left out of the data when unknown, not sent as nulls. Unlike the
// reports of reportRenderError, this one names its element and has no "runtime" entry.
quillon::ViewRef PreviewDiagnostics::previewErrorWidget(const render::TovikErrorInfo& info) {
  const std::optional<std::string> place =
      info.sourceFile ? std::optional(errorLineFor(*info.sourceFile, info.sourceOffset)) : std::nullopt;
  std::string message = "Element \"" + info.elementName + "\"";
  if (place) message += " at " + *place;
  message += ": " + info.message;
  EncodableMap data{{"message", message}, {"element", info.elementName}};
  if (place) data.emplace_back("location", *place);
  // The studio files the issue on the element's own line.
  if (info.sourceFile) data.emplace_back("file", *info.sourceFile);
  if (info.sourceOffset) data.emplace_back("offset", *info.sourceOffset);
  sendQuietly(bridge_event::error, std::move(data));
  return previewErrorMarker();
}

void PreviewDiagnostics::onRenderError(const render::TovikErrorInfo& info) {
  reportRenderError(info.message, std::nullopt, info.sourceFile, info.sourceOffset);
}

// The layout messages can only be told apart by their wording, so the match is on text. Toolkit
// errors arrive without a file or offset, and are reported without them.
void PreviewDiagnostics::onToolkitError(const std::string& text) {
  if (text.find("overflowed") != std::string::npos || text.find("was not laid out") != std::string::npos) return;
  reportRenderError(text, std::nullopt, std::nullopt, std::nullopt);
}

void PreviewDiagnostics::onExpressionError(const language::TovikExpressionEvalError& error) {
  // A failed insert means that the same key was reported since the last beginRender, so a rebuild
  // does not repeat it.
  if (!reportedEvalErrors_.insert(language::tovikExpressionReportKey(error)).second) return;
  const std::optional<std::string> place =
      error.sourceFile ? std::optional(errorLineFor(*error.sourceFile, error.sourceOffset)) : std::nullopt;
  // The place goes into the readable text, while file and offset travel separately as data.
  reportRenderError(language::tovikEvalErrorReportText(error, place), std::nullopt, error.sourceFile,
                    error.sourceOffset);
}

// Takes the same path as an evaluation error but has its own set of keys, so a warning never
// suppresses an error with the same key. The code in the event tells the two apart.
void PreviewDiagnostics::onExpressionDegrade(const language::TovikExpressionDegradeWarning& warning) {
  if (!reportedEvalWarnings_.insert(language::tovikExpressionReportKey(warning)).second) return;
  const std::optional<std::string> place =
      warning.sourceFile ? std::optional(errorLineFor(*warning.sourceFile, warning.sourceOffset)) : std::nullopt;
  reportRenderError(language::tovikDegradeReportText(warning, place), language::kExpressionDegradedCode,
                    warning.sourceFile, warning.sourceOffset);
}

void PreviewDiagnostics::onParamCoerced(const render::TovikParamCoercion& coercion) {
  const std::string given = coercion.got.isText() ? "\"" + coercion.got.asText() + "\""
                                                  : language::tovikTypeName(coercion.got);
  std::string head = coercion.elementName.value_or("");
  if (coercion.sourceFile) {
    if (!head.empty()) head += " ";
    head += "at " + errorLineFor(*coercion.sourceFile, coercion.sourceOffset);
  }
  head = head.empty() ? "param" : head + " · param";
  const std::string line = "Data: " + head + " \"" + diagnosticsParamKeyText(coercion.key) + "\" expected " +
                           coercion.expectedType + ", got " + given + " → default";
  // Only a line not seen since the last reset asks for a flush, so rebuilding with the same bad
  // value sends nothing new.
  if (dataCoercions_.add(line)) scheduleFlush();
}

// The locale is part of the text, so one key missing in two locales gives two entries.
void PreviewDiagnostics::onStringsKeyMissing(const std::string& key, const std::string& locale) {
  if (missingTranslations_.add("Missing translation key '" + key + "' (locale " + locale + ")")) scheduleFlush();
}

void PreviewDiagnostics::reportRenderError(const std::string& message, const std::optional<std::string>& code,
                                           const std::optional<std::string>& file,
                                           const std::optional<int64_t>& offset) {
  EncodableMap data{{"message", message}, {"runtime", true}};
  if (file) data.emplace_back("file", *file);
  if (offset) data.emplace_back("offset", *offset);
  if (code) data.emplace_back("code", *code);
  sendQuietly(bridge_event::error, std::move(data));
}

// The flag merges all requests made before the flush into one event. Without an afterNextFrame
// callback the flush happens at once.
void PreviewDiagnostics::scheduleFlush() {
  if (flushScheduled_) return;
  // Set before the flush is handed over, because flush clears it. Set afterwards, a callback that
  // runs immediately would leave it true and block every later flush.
  flushScheduled_ = true;
  if (!setup_.afterNextFrame) {
    flush();
    return;
  }
  setup_.afterNextFrame([this] { flush(); });
}

// Sends the full lists each time, not just what was added, in the order parse warnings, coercions,
// translations. An empty list is sent too, so earlier warnings can disappear.
void PreviewDiagnostics::flush() {
  flushScheduled_ = false;
  quillon::EncodableList messages;
  for (const std::string& text : lastParseWarnings_) messages.emplace_back(text);
  for (const std::string& text : dataCoercions_.items()) messages.emplace_back(text);
  for (const std::string& text : missingTranslations_.items()) messages.emplace_back(text);
  sendQuietly(bridge_event::warning,
              EncodableMap{{"messages", std::move(messages)}, {"file", diagnosticsFile_}});
}

void PreviewDiagnostics::sendQuietly(const std::string& kind, EncodableMap data) {
  try {
    // A setup without `send` simply drops the report.
    if (setup_.send) setup_.send(kind, std::move(data));
  } catch (const std::exception&) {
    // Reports are best effort and never disturb the render.
  }
}

}  // namespace tovik::preview_engine
