#include "runtime/bounded_json_parse.h"

#include <nlohmann/json.hpp>

namespace runtime {
namespace {

// A first pass that only follows the nesting and stops at the first level too deep.
// The library's parser keeps its own stack on the heap, so neither pass recurses.
class NestingCheck : public nlohmann::json_sax<JSONValue> {
 public:
  bool tooDeep = false;
  std::string syntaxError;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool key(string_t&) override { return true; }
  bool start_object(std::size_t) override { return enter(); }
  bool end_object() override { return leave(); }
  bool start_array(std::size_t) override { return enter(); }
  bool end_array() override { return leave(); }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) override {
    syntaxError = error.what();
    return false;
  }

 private:
  bool enter() {
    tooDeep = ++depth_ > kMaxJSONNestingDepth;
    return !tooDeep;
  }
  bool leave() {
    --depth_;
    return true;
  }
  int depth_ = 0;
};

}  // namespace

bool parseBoundedJSON(std::string_view text, JSONValue* value, std::string* problem) {
  NestingCheck check;
  if (!JSONValue::sax_parse(text, &check)) {
    *problem = check.tooDeep
                   ? "nested deeper than " + std::to_string(kMaxJSONNestingDepth) + " levels"
                   : check.syntaxError;
    return false;
  }
  *value = JSONValue::parse(text, nullptr, false);
  return true;
}

}  // namespace runtime
