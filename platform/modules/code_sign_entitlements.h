// The application's code-signing entitlements, as far as the modules read them.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace modules {

// Raised for entitlements text that is not what the decoder expects.
class EntitlementsDecodingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CodeSignEntitlements {
  // The application-group identifiers; absent when the app belongs to no group.
  std::optional<std::vector<std::string>> appGroups;

  // Decodes a JSON object. "appGroups" is an optional array of texts; a missing key or
  // null leaves the field absent, and other keys are ignored. Throws
  // EntitlementsDecodingError for text that is not such an object.
  static CodeSignEntitlements decode(std::string_view json);

  friend bool operator==(const CodeSignEntitlements&, const CodeSignEntitlements&) = default;
};

}  // namespace modules
