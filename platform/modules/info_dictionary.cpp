/*
 * mainInfoDictionary answers a test replacement when one is set, else the main bundle's
 * dictionary; infoString and firstURLScheme read typed values from it, answering nothing on a
 * missing key or wrong kind. ScopedInfoDictionary swaps its replacement in and the previous one
 * back out, so nested scopes unwind in reverse order.
 */
#include "modules/info_dictionary.h"

#include <mutex>

#include "foundation/ns_bundle.h"

namespace modules {
namespace {

struct Replacement {
  std::mutex mutex;
  // An empty optional means no replacement; a held null pointer is a replacement that answers
  // null.
  std::optional<InfoDictionaryRef> dictionary;
};

// Built on first use: the lookup runs while classes load, before ordinary statics exist.
Replacement& replacement() {
  static auto* instance = new Replacement();
  return *instance;
}

std::optional<InfoDictionaryRef> exchangeReplacement(std::optional<InfoDictionaryRef> next) {
  auto& r = replacement();
  std::lock_guard lock(r.mutex);
  // Swapping hands back the former value, which the caller restores later.
  std::swap(r.dictionary, next);
  return next;
}

}  // namespace

InfoDictionaryRef mainInfoDictionary() {
  {
    auto& r = replacement();
    std::lock_guard lock(r.mutex);
    // The block releases the lock before falling back to the bundle.
    if (r.dictionary) return *r.dictionary;
  }
  return foundation::NSBundle::mainBundle()->infoDictionary();
}

std::optional<std::string> infoString(const InfoDictionaryRef& info, const std::string& key) {
  if (!info) return std::nullopt;
  const auto text = foundation::as<foundation::NSString>(info->objectForKey(key));
  if (!text) return std::nullopt;
  return text->UTF8String();
}

std::optional<std::string> firstURLScheme(const InfoDictionaryRef& info) {
  if (!info) return std::nullopt;
  const auto types = foundation::as<foundation::NSArray>(info->objectForKey("CFBundleURLTypes"));
  if (!types || types->count() == 0) return std::nullopt;
  // Only the first URL type and its first scheme are read; a first entry that is not a dictionary
  // answers nothing.
  const auto firstType = foundation::as<foundation::NSDictionary>(types->objects().front());
  if (!firstType) return std::nullopt;
  const auto schemes =
      foundation::as<foundation::NSArray>(firstType->objectForKey("CFBundleURLSchemes"));
  if (!schemes || schemes->count() == 0) return std::nullopt;
  const auto scheme = foundation::as<foundation::NSString>(schemes->objects().front());
  if (!scheme) return std::nullopt;
  return scheme->UTF8String();
}

ScopedInfoDictionary::ScopedInfoDictionary(InfoDictionaryRef replacementDictionary)
    : previous_(exchangeReplacement(std::move(replacementDictionary))) {}

ScopedInfoDictionary::~ScopedInfoDictionary() { exchangeReplacement(std::move(previous_)); }

}  // namespace modules
