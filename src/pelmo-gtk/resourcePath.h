// Where the program finds its resource files ("res/pelmo_pre.css", the face
// pictures, ...), wherever it is started from.
//
// Called by the shell on the main thread; no state.
#pragma once

#include <cstddef>

// Turns a resource name such as "res/Fyrel.png" into the path of an existing
// file: the name in the working folder first, then the res folder beside the
// program, then the installed share folder (<prefix>/share/fyrel/res beside
// <prefix>/bin), then the build folder and the source folder the program was
// built from. Answers true with the path in path (size bytes). When no such
// file exists, path holds the name itself and the answer is false; a path
// that does not fit size is never used (false, path empty).
bool resourceFilePath(const char *name, char *path, size_t size);
