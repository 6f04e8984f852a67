#pragma once

#include <memory>
#include <string>
#include <vector>

#include "web/client/client_script_input.h"
#include "web/compile/web_compile_state.h"
#include "web/compile/web_compiler.h"

namespace tovik::web::passes {

// What the page's script needs besides the compile state.
struct ClientScriptSources {
  const TovikWebAmbient& ambient;
  const std::vector<ClientFilter>& filters;
  std::shared_ptr<const language::TovikRecordSchema> recordSchema;
  SourceStamps stampSources = SourceStamps::off;
};

// The page's client script: the browser-side state, bindings and behaviour the compile recorded.
std::string writePageScript(WebCompileState& state, WebNode& root, const ClientScriptSources& sources);

}  // namespace tovik::web::passes
