// The main bundle's information dictionary as the module system reads it, with a
// way for tests to put another in its place.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/ns_object.h"

namespace modules {

using InfoDictionaryRef = std::shared_ptr<const foundation::NSDictionary>;

// The main bundle's information dictionary (or the test replacement); null when the
// app package has none.
InfoDictionaryRef mainInfoDictionary();

// The text under key, or nothing when the key is missing or holds another kind.
std::optional<std::string> infoString(const InfoDictionaryRef& info, const std::string& key);

// The app's first URL scheme: CFBundleURLTypes[0].CFBundleURLSchemes[0], when it is text.
std::optional<std::string> firstURLScheme(const InfoDictionaryRef& info);

// While one exists, mainInfoDictionary answers its dictionary (null included) in place
// of the main bundle's. For tests; not nested across threads.
class ScopedInfoDictionary {
 public:
  explicit ScopedInfoDictionary(InfoDictionaryRef replacement);
  ~ScopedInfoDictionary();
  ScopedInfoDictionary(const ScopedInfoDictionary&) = delete;
  ScopedInfoDictionary& operator=(const ScopedInfoDictionary&) = delete;

 private:
  std::optional<InfoDictionaryRef> previous_;
};

}  // namespace modules
