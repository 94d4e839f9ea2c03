// Modules over system services: clipboard, keeping the screen awake, the keychain,
// sharing, store review, the root view's colour and tracking transparency.
#pragma once

#include "modules/module.h"

namespace modules {

// Text, URLs and images; the paste button.
class ClipboardModule final : public Module {
 public:
  static constexpr const char* kName = "Clipboard";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

class KeepAwakeModule final : public Module {
 public:
  static constexpr const char* kName = "KeepAwake";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// Secure key-value storage in the keychain.
class SecureStoreModule final : public Module {
 public:
  static constexpr const char* kName = "SecureStore";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// The share sheet.
class SharingModule final : public Module {
 public:
  static constexpr const char* kName = "Sharing";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// The App Store review prompt.
class StoreReviewModule final : public Module {
 public:
  static constexpr const char* kName = "StoreReview";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// The root view's background colour.
class SystemUIModule final : public Module {
 public:
  static constexpr const char* kName = "SystemUI";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// The App Tracking Transparency permission and the advertising identifier.
class TrackingTransparencyModule final : public Module {
 public:
  static constexpr const char* kName = "TrackingTransparency";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

}  // namespace modules
