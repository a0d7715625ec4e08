// The style sheet of the window and its macro layer.
//
// res/pelmo_pre.css is a GTK style sheet in which directives of the form
//   /* Replace $NAME <any words> with VALUE */
// give names to values: every later "$NAME" in the text becomes VALUE. A name
// runs from its "$" to the next space, a value from after " with " to the
// next space. Directives act in file order, each on the text after it.
//
// Main thread only, once, before the window exists.
#pragma once

#include <cstddef>

// The processed style sheet, on the heap; freed by the window once GTK has
// parsed it.
extern char *cssData;

#define CSS_MACRO_NAME_LENGTH   99    // longest name or value in bytes

// Results of expandCssMacros.
#define CSS_OK                   0
#define CSS_NO_WITH              1    // a directive without " with " after it
#define CSS_UNREPLACED_DOLLAR    2    // a "$" is left after all directives
#define CSS_NAME_UNTERMINATED    3    // a name or value runs to the end of the text
#define CSS_NAME_TOO_LONG        4    // a name or value longer than CSS_MACRO_NAME_LENGTH
#define CSS_VALUE_CONTAINS_NAME  5    // a value that holds its own name
#define CSS_OUT_OF_MEMORY        6
#define CSS_ENDS_IN_COMMENT      7    // the text ends inside a comment
#define CSS_ENDS_AFTER_BACKSLASH 8    // the text ends with a backslash that escapes nothing

// Carries out the directives of the terminated text in *text, a heap buffer
// of *capacity bytes, in place. The buffer grows (realloc, *text and
// *capacity updated) when the replaced text would not fit. Answers CSS_...;
// on an error the text is left as far as it got.
int expandCssMacros(char **text, size_t *capacity);

// The whole preparation of a style sheet's text: its macros expanded, then
// refused when it ends inside a comment or after a lone backslash, where
// GTK's parser would read beyond its end. Answers CSS_OK or the fault.
int prepareCssText(char **text, size_t *capacity);

// Reads res/pelmo_pre.css (found as resourceFilePath finds it) into cssData
// and expands its macros. Every fault prints its message through
// moreInfoOnError and ends the program with status 1; a sheet that is not a
// plain file (a folder, a FIFO: the open waits for no writer) is a read
// error, and one that ends inside a comment is refused
// before GTK's parser, which would read beyond its end, sees it.
void prepareCssData(void);
