// The choice floor: the least one stored-outcome bundle choice can do, as plain POSIX
// calls, for comparing the host's choice against.
#pragma once

// Under the store's lock: reads the counter from the store file, stats the stored bundle,
// reads its stamp and compares it with version, then writes the raised counter to a
// temporary file and renames it over the store. The raised counter, or -1 when the stored
// bundle would not be chosen or a call fails.
long choiceFloor(const char* storeFile, const char* bundleFile, const char* stampFile,
                 const char* version);
