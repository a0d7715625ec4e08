// The file layer of the backup, save and state files.
#include "settings/fileLayer.h"

#include "pelmo-gtk/hal/hal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <climits>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

char _ioFileNameOverride[IO_FILE_NAME_OVERRIDE_LENGTH] = "";

const char *ioFilePathName(ioFilePath_t path) {
  switch(path) {
    case ioPathBackup:   return "backupFyrel.cfg";
    case ioPathSaveFile: return "SAVFILES/Fyrel.sav";
  }
  return "";
}

// The file name and the reason of the last read that failed.
static char lastReadProblem[IO_READ_PROBLEM_SIZE] = "";

static void noteReadProblem(const char *path, const char *reason) {
  snprintf(lastReadProblem, sizeof(lastReadProblem), "%s: %s", path, reason);
}

// What a file that is not a regular file is, for the reason of its refusal.
static const char *kindOfFile(mode_t mode) {
  if(S_ISDIR(mode)) {
    return "is a folder, not a file";
  }
  if(S_ISFIFO(mode)) {
    return "is a FIFO, not a regular file";
  }
  if(S_ISSOCK(mode)) {
    return "is a socket, not a regular file";
  }
  if(S_ISCHR(mode) || S_ISBLK(mode)) {
    return "is a device, not a regular file";
  }
  return "is not a regular file";
}

const char *ioLastReadProblem(void) {
  return lastReadProblem;
}

int ioFileOpenRegular(const char *path) {
  lastReadProblem[0] = 0;
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if(fd < 0) {
    noteReadProblem(path, strerror(errno));
    return -1;
  }
  struct stat st;
  if(fstat(fd, &st) != 0) {
    noteReadProblem(path, strerror(errno));
    close(fd);
    return -1;
  }
  if(!S_ISREG(st.st_mode)) {
    noteReadProblem(path, kindOfFile(st.st_mode));
    close(fd);
    return -1;
  }
  return fd;
}

int ioFileReadWhole(const char *path, size_t limit, std::string *contents) {
  contents->clear();
  const int fd = ioFileOpenRegular(path);
  if(fd < 0) {
    return FILE_ERROR;
  }
  size_t got = 0;
  // The file may grow or shrink while it is read: read what is there, up to
  // one byte beyond the limit to see that it grew too large.
  char chunk[65536];
  for(;;) {
    const ssize_t n = read(fd, chunk, sizeof(chunk));
    if(n < 0) {
      if(errno == EINTR) {
        continue;
      }
      noteReadProblem(path, strerror(errno));
      close(fd);
      contents->clear();
      return FILE_ERROR;
    }
    if(n == 0) {
      break;
    }
    got += (size_t)n;
    if(got > limit) {
      char reason[64];
      snprintf(reason, sizeof(reason), "is larger than %zu bytes", limit);
      noteReadProblem(path, reason);
      close(fd);
      contents->clear();
      return FILE_TOO_LARGE;
    }
    contents->append(chunk, (size_t)n);
  }
  close(fd);
  return FILE_OK;
}

int ioFileWriteWhole(const char *path, const void *data, size_t size, std::string *errorText) {
  std::string temporary = std::string(path) + ".tmpXXXXXX";
  const int fd = mkstemp(temporary.data());
  auto fail = [&](const char *what) {
    if(errorText != nullptr) {
      *errorText = std::string(what) + ": " + strerror(errno);
    }
    return FILE_ERROR;
  };
  if(fd < 0) {
    return fail("cannot create a file beside the target");
  }
  // Removes the temporary (closing it first when still open), keeping the
  // errno of the step that failed.
  auto failRemoving = [&](const char *what, bool stillOpen) {
    const int saved = errno;
    if(stillOpen) {
      close(fd);
    }
    unlink(temporary.c_str());
    errno = saved;
    return fail(what);
  };
  const uint8_t *bytes = (const uint8_t *)data;
  size_t done = 0;
  while(done < size) {
    const ssize_t n = write(fd, bytes + done, size - done);
    if(n < 0 && errno == EINTR) {
      continue;
    }
    if(n <= 0) {
      if(n == 0) {
        errno = ENOSPC;
      }
      return failRemoving("write failed", true);
    }
    done += (size_t)n;
  }
  // The temporary gets the rights a newly created file would get.
  const mode_t mask = umask(0);
  umask(mask);
  if(fchmod(fd, 0666 & ~mask) != 0) {
    return failRemoving("flush failed", true);
  }
  if(close(fd) != 0) {
    return failRemoving("close failed", false);
  }
  if(rename(temporary.c_str(), path) != 0) {
    return failRemoving("rename failed", false);
  }
  return FILE_OK;
}

