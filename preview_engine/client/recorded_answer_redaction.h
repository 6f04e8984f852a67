#pragma once

// What of an HTTP answer may be kept in the project's recorded mocks, which travel with the
// project (and into its repository): never a credential. Members of a JSON answer that carry one
// (tokens, keys, secrets, passwords, session ids) keep their place with the value removed; an
// answer that is a credential as a whole, such as the bare text a sign-in answers, is not kept.

#include <optional>
#include <string>

#include "render/runtime/hosts/tovik_http_client_interface.h"

namespace tovik::preview_engine {

// Stands where a credential was.
inline constexpr const char* kRemovedCredential = "[removed]";

// The answer to record, or none when it must not be recorded at all.
std::optional<render::TovikHttpResponse> recordableAnswer(const render::TovikHttpRequestOptions& request,
                                                          const render::TovikHttpResponse& answer);

}  // namespace tovik::preview_engine
