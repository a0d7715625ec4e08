// The file layer of the backup, save and state files: where each file
// lives, whole-file reads and atomic whole-file writes.
//
// Rules of this file:
// 1. A write never leaves a half-written target: the bytes go to a
//    temporary file beside it, every write, flush and close is checked, and
//    only then is the temporary renamed over the target. On failure the old
//    file stays byte for byte and the temporary is removed. The temporary is
//    named after the target: its name, ".tmp" and six letters or digits.
//    (A size limit of the process does not end it in the middle of a write:
//    the program entry ignores SIGXFSZ, so the write fails as any other.)
// 3. A temporary left by a run that was killed while writing is removed by
//    a later start (ioRemoveStaleTemporaries), for the files the calculator
//    names itself only.
// 2. A read takes at most a given number of bytes: a larger file is refused,
//    so no file can make the caller allocate without bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Path codes of the files the calculator itself names.
typedef enum {
  ioPathBackup   = 0,  // "backupFyrel.cfg" in the working folder
  ioPathSaveFile = 1,  // "SAVFILES/Fyrel.sav"
} ioFilePath_t;

// The one-shot file name that a script or batch run gives the command it
// runs next instead of a file dialog: at most 4095 bytes and the NUL. The
// command that takes it (a screen dump, a program file) empties it; the
// backup and the files the calculator names itself never take it.
#define IO_FILE_NAME_OVERRIDE_LENGTH 4096
extern char _ioFileNameOverride[IO_FILE_NAME_OVERRIDE_LENGTH];

// Results of the file operations.
#define FILE_OK          0
#define FILE_CANCEL      1
#define FILE_ERROR       2
#define FILE_TOO_LARGE   3

// The file name of a path code, relative to the working folder.
const char *ioFilePathName(ioFilePath_t path);

// Opens path for reading when it is a regular file: a file descriptor, or -1.
// The open does not wait (O_NONBLOCK), so a FIFO cannot stop the caller, and
// a FIFO or device is refused. The caller closes the descriptor.
int ioFileOpenRegular(const char *path);

// Why the last ioFileOpenRegular or ioFileReadWhole failed: the path, ": "
// and the reason (the system's text, such as "No such file or directory",
// or "is a folder, not a file", "is a FIFO, not a regular file", "is larger
// than N bytes"); empty after one that succeeded and once ioChooseFile
// started the next file command. Kept until then; cut to
// IO_READ_PROBLEM_SIZE - 1 bytes.
#define IO_READ_PROBLEM_SIZE 4200
const char *ioLastReadProblem(void);

// Reads the whole file at path into contents (replaced). FILE_OK, FILE_ERROR
// when it cannot be opened or read, FILE_TOO_LARGE when it holds more than
// limit bytes (contents is then empty). Only a regular file is read.
int ioFileReadWhole(const char *path, size_t limit, std::string *contents);

// Writes size bytes at data as the whole file at path, atomically (rule 1):
// FILE_OK or FILE_ERROR; on FILE_ERROR errorText (when given) receives the
// reason. Creates no folder.
int ioFileWriteWhole(const char *path, const void *data, size_t size, std::string *errorText);

// How old a left-over temporary must be (by its last change) before a start
// removes it: a younger one may belong to another calculator writing in the
// same folder right now.
#define IO_STALE_TEMPORARY_SECONDS 60

// Removes the temporaries of rule 1 that a killed run left beside the
// files the calculator names itself: the backup, the save file, and the
// state files (*.sqk) of the STATE folder, all relative to the working
// folder. Only regular files and links whose name is exactly such a
// temporary's and that were last changed at least
// IO_STALE_TEMPORARY_SECONDS before now go; nothing else is touched, and
// a folder that cannot be read is passed over. Answers how many it removed.
// Called once at start, before the backup is read.
int ioRemoveStaleTemporaries(void);

// The file dialog of the program and state files, through the platform
// layer (halChooseFile; no dialog is opened in a run without one). Called
// by the items that read or write such a file, once no one-shot name was
// given.
// folder: relative to the working folder ("STATE", "PROGRAMS"); it is made
// first (permissions 0775) and given to the dialog as an absolute folder.
// pattern: "*" and the file ending, such as "*.sqk".
// path, size: on entry the suggested name of a save (ignored for a load);
// on FILE_OK the chosen file name, to which a save appends the ending when
// the name does not end in it (compared case for case). Unchanged
// otherwise.
// FILE_OK chosen, FILE_CANCEL cancelled, FILE_ERROR when the folder cannot
// be made or the working folder cannot be read (no dialog then), or when
// the chosen name with its ending does not fit in size - 1 bytes.
int ioFileDialog(const char *title, const char *folder, const char *pattern, bool save, char *path, size_t size);
// The file of a file command: the one-shot name when one is set (taken, so
// that no later operation uses it; FILE_OK), else the dialog's choice as
// ioFileDialog answers it.
int ioChooseFile(const char *title, const char *folder, const char *pattern, bool save, char *path, size_t size);

// DISK: the item of the calculator's disk information; it does nothing here,
// the dispatcher reports it as not available first.
void fnDiskInfo(uint16_t unusedButMandatoryParameter);
