#pragma once

#include "base/http/http_request.h"

namespace base {

// The headers as they go on the wire: names that differ only in case go out once, at the place
// of the first, with the later name and value. Throws HttpError for an empty name or a name or
// value holding CR, LF or NUL, which could split the request.
HttpHeaderList outgoingHeaders(const HttpHeaderList& headers);

}  // namespace base
