/*
 * Answers the FileSystem module's documents directory and shared containers; the default container
 * lookup always gives null, so sharedContainers is empty unless another lookup is passed.
 */
#include "modules/file_system_module.h"

#include <nlohmann/json.hpp>

#include "foundation/ns_file_manager.h"
#include "modules/app_context.h"
#include "modules/module_definition_builder.h"

namespace modules {

foundation::NSURLRef containerURLForSecurityApplicationGroupIdentifier(const std::string&) {
  return nullptr;
}

std::map<std::string, foundation::NSURLRef> sharedContainers(
    const CodeSignEntitlements& entitlements, const ContainerLookup& lookup) {
  std::map<std::string, foundation::NSURLRef> containers;
  // Absent appGroups counts as an empty list, giving an empty map.
  for (const auto& group : entitlements.appGroups.value_or(std::vector<std::string>{})) {
    // Groups whose lookup is null are skipped; emplace keeps the first URL for a group listed
    // twice.
    if (auto url = lookup(group)) containers.emplace(group, std::move(url));
  }
  return containers;
}

runtime::ModuleDefinition FileSystemModule::definition() {
  auto documents = [](const JSONValue&) -> JSONValue {
    const auto urls = foundation::NSFileManager::defaultManager()->URLsForDirectoryInDomains(
        foundation::NSSearchPathDirectory::NSDocumentDirectory,
        foundation::NSSearchPathDomainMask::NSUserDomainMask);
    // With no user documents directory the answer is null rather than an error; otherwise it is
    // the first URL's absolute string.
    if (urls.empty()) return nullptr;
    return urls.front()->absoluteString();
  };
  auto containers = [context = appContext()](const JSONValue&) -> JSONValue {
    // The captured context is locked on each call; once it is gone the answer is an empty object.
    auto live = context.lock();
    JSONValue answer = JSONValue::object();
    if (!live) return answer;
    for (const auto& [group, url] : sharedContainers(live->codeSignEntitlements())) {
      answer[group] = url->absoluteString();
    }
    return answer;
  };
  return ModuleDefinitionBuilder(kName)
      .function("getDocumentsDirectory", documents)
      .function("getSharedContainers", containers)
      .unavailable({"getInfo", "downloadFileAsync", "pickFileAsync", "pickDirectoryAsync",
                    "getTotalDiskSpace", "getAvailableDiskSpace"})
      .build();
}

}  // namespace modules
