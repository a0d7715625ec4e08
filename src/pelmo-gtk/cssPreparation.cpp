#include "pelmo-gtk/cssPreparation.h"

#include "keyboard/calculatorEntry.h"
#include "pelmo-gtk/resourcePath.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

char *cssData = nullptr;

static const char directiveStart[] = "/* Replace $";
static const char withWord[]       = " with ";

// Copies the word at from up to the next space into word; answers its
// length, or -1 when no space follows or the word is too long.
static int copyWord(const char *from, char *word, int *result) {
  const char *space = strchr(from, ' ');
  if(space == nullptr) {
    *result = CSS_NAME_UNTERMINATED;
    return -1;
  }
  const size_t length = (size_t)(space - from);
  if(length > CSS_MACRO_NAME_LENGTH) {
    *result = CSS_NAME_TOO_LONG;
    return -1;
  }
  memcpy(word, from, length);
  word[length] = 0;
  return (int)length;
}

// The first occurrence of name (which begins with "$") at or after from, as
// strstr would find it. Stepping from "$" to "$" keeps every pass over the
// text linear also where strstr measures the whole rest at each call (the
// sanitizer's checks).
static const char *findName(const char *from, const char *name, size_t nameLength) {
  for(const char *dollar = strchr(from, '$'); dollar != nullptr; dollar = strchr(dollar + 1, '$')) {
    if(strncmp(dollar, name, nameLength) == 0) {
      return dollar;
    }
  }
  return nullptr;
}

// Occurrences of name in text, counted left to right without overlap.
static size_t countOccurrences(const char *text, const char *name, size_t nameLength) {
  size_t count = 0;
  for(const char *found = findName(text, name, nameLength); found != nullptr; found = findName(found + nameLength, name, nameLength)) {
    count++;
  }
  return count;
}

// Replaces name by value in the tailLength bytes of text at tail, left to
// right without overlap and never looking again at a value put in, in one
// pass. The tail first moves right by growth bytes (the room the longer
// values take) so that the output, written from the left, never overtakes
// the input still to be read.
static void replaceName(char *tail, size_t tailLength, size_t growth, const char *name, size_t nameLength, const char *value, size_t valueLength) {
  memmove(tail + growth, tail, tailLength + 1);
  const char *in = tail + growth;
  char *out = tail;
  for(const char *found = findName(in, name, nameLength); found != nullptr; found = findName(in, name, nameLength)) {
    const size_t kept = (size_t)(found - in);
    memmove(out, in, kept);
    out += kept;
    memcpy(out, value, valueLength);
    out += valueLength;
    in = found + nameLength;
  }
  memmove(out, in, strlen(in) + 1);
}

int expandCssMacros(char **text, size_t *capacity) {
  char name[CSS_MACRO_NAME_LENGTH + 1];
  char value[CSS_MACRO_NAME_LENGTH + 1];
  int result = CSS_OK;

  for(char *directive = strstr(*text, directiveStart); directive != nullptr; directive = strstr(*text, directiveStart)) {
    char *dollar = directive + strlen(directiveStart) - 1;
    const int nameLength = copyWord(dollar, name, &result);
    if(nameLength < 0) {
      return result;
    }
    *dollar = ' ';   // the directive is not found again and its own name stays

    char *with = strstr(dollar, withWord);
    if(with == nullptr) {
      return CSS_NO_WITH;
    }
    with[1] = ' ';
    const int valueLength = copyWord(with + strlen(withWord), value, &result);
    if(valueLength < 0) {
      return result;
    }
    if(strstr(value, name) != nullptr) {
      return CSS_VALUE_CONTAINS_NAME;
    }

    const size_t offset = (size_t)(dollar - *text);
    const size_t tailLength = strlen(dollar);
    size_t growth = 0;
    if(valueLength > nameLength) {
      growth = countOccurrences(dollar, name, (size_t)nameLength) * (size_t)(valueLength - nameLength);
      const size_t needed = offset + tailLength + 1 + growth;
      if(needed > *capacity) {
        char *larger = (char *)realloc(*text, needed);
        if(larger == nullptr) {
          return CSS_OUT_OF_MEMORY;
        }
        *text = larger;
        *capacity = needed;
      }
    }
    replaceName(*text + offset, tailLength, growth, name, (size_t)nameLength, value, (size_t)valueLength);
  }

  return strchr(*text, '$') == nullptr ? CSS_OK : CSS_UNREPLACED_DOLLAR;
}

