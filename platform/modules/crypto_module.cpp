/*
 * Serves random bytes from getrandom and random UUIDs from libuuid to the Crypto module, whose
 * getRandomBytes checks its count against kMaxRandomBytes; digests are declared unavailable.
 */
#include "modules/crypto_module.h"

#include <nlohmann/json.hpp>
#include <sys/random.h>
#include <uuid/uuid.h>

#include <cerrno>
#include <system_error>

#include "modules/module_definition_builder.h"

namespace modules {

std::vector<unsigned char> secureRandomBytes(std::size_t count) {
  std::vector<unsigned char> bytes(count);
  std::size_t filled = 0;
  while (filled < count) {
    // getrandom may return fewer bytes than asked, so the loop resumes at filled until all count
    // bytes are written.
    const ssize_t got = getrandom(bytes.data() + filled, count - filled, 0);
    if (got < 0) {
      // A signal interrupted the call; retrying loses nothing because filled is unchanged.
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "getrandom");
    }
    filled += static_cast<std::size_t>(got);
  }
  return bytes;
}

std::string randomUUIDString() {
  uuid_t uuid;
  uuid_generate_random(uuid);
  char text[37];  // 36 characters and the terminating zero
  uuid_unparse_lower(uuid, text);
  return text;
}

runtime::ModuleDefinition CryptoModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .function("getRandomBytes",
                [](const JSONValue& args) -> JSONValue {
                  const auto& count = argumentAt(args, 0);
                  // Non-integers, negatives and counts above 1024 are rejected before the
                  // conversion at the return, so 1025 or -1 throws, while 0 answers an empty
                  // result.
                  if (!count.is_number_integer() || count.get<long long>() < 0 ||
                      count.get<long long>() > static_cast<long long>(kMaxRandomBytes)) {
                    throw invalidArgument(kName, "getRandomBytes",
                                          "the byte count must be an integer from 0 to " +
                                              std::to_string(kMaxRandomBytes));
                  }
                  return secureRandomBytes(count.get<std::size_t>());
                })
      .function("randomUUID", [](const JSONValue&) -> JSONValue { return randomUUIDString(); })
      // No digest library is part of this machine's platform.
      .unavailable({"digestStringAsync"})
      .build();
}

}  // namespace modules
