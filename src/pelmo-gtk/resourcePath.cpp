/*
 * Tries a fixed list of places for a readable file and copies the first hit into the caller's
 * buffer. The bare name comes first, so a file in the working folder wins; then come two folders
 * derived from the running program's own path, and then two folders fixed at build time. Each
 * joined candidate is built in a local buffer and copied out only when it is readable and fits.
 */
#include "pelmo-gtk/resourcePath.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#ifndef FYREL_BUILD_DIR
  #define FYREL_BUILD_DIR ""
#endif
#ifndef FYREL_SOURCE_DIR
  #define FYREL_SOURCE_DIR ""
#endif

static bool fileExists(const char *path) {
  return access(path, R_OK) == 0;
}

// Joins folder, "/" and name into path; false when it does not fit.
static bool joinPath(const char *folder, const char *name, char *path, size_t size) {
  const int n = snprintf(path, size, "%s/%s", folder, name);
  return n > 0 && (size_t)n < size;
}

bool resourceFilePath(const char *name, char *path, size_t size) {
  if(path == nullptr || size == 0) {
    return false;
  }
  path[0] = 0;
  if(name == nullptr || strlen(name) >= size) {
    return false;
  }
  if(fileExists(name)) {
    strcpy(path, name);
    return true;
  }

  char programFolder[PATH_MAX];
  // readlink writes no terminating null, so one byte is held back for it; a length of 0 or -1
  // skips both folders found through the program.
  const ssize_t length = readlink("/proc/self/exe", programFolder, sizeof(programFolder) - 1);
  char candidate[PATH_MAX + 64];
  if(length > 0) {
    programFolder[length] = 0;
    char *slash = strrchr(programFolder, '/');
    if(slash != nullptr) {
      *slash = 0;
      if(joinPath(programFolder, name, candidate, sizeof(candidate)) && fileExists(candidate) && strlen(candidate) < size) {
        strcpy(path, candidate);
        return true;
      }
      char shareFolder[PATH_MAX + 32];
      snprintf(shareFolder, sizeof(shareFolder), "%s/../share/fyrel", programFolder);
      if(joinPath(shareFolder, name, candidate, sizeof(candidate)) && fileExists(candidate) && strlen(candidate) < size) {
        strcpy(path, candidate);
        return true;
      }
    }
  }
  static const char *const builtFrom[2] = {FYREL_BUILD_DIR, FYREL_SOURCE_DIR};
  for(const char *folder : builtFrom) {
    if(folder[0] != 0 && joinPath(folder, name, candidate, sizeof(candidate)) && fileExists(candidate) && strlen(candidate) < size) {
      strcpy(path, candidate);
      return true;
    }
  }
  // The length check at the top guarantees that this copy fits.
  strcpy(path, name);
  return false;
}
