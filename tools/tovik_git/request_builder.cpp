/*
 * Builds a JSON tree from parser events while bounding how deep it nests. Containers past the
 * bound are left out and flagged, yet parsing goes on, so broken syntax inside them is still
 * found. A stack of open containers says where the next value goes, and a counter balances the
 * opening and closing of skipped ones.
 */
#include "tools/tovik_git/request_builder.h"

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tovik_git {
namespace {

class TreeBuilder : public nlohmann::json_sax<Json> {
 public:
  TreeBuilder(int maxNesting, bool& tooDeep) : maxNesting_(maxNesting), tooDeep_(tooDeep) {}

  Json take() { return std::move(root_); }

  bool null() override { return put(Json(nullptr)); }
  bool boolean(bool value) override { return put(Json(value)); }
  bool number_integer(number_integer_t value) override { return put(Json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return put(Json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return put(Json(value)); }
  bool string(string_t& value) override { return put(Json(std::move(value))); }
  bool binary(binary_t& value) override { return put(Json::binary(std::move(value))); }
  bool start_object(std::size_t) override { return open(Json::object()); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& name) override {
    if (skipping_ == 0) key_ = std::move(name);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    failed_ = true;
    return false;
  }
  bool failed() const { return failed_; }

 private:
  struct Open {
    // Points into the tree. It stays valid while open because new values go only to the innermost
    // container, so the parent's storage cannot grow and move it.
    Json* value;
    // Position of each member by name, which spares a scan of the members for each new key; unused
    // for arrays.
    std::unordered_map<std::string, std::size_t> keys;
  };

  // Places a value in the open container (a repeated key keeps its place and takes the new
  // value, as the library does) and gives where it now lives.
  Json* place(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Open& parent = open_.back();
    if (parent.value->is_array()) {
      auto& items = parent.value->get_ref<Json::array_t&>();
      items.push_back(std::move(value));
      return &items.back();
    }
    auto& members = parent.value->get_ref<Json::object_t&>();
    // For {"a":1,"b":2,"a":3} the second "a" finds position 0, giving {"a":3,"b":2}.
    if (auto found = parent.keys.find(key_); found != parent.keys.end()) {
      Json& kept = (members.begin() + static_cast<std::ptrdiff_t>(found->second))->second;
      kept = std::move(value);
      return &kept;
    }
    // The key is copied here before the next line moves it, and the size before appending is the
    // new member's position.
    parent.keys.emplace(key_, members.size());
    members.emplace_back(std::move(key_), std::move(value));
    return &members.back().second;
  }

  bool put(Json value) {
    if (skipping_ == 0) place(std::move(value));
    return true;
  }

  bool open(Json container) {
    // With a bound of 2, [[[1]]] opens two arrays and skips the third, giving [[]] with `tooDeep_`
    // set. The flag is never cleared here, so the caller must start it at false.
    if (skipping_ > 0 || static_cast<int>(open_.size()) >= maxNesting_) {
      tooDeep_ = true;
      ++skipping_;
      return true;
    }
    open_.push_back({place(std::move(container)), {}});
    return true;
  }

  bool close() {
    if (skipping_ > 0) {
      --skipping_;
    } else {
      open_.pop_back();
    }
    return true;
  }

  int maxNesting_;
  bool& tooDeep_;
  Json root_;
  std::vector<Open> open_;
  std::string key_;
  int skipping_ = 0;
  bool failed_ = false;
};

}  // namespace

Json parseRequestTree(const std::string& text, int maxNesting, bool& tooDeep) {
  TreeBuilder builder(maxNesting, tooDeep);
  const bool parsed = Json::sax_parse(text, &builder);
  // Text that does not parse gives a discarded value, which is distinct from a valid null.
  if (!parsed || builder.failed()) return Json(Json::value_t::discarded);
  return builder.take();
}

}  // namespace tovik_git