// How a text ends for GTK's parser, which reads beyond the end of a text
// that ends inside a comment or right after a lone backslash. "/*" opens no
// comment inside a string (up to the same quote or a line end) nor after a
// backslash, which takes the next character as it is, as in GTK's reading.
enum cssEnd_t {CSS_END_CLEAN, CSS_END_IN_COMMENT, CSS_END_AFTER_BACKSLASH};

static cssEnd_t howCssTextEnds(const char *text) {
  for(const char *c = text; *c != 0; c++) {
    if(*c == '\\') {
      if(c[1] == 0) {
        return CSS_END_AFTER_BACKSLASH;
      }
      c++;
    }
    else if(*c == '"' || *c == '\'') {
      const char quote = *c;
      for(c++; *c != 0 && *c != quote && *c != '\n'; c++) {
        if(*c == '\\') {
          if(c[1] == 0) {
            return CSS_END_AFTER_BACKSLASH;
          }
          c++;
        }
      }
      if(*c == 0) {
        break;
      }
    }
    else if(c[0] == '/' && c[1] == '*') {
      for(c += 2; !(c[0] == '*' && c[1] == '/'); c++) {
        if(*c == 0) {
          return CSS_END_IN_COMMENT;
        }
      }
      c++;
    }
  }
  return CSS_END_CLEAN;
}

int prepareCssText(char **text, size_t *capacity) {
  const int result = expandCssMacros(text, capacity);
  if(result != CSS_OK) {
    return result;
  }
  switch(howCssTextEnds(*text)) {
    case CSS_END_IN_COMMENT:      return CSS_ENDS_IN_COMMENT;
    case CSS_END_AFTER_BACKSLASH: return CSS_ENDS_AFTER_BACKSLASH;
    case CSS_END_CLEAN:           break;
  }
  return CSS_OK;
}

static void cssFault(const char *detail) {
  entryMoreInfoOnError("In function prepareCssData:", detail, nullptr, nullptr);
  exit(1);
}

void prepareCssData(void) {
  char path[PATH_MAX];
  resourceFilePath("res/pelmo_pre.css", path, sizeof(path));
  // The open does not wait: a FIFO in place of the sheet would block it until
  // someone writes. Only a plain file is read; a folder or FIFO opens and is
  // a read error.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if(fd < 0) {
    cssFault("error opening file res/pelmo_pre.css!");
  }
  struct stat status;
  if(fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
    close(fd);
    cssFault("error reading file res/pelmo_pre.css!");
  }
  const size_t length = (size_t)status.st_size;
  size_t capacity = 2 * length + 1;
  cssData = (char *)malloc(capacity);
  if(cssData == nullptr) {
    close(fd);
    cssFault("error allocating memory for the style sheet res/pelmo_pre.css!");
  }
  size_t got = 0;
  while(got < length) {
    const ssize_t n = read(fd, cssData + got, length - got);
    if(n < 0 && errno == EINTR) {
      continue;
    }
    if(n <= 0) {
      break;
    }
    got += (size_t)n;
  }
  close(fd);
  if(got != length) {
    cssFault("error reading file res/pelmo_pre.css!");
  }
  cssData[length] = 0;

  switch(prepareCssText(&cssData, &capacity)) {
    case CSS_OK:
      return;
    case CSS_ENDS_IN_COMMENT:
      cssFault("A comment is not closed by \"*/\" before the end of CSS file res/pelmo_pre.css");
      break;
    case CSS_ENDS_AFTER_BACKSLASH:
      cssFault("A backslash escapes nothing at the end of CSS file res/pelmo_pre.css");
      break;
    case CSS_NO_WITH:
      cssFault("Can't find \" with \" after \"/* Replace $\" in CSS file res/pelmo_pre.css");
      break;
    case CSS_UNREPLACED_DOLLAR:
      entryMoreInfoOnError("In function prepareCssData:", "There is still an unreplaced $ in the CSS file!\nPlease check file res/pelmo_pre.css", nullptr, nullptr);
      printf("%s\n", cssData);
      exit(1);
    case CSS_NAME_UNTERMINATED:
      cssFault("A name or value of a \"/* Replace $\" directive is not followed by a space in CSS file res/pelmo_pre.css");
      break;
    case CSS_NAME_TOO_LONG:
      cssFault("A name or value of a \"/* Replace $\" directive is longer than 99 bytes in CSS file res/pelmo_pre.css");
      break;
    case CSS_VALUE_CONTAINS_NAME:
      cssFault("A \"/* Replace $\" directive's value contains its own name in CSS file res/pelmo_pre.css");
      break;
    default:
      cssFault("error allocating memory for the style sheet res/pelmo_pre.css!");
      break;
  }
}