// The ending that mkstemp gives the temporary of a write: ".tmp" and six
// letters or digits, ten bytes.
#define TEMPORARY_ENDING_LENGTH 10

static bool endsAsATemporary(const char *name, size_t length) {
  if(length < TEMPORARY_ENDING_LENGTH || memcmp(name + length - TEMPORARY_ENDING_LENGTH, ".tmp", 4) != 0) {
    return false;
  }
  for(size_t i = length - 6; i < length; i++) {
    const char c = name[i];
    if(!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

// Removes from folder the stale temporaries of the file named name (exact)
// or of any file whose name ends in name (not exact); counts them in
// *removed.
static void removeStaleTemporariesIn(const char *folder, const char *name, bool exact, int *removed) {
  DIR *entries = opendir(folder);
  if(entries == nullptr) {
    return;
  }
  const time_t now = time(nullptr);
  const size_t nameLength = strlen(name);
  for(const struct dirent *entry = readdir(entries); entry != nullptr; entry = readdir(entries)) {
    const size_t length = strlen(entry->d_name);
    if(!endsAsATemporary(entry->d_name, length)) {
      continue;
    }
    // The target's name: the whole name, or a name before the ending.
    const size_t targetLength = length - TEMPORARY_ENDING_LENGTH;
    if(exact ? targetLength != nameLength : targetLength <= nameLength) {
      continue;
    }
    if(memcmp(entry->d_name + targetLength - nameLength, name, nameLength) != 0) {
      continue;
    }
    struct stat st;
    if(fstatat(dirfd(entries), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) {
      continue;
    }
    if(st.st_mtime > now - IO_STALE_TEMPORARY_SECONDS) {
      continue;
    }
    if(unlinkat(dirfd(entries), entry->d_name, 0) == 0) {
      (*removed)++;
    }
  }
  closedir(entries);
}

int ioRemoveStaleTemporaries(void) {
  int removed = 0;
  for(const ioFilePath_t code : {ioPathBackup, ioPathSaveFile}) {
    const std::string path = ioFilePathName(code);
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    removeStaleTemporariesIn(folder.c_str(), name.c_str(), true, &removed);
  }
  // The state files that the file dialog offers: any name with their ending.
  removeStaleTemporariesIn("STATE", ".sqk", false, &removed);
  return removed;
}

int ioFileDialog(const char *title, const char *folder, const char *pattern, bool save, char *path, size_t size) {
  struct stat st;
  if(mkdir(folder, 0775) != 0 && (errno != EEXIST || stat(folder, &st) != 0 || !S_ISDIR(st.st_mode))) {
    fprintf(stderr, "%s: cannot create the folder %s\n", title, folder);
    return FILE_ERROR;
  }
  char workingFolder[PATH_MAX];
  if(getcwd(workingFolder, sizeof(workingFolder)) == nullptr) {
    fprintf(stderr, "%s: cannot read the working folder: %s\n", title, strerror(errno));
    return FILE_ERROR;
  }
  const std::string startFolder = std::string(workingFolder) + "/" + folder;
  std::string chosen(path, strnlen(path, size));
  chosen.resize(std::max(size, (size_t)IO_FILE_NAME_OVERRIDE_LENGTH));
  if(halChooseFile(title, startFolder.c_str(), pattern, save, chosen.data(), chosen.size()) != HAL_FILE_CHOSEN) {
    return FILE_CANCEL;
  }
  chosen.resize(strlen(chosen.c_str()));
  const char *ending = pattern[0] == '*' ? pattern + 1 : pattern;
  const size_t endingLength = strlen(ending);
  if(save && (chosen.size() < endingLength || chosen.compare(chosen.size() - endingLength, endingLength, ending) != 0)) {
    chosen += ending;
  }
  if(chosen.size() >= size) {
    fprintf(stderr, "%s: the chosen file name is too long\n", title);
    return FILE_ERROR;
  }
  snprintf(path, size, "%s", chosen.c_str());
  return FILE_OK;
}

int ioChooseFile(const char *title, const char *folder, const char *pattern, bool save, char *path, size_t size) {
  // A problem of an earlier read is not this file's.
  lastReadProblem[0] = 0;
  if(_ioFileNameOverride[0] != 0) {
    _ioFileNameOverride[IO_FILE_NAME_OVERRIDE_LENGTH - 1] = 0;
    snprintf(path, size, "%s", _ioFileNameOverride);
    _ioFileNameOverride[0] = 0;
    return FILE_OK;
  }
  return ioFileDialog(title, folder, pattern, save, path, size);
}

// DISK: the calculator's own disk information has no meaning on a desktop;
// the dispatcher reports the item as not available before it gets here.
void fnDiskInfo(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
}
