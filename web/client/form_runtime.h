#pragma once

// The two page blocks that work without a server: form validation (`R$formRules`, `R$form`)
// and the reset of storage-backed variables (`R$store`).

#include <set>
#include <string>

#include "web/web_node.h"

namespace tovik::web {

// The rule names the page's inputs name in their data-tovik-rules lists. Throws when a list is
// not JSON of lists: the form builders always write valid JSON.
std::set<std::string> validatorNamesIn(const WebNode& root);

// Whether a click handler written into the page calls the form functions, which the page script
// must then define even when no field has rules.
bool formActionsIn(const WebNode& root);

// The rules the page uses, in the validator table's order, then the form functions.
std::string formRuntime(const std::set<std::string>& names);

// `R$store` over the page's storage keys: defaults, state keys and names, each a list of
// comma-separated entries.
std::string storageResetRuntime(const std::string& defaults, const std::string& keys,
                                const std::string& names);

}  // namespace tovik::web
