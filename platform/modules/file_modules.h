// Modules over files: the document picker and the two file-system interfaces.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "foundation/ns_url.h"
#include "modules/code_sign_entitlements.h"
#include "modules/module.h"

namespace modules {

class DocumentPickerModule final : public Module {
 public:
  static constexpr const char* kName = "DocumentPicker";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// The current file-system interface: directories, file information, downloads, file
// and directory picking, disk space, shared containers.
class FileSystemModule final : public Module {
 public:
  static constexpr const char* kName = "FileSystem";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// The legacy file-system interface: text files, directories, moving, copying and
// deleting, resumable downloads, uploads, disk storage.
class FileSystemLegacyModule final : public Module {
 public:
  static constexpr const char* kName = "FileSystemLegacy";
  using Module::Module;
  runtime::ModuleDefinition definition() override;

  // A background session has delivered all its events: the completion handler the
  // system gave for it is called on the main queue and forgotten.
  static void backgroundSessionDidFinishEvents(const std::string& identifier);
};

// The shared container of an application group: on this machine no application group
// has one (groups are granted by the platform's code signing), so always null.
foundation::NSURLRef containerURLForSecurityApplicationGroupIdentifier(
    const std::string& groupIdentifier);

using ContainerLookup = std::function<foundation::NSURLRef(const std::string& groupIdentifier)>;

// Each application group of entitlements with the container lookup gives it, by group;
// groups without a container are left out.
std::map<std::string, foundation::NSURLRef> sharedContainers(
    const CodeSignEntitlements& entitlements,
    const ContainerLookup& lookup = containerURLForSecurityApplicationGroupIdentifier);

}  // namespace modules
