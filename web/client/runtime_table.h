#pragma once

// The client object `R$`: one browser twin per built-in expression function, kept as one fixed
// script text. A page carries only the members its script refers to, closed over the members'
// own references.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::web {

// The line that makes the page data available to the script as `TOVIK_DATA`.
const std::string& kRuntimeDataHeader();
// Everything after the data header.
const std::string& kRuntimeTableSource();
// Member names in table order.
const std::vector<std::string>& runtimeMemberNames();
// The member's text (its comment lines, then its lines), or empty for an unknown name.
const std::string& runtimeMember(const std::string& name);

// The member names the script needs: every "R$." + name reference, then those of the selected
// members, recursively.
std::set<std::string> runtimeClosure(std::string_view script);
// "const R$ = {", the selected members in table order, "};".
std::string runtimeTable(const std::set<std::string>& names);

// True when `text` holds `prefix` + `name` not followed by an identifier character.
bool mentionsMember(std::string_view text, std::string_view prefix, std::string_view name);

}  // namespace tovik::web
