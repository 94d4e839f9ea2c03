// The current file-system interface: directories, file information, downloads, file
// and directory picking, disk space, shared containers. Of these, this machine answers
// the documents directory and the shared containers.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "foundation/ns_url.h"
#include "modules/code_sign_entitlements.h"
#include "modules/module.h"

namespace modules {

class FileSystemModule final : public Module {
 public:
  static constexpr const char* kName = "FileSystem";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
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
