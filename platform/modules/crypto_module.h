// Cryptography: digests, random bytes and random UUIDs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "modules/module.h"

namespace modules {

class CryptoModule final : public Module {
 public:
  static constexpr const char* kName = "Crypto";
  // The most random bytes one call hands out.
  static constexpr std::size_t kMaxRandomBytes = 1024;
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// count bytes from the kernel's random source (getrandom).
std::vector<unsigned char> secureRandomBytes(std::size_t count);

// A random (version 4) UUID in its lower-case text form, made by libuuid from the
// kernel's random source.
std::string randomUUIDString();

}  // namespace modules
