// An advisory lock between processes, held on a lock file for the life of the object.
#pragma once

#include <filesystem>

namespace foundation {

class FileLock {
 public:
  // Creates lockFile when missing and waits for the exclusive lock on it. Without a
  // lock file (for instance in a read-only folder) the object holds no lock.
  explicit FileLock(const std::filesystem::path& lockFile);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool locked() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace foundation
