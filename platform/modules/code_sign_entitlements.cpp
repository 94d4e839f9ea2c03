/*
 * Decodes the entitlements JSON into CodeSignEntitlements, reading only appGroups.
 */
#include "modules/code_sign_entitlements.h"

#include <nlohmann/json.hpp>

namespace modules {

CodeSignEntitlements CodeSignEntitlements::decode(std::string_view json) {
  // Parsing without exceptions turns malformed text into a discarded value, so every failure
  // surfaces as EntitlementsDecodingError.
  const auto document = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded() || !document.is_object()) {
    throw EntitlementsDecodingError("entitlements are not a JSON object");
  }
  CodeSignEntitlements entitlements;
  const auto groups = document.find("appGroups");
  // A missing or null appGroups leaves the field absent, which differs from an empty array, since
  // that yields an empty list.
  if (groups == document.end() || groups->is_null()) return entitlements;
  if (!groups->is_array()) throw EntitlementsDecodingError("appGroups is not an array");
  std::vector<std::string> identifiers;
  for (const auto& group : *groups) {
    if (!group.is_string()) throw EntitlementsDecodingError("appGroups holds a non-text entry");
    identifiers.push_back(group.get<std::string>());
  }
  entitlements.appGroups = std::move(identifiers);
  return entitlements;
}

}  // namespace modules
