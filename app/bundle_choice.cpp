/*
 * Decides on each call whether the UI runtime loads the over-the-air bundle in the documents
 * folder or the one shipped in the package, reaching defaults, files, the log and the main queue
 * only through the injected platform. The stored bundle wins only when it exists, is non-empty,
 * its trimmed stamp matches the app's version string and the crash counter is below three. A stamp
 * mismatch or a crash loop deletes the whole active folder. Each choice of the stored bundle
 * raises the counter and schedules crashCounterReset ten seconds later, so only launches that end
 * before then keep adding up.
 */
#include "app/bundle_choice.h"

#include <chrono>
#include <optional>
#include <string>

#include "foundation/ns_string.h"

namespace quillstep {
namespace {

using foundation::NSDictionary;
using foundation::NSNumber;
using foundation::NSString;
using foundation::NSURLRef;

// Counts 0, 1 and 2 let the stored bundle load and are raised to 1, 2 and 3; a read of 3 deletes
// it, so three unstable launches in a row make the fourth fall back.
constexpr std::int64_t kCrashLoopThreshold = 3;
constexpr auto kResetDelay = std::chrono::seconds(10);
constexpr const char* kStoredBundlePath = "ota/active/index.bundle";
constexpr const char* kStampPath = "ota/active/native-version.txt";
constexpr const char* kActiveDirectoryPath = "ota/active";
constexpr const char* kVersionKey = "CFBundleShortVersionString";
constexpr const char* kAbsentStampText = "(none)";
constexpr const char* kAbsentVersionText = "(unknown)";

// Drops surrounding whitespace and newlines, so a stamp file ending in a newline still matches.
std::string trimmed(const NSString& text) {
  return text
      .stringByTrimmingCharactersInSet(
          foundation::NSCharacterSet::whitespaceAndNewlineCharacterSet())
      .UTF8String();
}

// The size under NSFileSize when it is a positive unsigned 64-bit count.
bool hasNonZeroSize(const NSDictionary& attributes) {
  // A missing entry, a non-number or a number held as another alternative than uint64 all count as
  // no size.
  auto size = foundation::as<NSNumber>(attributes.objectForKey("NSFileSize"));
  if (!size) return false;
  const auto* bytes = std::get_if<std::uint64_t>(&size->value());
  return bytes && *bytes > 0;
}

}  // namespace

BundleChoice::BundleChoice(std::shared_ptr<BundleChoicePlatform> platform)
    : platform_(std::move(platform)) {}

NSURLRef BundleChoice::bundleLocation() const {
  auto& platform = *platform_;
  // Asked only on the fallback paths; it may answer null.
  auto shippedBundle = [&] { return platform.URLForResourceWithExtension("main", "jsbundle"); };

  const std::int64_t crashes = platform.integerForKey(kCrashCounterKey);

  const auto folders = platform.URLsForDirectoryInDomains(
      NSSearchPathDirectory::NSDocumentDirectory, NSSearchPathDomainMask::NSUserDomainMask);
  // Without a documents folder no stored bundle can exist.
  if (folders.empty() || !folders.front()) return shippedBundle();
  const auto& documents = folders.front();

  auto storedBundle = documents->URLByAppendingPathComponent(kStoredBundlePath);
  if (!platform.fileExistsAtPath(storedBundle->path())) return shippedBundle();
  foundation::NSError ignored;
  auto attributes = platform.attributesOfItemAtPathError(storedBundle->path(), &ignored);
  // An unreadable or empty file counts as no stored bundle.
  if (!attributes || !hasNonZeroSize(*attributes)) return shippedBundle();

  std::optional<std::string> stamp;
  if (auto text = platform.stringWithContentsOfURLEncodingError(
          *documents->URLByAppendingPathComponent(kStampPath), &ignored)) {
    stamp = trimmed(*text);
  }
  std::optional<std::string> version;
  if (auto info = platform.infoDictionary()) {
    if (auto text = foundation::as<NSString>(info->objectForKey(kVersionKey))) {
      version = trimmed(*text);
    }
  }

  // An unreadable stamp, an unknown version or a mismatch all discard the folder; canonical
  // equivalence lets differently composed forms of the same text match.
  if (!stamp || !version || !foundation::isCanonicallyEquivalent(*stamp, *version)) {
    platform.NSLog("[OTA] Active bundle stamp %@ does not match binary %@. Falling back.",
                   {stamp.value_or(kAbsentStampText), version.value_or(kAbsentVersionText)});
    platform.removeItemAtURLError(*documents->URLByAppendingPathComponent(kActiveDirectoryPath),
                                  &ignored);
    return shippedBundle();
  }

  // Reached only with a matching stamp; a mismatch above falls back without touching the counter.
  if (crashes >= kCrashLoopThreshold) {
    platform.NSLog("[OTA] Crash loop detected (%d crashes). Deleting OTA bundle.", {crashes});
    platform.removeItemAtURLError(*documents->URLByAppendingPathComponent(kActiveDirectoryPath),
                                  &ignored);
    platform.setIntegerForKey(0, kCrashCounterKey);
    return shippedBundle();
  }

  // Counts this launch as one that has not yet proven stable; the reset below undoes
  // it only if the process is still running ten seconds from now.
  platform.setIntegerForKey(crashes + 1, kCrashCounterKey);
  // Nothing may cancel the reset once scheduled, so the task owns what it needs: the
  // platform stays alive until the task has run or the queue is gone with the process.
  platform.dispatchAfterMainQueue(kResetDelay,
                                  [platform = platform_] { crashCounterReset(*platform); });
  return storedBundle;
}

// Static and handed the platform, so the scheduled task needs no BundleChoice to still exist.
void BundleChoice::crashCounterReset(BundleChoicePlatform& platform) {
  platform.setIntegerForKey(0, kCrashCounterKey);
  platform.NSLog("[OTA] App stable \u2014 crash counter reset", {});
}

}  // namespace quillstep
