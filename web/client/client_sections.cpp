#include "web/client/client_sections.h"

#include <algorithm>
#include <initializer_list>

#include "web/client/client_script_writer.h"
#include "web/client/embedded_scripts.h"
#include "web/client/form_runtime.h"
#include "web/client/records_runtime.h"
#include "language/records/tovik_record_schema.h"
#include "web/client/runtime_members.h"
#include "web/client/runtime_table.h"
#include "web/client/script_local_names.h"
#include "web/client/script_squeezer.h"
#include "web/client/session_runtime.h"
#include "web/reactive/origin_model.h"

namespace tovik::web {

namespace {

std::string shipped(std::string_view script) { return shortenLocalNames(squeezeScript(script)); }

std::string piece(std::string_view name) { return shipped(embeddedScript(name)); }

std::string pieceWith(std::string_view name, const std::set<std::string>& members) {
  return shipped(runtimeWithMembers(embeddedScript(name), members));
}

bool contains(const std::string& text, std::string_view marker) {
  return text.find(marker) != std::string::npos;
}

class Sections {
 public:
  Sections(const ClientScriptInput& input, const ClientScriptParts& parts, const ClientState& state)
      : input_(input), fields_(input.fields), records_(recordsOf(input)), parts_(parts), state_(state) {}

  std::string write(const std::set<std::string>& validatorNames);

 private:
  enum class Block { http, session, listRow };
  // Whether the marker occurs in an effect, a statement or one of the named blocks.
  bool used(std::string_view marker, std::initializer_list<Block> blocks = {}) const;
  std::string publishingTable() const;
  // The transports, routes and public verbs of the page's sessions.
  SessionRuntimeUse sessionUse() const;
  bool usesRecords() const {
    return !records_.recordsClients.empty() || used("R$rec.", {Block::http, Block::listRow});
  }
  const language::TovikRecordSchema& recordSchema() const {
    return fields_.recordSchema ? *fields_.recordSchema : language::TovikRecordSchema::empty();
  }
  void add(std::string text) {
    if (!text.empty()) body_.push_back(std::move(text));
  }
  void addLean(const std::string& text) { add(leanScript(text)); }
  // A helper that ships only if another section calls it: known once the whole body is there.
  void addIfCalled(std::string text, std::string call) {
    wanted_.push_back({body_.size(), std::move(call)});
    body_.push_back(std::move(text));
  }
  void dropUncalled();

