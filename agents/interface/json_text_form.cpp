/*
 * Writes a JSON value as compact text in one loop over an explicit stack of open containers.
 * Scalars and keys go through base's writer, which never recurses here because it is handed no
 * container.
 */
#include "agents/interface/json_text_form.h"

#include <vector>

#include "base/json/json.h"

namespace tovik::agents {
namespace {

// One open array or object: the value and how many of its members are written.
struct Frame {
  const base::Json* value;
  base::Json::const_iterator next;
  bool first = true;
};

void writeScalar(const base::Json& value, std::string& out) { out += base::writeCompactJson(value); }

}  // namespace

std::string jsonTextForm(const base::Json& value) {
  std::string out;
  std::vector<Frame> stack;
  auto open = [&](const base::Json& container) {
    out += container.is_object() ? '{' : '[';
    stack.push_back({&container, container.begin()});
  };
  if (!value.is_structured()) {
    writeScalar(value, out);
    return out;
  }
  open(value);
  while (!stack.empty()) {
    Frame& frame = stack.back();
    // An empty container closes on its first visit, which gives "[]" or "{}".
    if (frame.next == frame.value->end()) {
      out += frame.value->is_object() ? '}' : ']';
      stack.pop_back();
      continue;
    }
    if (!frame.first) out += ',';
    frame.first = false;
    // The iterator must move on before open() runs: its push_back may reallocate the stack and
    // leave `frame` dangling. `child` stays valid because it refers into the JSON value, not the
    // stack.
    const base::Json::const_iterator member = frame.next++;
    if (frame.value->is_object()) {
      out += base::writeCompactJson(base::Json(member.key()));
      out += ':';
    }
    const base::Json& child = *member;
    if (child.is_structured()) {
      open(child);
    } else {
      writeScalar(child, out);
    }
  }
  return out;
}

}  // namespace tovik::agents
