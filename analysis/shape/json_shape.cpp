/*
 * Reduces a parsed JSON value to a tree of shapes that keeps kinds, scalar types and field names
 * but none of the values. inferJsonShape walks the value depth first through infer, which folds
 * the items of an array into one element shape with mergeShapes. Finished shapes are handed out as
 * pointers to const, so a merged shape can share subtrees with its inputs instead of copying them.
 */
#include "analysis/shape/json_shape.h"

#include "base/json/json.h"

namespace tovik::analysis {

namespace {

// Deeper values are not looked into, so hostile nesting cannot exhaust the stack.
constexpr int kMaxDepth = 256;

JsonShape::Ptr infer(const base::Json& value, int depth) {
  if (depth > kMaxDepth) return JsonShape::unknown();
  auto shape = std::make_shared<JsonShape>();
  if (value.is_string() || value.is_boolean() || value.is_number()) {
    shape->kind = JsonShape::Kind::scalar;
    shape->type = value.is_string()    ? JsonScalarType::string
                  : value.is_boolean() ? JsonScalarType::boolean
                                       : JsonScalarType::number;
    return shape;
  }
  if (value.is_object()) {
    shape->kind = JsonShape::Kind::object;
    for (const auto& [key, item] : value.items()) {
      // The size is read before the append below, so it names the slot that the new field is about
      // to fill.
      shape->fieldIndex.emplace(key, shape->fields.size());
      shape->fields.emplace_back(key, infer(item, depth + 1));
    }
    return shape;
  }
  if (value.is_array()) {
    JsonShape::Ptr element = JsonShape::unknown();
    bool first = true;
    for (const base::Json& item : value) {
      JsonShape::Ptr itemShape = infer(item, depth + 1);
      element = first ? itemShape : mergeShapes(element, itemShape);
      first = false;
    }
    shape->kind = JsonShape::Kind::list;
    shape->element = element;
    return shape;
  }
  // A null passes none of the tests above and ends here.
  return JsonShape::unknown();
}

}  // namespace

std::string_view jsonScalarTypeName(JsonScalarType type) {
  switch (type) {
    case JsonScalarType::string:
      return "string";
    case JsonScalarType::number:
      return "number";
    case JsonScalarType::boolean:
      return "boolean";
  }
  return "";
}

const JsonShape* JsonShape::field(const std::string& name) const {
  const auto found = fieldIndex.find(name);
  // The pointer is borrowed from this shape and must not outlive it. Shapes other than objects
  // have an empty index, so they give null for every name.
  return found == fieldIndex.end() ? nullptr : fields[found->second].second.get();
}

std::vector<std::string> JsonShape::fieldNames() const {
  std::vector<std::string> names;
  for (const auto& [name, shape] : fields) names.push_back(name);
  return names;
}

JsonShape::Ptr JsonShape::unknown() {
  static const Ptr shape = std::make_shared<const JsonShape>();
  return shape;
}

JsonShape::Ptr inferJsonShape(const base::Json& value) { return infer(value, 0); }

JsonShape::Ptr mergeShapes(const JsonShape::Ptr& a, const JsonShape::Ptr& b) {
  using Kind = JsonShape::Kind;
  // Unknown gives way to the other side, so [null, 1] gets a number as its element shape.
  if (a->kind == Kind::unknown) return b;
  if (b->kind == Kind::unknown) return a;
  if (a->kind == Kind::object && b->kind == Kind::object) {
    // The copy is shallow: it shares the field shapes with `a`, and replacing a slot in it leaves
    // `a` as it was. Merging {x, y} with {y, z} gives the order x, y, z.
    auto merged = std::make_shared<JsonShape>(*a);
    for (const auto& [name, shape] : b->fields) {
      const auto found = merged->fieldIndex.find(name);
      if (found == merged->fieldIndex.end()) {
        merged->fieldIndex.emplace(name, merged->fields.size());
        merged->fields.emplace_back(name, shape);
      } else {
        merged->fields[found->second].second = mergeShapes(merged->fields[found->second].second, shape);
      }
    }
    return merged;
  }
  if (a->kind == Kind::list && b->kind == Kind::list) {
    auto merged = std::make_shared<JsonShape>();
    merged->kind = Kind::list;
    // Both elements are dereferenced unchecked, so a list must have one; infer gives even an empty
    // array the unknown shape.
    merged->element = mergeShapes(a->element, b->element);
    return merged;
  }
  if (a->kind == Kind::scalar && b->kind == Kind::scalar && a->type == b->type) return a;
  return JsonShape::unknown();
}

}  // namespace tovik::analysis