  const ClientScriptInput& input_;
  const ClientScriptFields& fields_;
  const ClientRecords& records_;
  const ClientScriptParts& parts_;
  const ClientState& state_;
  std::vector<std::string> body_;
  struct Wanted {
    std::size_t section;
    std::string call;
  };
  std::vector<Wanted> wanted_;
};

void Sections::dropUncalled() {
  std::vector<bool> dropped(body_.size(), false);
  for (const Wanted& helper : wanted_) {
    bool called = false;
    for (std::size_t i = 0; i < body_.size() && !called; ++i)
      called = i != helper.section && contains(body_[i], helper.call);
    dropped[helper.section] = !called;
  }
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < body_.size(); ++i) {
    if (!dropped[i]) kept.push_back(std::move(body_[i]));
  }
  body_ = std::move(kept);
}

bool Sections::used(std::string_view marker, std::initializer_list<Block> blocks) const {
  if (parts_.mentioned(marker)) return true;
  for (Block block : blocks) {
    const std::string& text = block == Block::http      ? parts_.httpBlock
                              : block == Block::session ? parts_.sessionBlock
                                                        : parts_.listRowBlock;
    if (contains(text, marker)) return true;
  }
  return false;
}

SessionRuntimeUse Sections::sessionUse() const {
  SessionRuntimeUse use;
  for (std::size_t i = 0; i < records_.sessions.size(); ++i) {
    const SessionOnPage& session = records_.sessions[i];
    (session.transport == SessionTransport::cookie ? use.cookie : use.bearer) = true;
    use.signedOutRoute = use.signedOutRoute || session.hasSignedOutRoute;
    const std::string name = i == 0 ? std::string("R$sess") : "_sess" + std::to_string(i);
    for (const char* verb : {"signIn", "signOut", "accept", "call", "refresh"}) {
      if (used(name + "." + verb + "(", {Block::session, Block::http, Block::listRow})) use.verbs.insert(verb);
    }
  }
  return use;
}

std::string Sections::publishingTable() const {
  const auto& key = [&](const VariablePtr& variable) { return input_.origins->jsKey(*variable); };
  std::string entries;
  for (const auto& variable : fields_.numberStyleVars.items()) {
    if (!entries.empty()) entries += ",\n";
    entries += "  'v-" + key(variable) + "': function () { return state." + key(variable) + "; }";
  }
  for (const auto& variable : fields_.boolStyleVars.items()) {
    if (!entries.empty()) entries += ",\n";
    entries +=
        "  'b-" + key(variable) + "': function () { return R$op.t(state." + key(variable) + ") ? 1 : 0; }";
  }
  return "const _pub = {\n" + entries +
         "\n};\n"
         "function _pubVar(name, root) {\n"
         "  var v = _pub[name]();\n"
         "  (root || document).querySelectorAll('[data-tovik-vars]').forEach(function (el) {\n"
         "    if (el.getAttribute('data-tovik-vars').split(' ').indexOf(name) >= 0) "
         "el.style.setProperty('--' + name, v);\n"
         "  });\n"
         "}\n"
         "function _pubVars(root) { Object.keys(_pub).forEach(function (n) { _pubVar(n, root); }); }";
}

std::string Sections::write(const std::set<std::string>& validatorNames) {
  using enum Block;
  const bool styleVars = !fields_.numberStyleVars.empty() || !fields_.boolStyleVars.empty();
  const bool storageVariables = !input_.origins->storageVariables().empty();

  if (!fields_.boolStyleVars.empty() || used("R$op.", {http, session, listRow})) add(piece("op"));
  if (state_.themeReferenced() || used("R$theme.", {session, listRow})) add(piece("theme"));
  if (used("__tovikTween")) add(piece("tween"));
  if (used("R$svg.", {listRow}) || !fields_.animatedDraws.empty()) add(piece("svg"));
  add("const _eff = {};");
  // A handler that calls the form functions finds them even on a form without rules.
  if (!validatorNames.empty() || used("R$form.") || (input_.root && formActionsIn(*input_.root))) {
    addLean(formRuntime(validatorNames));
  }
  if (used("R$nav.")) add(piece("nav"));
  if (used("R$file.")) add(piece("file"));
  if (state_.hasStorageKey()) add(piece("storage"));
  if (usesRecords()) addLean(recordsRuntime(recordSchema()));
  // A bound address is guarded in the browser too, wherever the page or its rows bind one.
  addIfCalled(piece("url_guard"), "_rurl(");
  if (used("_rlist(")) add(pieceWith("list", used("_rlistActs(") ? std::set<std::string>{"acts"} : std::set<std::string>{}));
  if (!records_.inViewClients.empty()) add(piece("in_view"));
  if (!records_.hoveredClients.empty()) add(piece("hover"));
  if (!records_.scrollDataClients.empty() || !records_.elementScrolls.empty() || fields_.hasLoops)
    add(piece("on_scroll"));
  if (!records_.scrollDataClients.empty()) add(piece("scroll_data"));
  if (!records_.elementScrolls.empty()) add(piece("sscroll"));
  if (!records_.pointerClients.empty()) add(piece("pointer"));
  if (!records_.sizeClients.empty()) add(piece("size"));
  if (!fields_.tickers.empty()) add(piece("ticker"));
  if (!fields_.animatedSizeNodes.empty()) add(piece("anim_size"));
  if (fields_.hasLoops) add(piece("loop_watch"));
  if (parts_.usesColorCoerce) add(piece("color"));
  add(state_.object());
  add(piece("state"));
  if (state_.themeReferenced())
    add("R$theme.on(function (_v) { state." + input_.origins->jsKey(*input_.themeVariable) + " = _v; });");
  if (styleVars) add(publishingTable());
  addIfCalled(piece("frame"), "_rframe(");
  if (used("_rslot(")) add(piece("slot"));
  if (storageVariables || used("R$store.")) {
    addLean(storageResetRuntime(state_.storageDefaults(), state_.storageStateKeys(), state_.storageNames()));
  }
  if (input_.exposure == PreviewExposure::on) add(state_.previewExposureLine());
  if (!records_.queryVariables.empty()) add(state_.queryParameterLine());
  const bool keepsAnswers = std::any_of(records_.httpClients.begin(), records_.httpClients.end(),
                                       [](const HttpClient& client) { return client.cache; });
  if (!records_.sessions.empty() || keepsAnswers)
    add(pieceWith("hcache", keepsAnswers ? std::set<std::string>{"store"} : std::set<std::string>{}));
  if (!records_.sessions.empty()) {
    const std::string runtime = shipped(sessionRuntime(embeddedScript("session"), sessionUse()));
    add(runtime);
    add(sessionSettingsReadBy(parts_.sessionBlock, runtime));
  } else {
    add(parts_.sessionBlock);
  }
  add(parts_.httpBlock);
  add(parts_.listRowBlock);

  FanOut fanned = fanOutEffects(parts_.effects);
  if (!fanned.kinds.empty()) add(fanRuntime(fanned.kinds));
  std::vector<std::string> startLines = parts_.initCalls;
  startLines.insert(startLines.end(), fanned.statements.begin(), fanned.statements.end());
  startLines.insert(startLines.end(), parts_.statements.begin(), parts_.statements.end());
  HoistedShapes hoisted = hoistShapes(startLines);
  for (auto& function : hoisted.functions) add(std::move(function));
  for (auto& line : hoisted.statements) add(std::move(line));
  add("})();");
  dropUncalled();

  std::string bodyText;
  for (const auto& section : body_) bodyText += section + "\n";

  const bool table = !fields_.clientFilters.empty() || used("R$.", {http, listRow}) ||
                     (usesRecords() && !recordSchema().isEmpty());
  std::string out = "(function () {\n";
  if (table) {
    if (contains(bodyText, "TOVIK_DATA")) out += kRuntimeDataHeader() + "\n";
    out += shipped(runtimeTable(runtimeClosure(bodyText))) + "\n";
  }
  return out + bodyText;
}

}  // namespace

std::string assembleClientScript(const ClientScriptInput& input, const ClientScriptParts& parts,
                                 const ClientState& state, const std::set<std::string>& validatorNames) {
  Sections sections(input, parts, state);
  return sections.write(validatorNames);
}

}  // namespace tovik::web
