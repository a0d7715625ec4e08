// What every part of the script engine keeps to: the limits of names and
// texts, the last catalog item that becomes a command, and the rules that
// every command follows.
//
// Rules of the engine:
//  1. Every text from a script is measured before it is copied: a name of
//     DSL_NAME_LENGTH bytes or more, or a value text longer than its work
//     buffer, fails the command with a message; nothing is ever cut
//     silently, and no copy runs past a buffer.
//  2. A text that holds a zero byte is refused: calculator strings end at
//     the first zero.
//  3. A command that fails sets its message as the interpreter's result and
//     answers JIM_ERR; a calculator error raised by an item it runs does not
//     fail the command.
//  4. Before a command runs an item, an error still pending from an earlier
//     command is cleared, as a key press clears it, so that the dispatcher
//     never undoes a later item for an earlier error.
#pragma once

#define DSL_NAME_LENGTH          32     // names are shorter than this many bytes of UTF-8
#define DSL_RESULT_LENGTH        1024   // bytes of a result text, terminator included
#define DSL_VALUE_LENGTH         1023   // bytes of a value text at most
#define DSL_LAST_CATALOG_INDEX   2799   // every item but "Last item"
