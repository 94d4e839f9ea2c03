// Replacing a file so that a process killed at any instant leaves the old or the new
// content, never a mix of them.
#pragma once

#include <filesystem>
#include <string_view>

#include "foundation/ns_object.h"

namespace foundation {

// When a replaced file is on the disk, so that it survives a power cut as well.
enum class WriteDurability {
  // Before the write returns: the file is synced before the rename, the folder after it.
  synced,
  // Later (see deferFileWork): the file and folder are synced when the program runs the
  // deferred work, or at its end. Until then a power cut may lose the new content, or
  // leave the file at path empty or cut short; a process that is killed loses nothing.
  syncedLater,
};

// Writes bytes to a new temporary file in path's folder and renames it over path, synced
// as durability says. Missing folders are created. False with error filled on failure;
// the old file is then untouched.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, NSError* error,
                         WriteDurability durability = WriteDurability::synced);

// Removes the temporary files that writers of path killed before their rename left
// behind: regular files named <path>.tmp-XXXXXX (a link of that name stays). Only for
// a caller holding the lock that every writer of path takes, since a temporary file is
// otherwise possibly one that another writer is still filling.
void removeStaleTemporaryFiles(const std::filesystem::path& path);

}  // namespace foundation
