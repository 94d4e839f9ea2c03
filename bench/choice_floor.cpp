// Plain C, no library beyond libc: only the calls a stored-outcome choice cannot avoid.
#include "choice_floor.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Sizes both readFile's reads and choiceFloor's static buffer; readFile keeps one byte for the
// terminating NUL, so at most 65535 bytes of a file are read.
enum { kBufferSize = 64 * 1024 };

static const char kCounterEntry[] = "<key>ota_consecutive_crashes</key>";

// Reads the whole file into buffer, NUL-terminated; its length, or -1.
static long readFile(const char* path, char* buffer) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  long length = 0;
  for (;;) {
    // Once the buffer is full the size asked is zero, read returns 0 and the loop stops, so a
    // longer file is cut short instead of overrunning the buffer.
    const ssize_t got = read(fd, buffer + length, kBufferSize - 1 - (size_t)length);
    if (got <= 0) break;
    length += got;
  }
  close(fd);
  buffer[length] = '\0';
  return length;
}

// A missing key or missing integer after it counts as 0, so a fresh or empty store starts the
// counter at 0.
static long counterIn(const char* store) {
  const char* entry = strstr(store, kCounterEntry);
  if (!entry) return 0;
  const char* value = strstr(entry, "<integer>");
  return value ? strtol(value + strlen("<integer>"), NULL, 10) : 0;
}

// Writes a store holding only the counter to a temporary file, then renames it over the store, so
// readers see the old or new file whole; 0 on success, -1 when open, the full write or rename
// fails.
static int writeStore(const char* storeFile, long counter) {
  char temporary[4096];
  snprintf(temporary, sizeof temporary, "%s.tmp-floor", storeFile);
  char store[512];
  const int length =
      snprintf(store, sizeof store,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n"
               "<dict>\n\t%s\n\t<integer>%ld</integer>\n</dict>\n</plist>\n",
               kCounterEntry, counter);
  const int fd = open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  const int written = write(fd, store, (size_t)length) == length;
  close(fd);
  return written && rename(temporary, storeFile) == 0 ? 0 : -1;
}

long choiceFloor(const char* storeFile, const char* bundleFile, const char* stampFile,
                 const char* version) {
  char lockFile[4096];
  snprintf(lockFile, sizeof lockFile, "%s.lock", storeFile);
  const int lock = open(lockFile, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // The exclusive lock serializes choices on the same store until close releases it.
  if (lock < 0 || flock(lock, LOCK_EX) != 0) return -1;

  static char buffer[kBufferSize];
  long result = -1;
  const long counter = readFile(storeFile, buffer) < 0 ? 0 : counterIn(buffer);
  struct stat bundle;
  if (stat(bundleFile, &bundle) == 0 && bundle.st_size > 0 && readFile(stampFile, buffer) >= 0) {
    // The stamp's first word must equal version exactly: "1.4.0\n" gives length 5 and matches
    // "1.4.0", while "1.3.0" or "1.4.01" do not.
    const size_t length = strcspn(buffer, " \t\r\n");
    // A counter of 2 writes and returns 3; a counter of 3 returns -1 without writing.
    if (length == strlen(version) && memcmp(buffer, version, length) == 0 && counter < 3 &&
        writeStore(storeFile, counter + 1) == 0) {
      result = counter + 1;
    }
  }
  close(lock);
  return result;
}
