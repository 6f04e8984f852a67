/*
 * Gathers what the script writer needs from the compile state and the given sources into one
 * input, then returns the script it writes. The earlier passes must have filled the state by then.
 */
#include "web/compile/passes/write_client_script.h"

#include "web/client/client_script_writer.h"

namespace tovik::web::passes {

std::string writePageScript(WebCompileState& state, WebNode& root, const ClientScriptSources& sources) {
  ClientScriptInput input;
  // The root, origins and records are passed as plain pointers that own nothing, so the input must
  // not outlive the state and the tree.
  input.root = &root;
  input.origins = state.origins.get();
  input.records = &state.clientRecords;
  input.fields.numberStyleVars = state.numberStyleVars;
  input.fields.boolStyleVars = state.boolStyleVars;
  input.fields.switchers = state.switchers;
  input.fields.clientFilters = sources.filters;
  input.fields.clientValueExprs = state.clientValueExprs;
  input.fields.recordSchema = sources.recordSchema;
  input.fields.reactiveArcs = state.reactiveArcs;
  input.fields.animatedDraws = state.strokeDraws;
  input.fields.tickers = state.tickers;
  input.fields.scrollLockExpr = state.scrollPhysics;
  input.fields.hasLoops = state.usesLoops;
  input.fields.animatedSizeNodes = state.animatedSizes;
  input.themeVariable = sources.ambient.brightness;
  input.bareMaterialIcons = sources.ambient.bareMaterialIcons;
  input.exposure = sources.stampSources == SourceStamps::on ? PreviewExposure::on : PreviewExposure::off;
  // Warnings raised while writing land in the same state as those of the other passes.
  input.warn = [&state](const std::string& code, const std::string& message) { state.warn(code, message); };
  return writeClientScript(input);
}

}  // namespace tovik::web::passes
