// Error codes of the calculator and the texts that share their numbering.
// A leaf header: raising an error needs only this and error.h.
//
// ERROR_CODE(code, macro, text): codes 0..64 are errors, 65..99 have no
// text, 100..106 are progress texts, 107..125 information texts shown
// through the temporary-information codes of the same numbers, and 126 is
// an error again. Code 124 has no macro of its own.
#pragma once

// One more than the highest code, 126, because numbering starts at 0. The number is written by
// hand, not derived from the list: appending code 127 means raising it to 128, otherwise
// errorMessages has more initializers than rows and does not compile. Raised without a new entry,
// it would leave a last row of zeros, an empty text. It is also the run-time bound in error.cpp:
// displayCalcErrorMessage accepts 1 to 126 and sends 127 to the bug screen, and fnErrorMessage
// refuses 127 as out of range. Codes are passed and stored as uint8_t, so they cannot go beyond
// 255.
#define NUMBER_OF_ERROR_CODES   127
// The end of the first run of errors, equal to ERROR_NO_STRING_IN_ALPHA_REGISTER. It is not the
// highest error: a test for codes up to 64 leaves out ERROR_TI_UNDO_FAILED at 126. Nor is it the
// limit for raising, since displayCalcErrorMessage compares with NUMBER_OF_ERROR_CODES: code 65
// gets through with an empty text, and 107 with "Backup restored". A new error can take over the
// blank entry 65, with this value moving to 65 as well; no other code is renumbered then, and the
// text table keeps its size.
#define LAST_ERROR_MESSAGE      64
// Counts bytes and includes the terminator, so a text may have at most 47 bytes; C++ rejects a
// longer literal when errorMessages is compiled. "Illegal digit in integer input for this base"
// has 44 characters and takes 45 bytes. A hex escape such as \xa2 counts as one byte. An escape
// also swallows any hex digits that follow it, which is why the text of code 43 is split into
// "\xa2" and "e1 initial...": joined, the e1 would become part of the escape. The whole table
// takes 127 * 48 = 6096 bytes.
#define ERROR_MESSAGE_TEXT_SIZE 48

/* ORDER ERR */
#define ERROR_CODE_LIST \
  ERROR_CODE(  0, ERROR_NONE,                              "No error") \
  ERROR_CODE(  1, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN,       "An argument exceeds the function domain") \
  ERROR_CODE(  2, ERROR_BAD_TIME_OR_DATE_INPUT,            "Bad time or date input") \
  ERROR_CODE(  3, ERROR_UNDEFINED_OPCODE,                  "Undefined op-code") \
  ERROR_CODE(  4, ERROR_OVERFLOW_PLUS_INF,                 "Overflow at +\xa2\x1e") \
  ERROR_CODE(  5, ERROR_OVERFLOW_MINUS_INF,                "Overflow at -\xa2\x1e") \
  ERROR_CODE(  6, ERROR_LABEL_NOT_FOUND,                   "No such label found") \
  ERROR_CODE(  7, ERROR_FUNCTION_NOT_FOUND,                "No such function") \
  ERROR_CODE(  8, ERROR_OUT_OF_RANGE,                      "Out of range") \
  ERROR_CODE(  9, ERROR_INVALID_INTEGER_INPUT,             "Illegal digit in integer input for this base") \
  ERROR_CODE( 10, ERROR_INPUT_TOO_LONG,                    "Input is too long") \
  ERROR_CODE( 11, ERROR_RAM_FULL,                          "RAM is full") \
  ERROR_CODE( 12, ERROR_STACK_CLASH,                       "Stack clash") \
  ERROR_CODE( 13, ERROR_OPERATION_UNDEFINED,               "Operation is undefined in this mode") \
  ERROR_CODE( 14, ERROR_WORD_SIZE_TOO_SMALL,               "Word size is too small") \
  ERROR_CODE( 15, ERROR_TOO_FEW_DATA,                      "Too few data points for this statistic") \
  ERROR_CODE( 16, ERROR_INVALID_DISTRIBUTION_PARAM,        "Distribution parameter out of valid range") \
  ERROR_CODE( 17, ERROR_IO,                                "I/O error") \
  ERROR_CODE( 18, ERROR_INVALID_CORRUPTED_DATA,            "Invalid or corrupted data") \
  ERROR_CODE( 19, ERROR_FLASH_MEMORY_WRITE_PROTECTED,      "Flash memory is write protected") \
  ERROR_CODE( 20, ERROR_NO_ROOT_FOUND,                     "No root found") \
  ERROR_CODE( 21, ERROR_MATRIX_MISMATCH,                   "Matrix mismatch") \
  ERROR_CODE( 22, ERROR_SINGULAR_MATRIX,                   "Singular matrix") \
  ERROR_CODE( 23, ERROR_FLASH_MEMORY_FULL,                 "Flash memory is full") \
  ERROR_CODE( 24, ERROR_INVALID_DATA_TYPE_FOR_OP,          "Invalid input data type for this operation") \
  ERROR_CODE( 25, ERROR_NO_MVAR_FOUND,                     "No MVAR found in selected program") \
  ERROR_CODE( 26, ERROR_ENTER_NEW_NAME,                    "Please enter a NEW name") \
  ERROR_CODE( 27, ERROR_CANNOT_DELETE_PREDEF_ITEM,         "Cannot delete a predefined item") \
  ERROR_CODE( 28, ERROR_NO_SUMMATION_DATA,                 "No statistic data present") \
  ERROR_CODE( 29, ERROR_ITEM_TO_BE_CODED,                  "Item to be coded") \
  ERROR_CODE( 30, ERROR_FUNCTION_TO_BE_CODED,              "Function to be coded for that data type") \
  ERROR_CODE( 31, ERROR_INPUT_DATA_TYPE_NOT_MATCHING,      "Input data types do not match") \
  ERROR_CODE( 32, ERROR_WRITE_PROTECTED_SYSTEM_FLAG,       "This system flag is write protected") \
  ERROR_CODE( 33, ERROR_STRING_WOULD_BE_TOO_LONG,          "Output would exceed 508 characters") \
  ERROR_CODE( 34, ERROR_EMPTY_STRING,                      "This does not work with an empty string") \
  ERROR_CODE( 35, ERROR_CANNOT_READ_FILE,                  "No backup data found") \
  ERROR_CODE( 36, ERROR_UNDEF_SOURCE_VAR,                  "Undefined source variable") \
  ERROR_CODE( 37, ERROR_WRITE_PROTECTED_VAR,               "This variable is write protected") \
  ERROR_CODE( 38, ERROR_NO_MATRIX_INDEXED,                 "No matrix indexed") \
  ERROR_CODE( 39, ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX,  "Not enough memory for such a matrix") \
  ERROR_CODE( 40, ERROR_NO_ERRORS_CALCULABLE,              "No errors for selected model") \
  ERROR_CODE( 41, ERROR_LARGE_DELTA_AND_OPPOSITE_SIGN,     "Large \x83\x94 and opposite signs, may be a pole") \
  ERROR_CODE( 42, ERROR_SOLVER_REACHED_LOCAL_EXTREMUM,     "Solver reached local extremum, no root") \
  ERROR_CODE( 43, ERROR_INITIAL_GUESS_OUT_OF_DOMAIN,       "\xa2" "e1 initial guess lies out of the domain") \
  ERROR_CODE( 44, ERROR_FUNCTION_VALUES_LOOK_CONSTANT,     "The function values seem constant") \
  ERROR_CODE( 45, ERROR_SYNTAX_ERROR_IN_EQUATION,          "Syntax error in this equation") \
  ERROR_CODE( 46, ERROR_EQUATION_TOO_COMPLEX,              "This equation formula is too complex") \
  ERROR_CODE( 47, ERROR_CANNOT_ASSIGN_HERE,                "This item cannot be assigned here") \
  ERROR_CODE( 48, ERROR_INVALID_NAME,                      "Invalid name") \
  ERROR_CODE( 49, ERROR_TOO_MANY_VARIABLES,                "Too many variables") \
  ERROR_CODE( 50, ERROR_NON_PROGRAMMABLE_COMMAND,          "Non-programmable command, please remove") \
  ERROR_CODE( 51, ERROR_NO_GLOBAL_LABEL,                   "No global label in this program") \
  ERROR_CODE( 52, ERROR_INVALID_DATA_TYPE_FOR_POLAR_RECT,  "Invalid input data type for polar/rect mode") \
  ERROR_CODE( 53, ERROR_BAD_INPUT,                         "Bad input") \
  ERROR_CODE( 54, ERROR_NO_PROGRAM_SPECIFIED,              "No program specified") \
  ERROR_CODE( 55, ERROR_CANNOT_WRITE_FILE,                 "Cannot write file ") \
  ERROR_CODE( 56, ERROR_OLD_ITEM_TO_REPLACE,               "Function has changed, please replace") \
  ERROR_CODE( 57, ERROR_VARIABLE_NOT_SELECTED,             "Variable required, please select variable") \
  ERROR_CODE( 58, ERROR_IPX_INVALID_FOR_SI,                "HEX/DEC/OCT/BIN not usable with iCPX") \
  ERROR_CODE( 59, ERROR_UNDEF_MENU,                        "Undefined menu name") \
  ERROR_CODE( 60, ERROR_SOLVER_ABORT,                      "Operation aborted") \
  ERROR_CODE( 61, ERROR_RESERVED_VARIABLE_NAME,            "Reserved variable name") \
  ERROR_CODE( 62, ERROR_INVALID_TYPE_XFN,                  "Invalid register type/angle") \
  ERROR_CODE( 63, ERROR_PRINTING_DISABLED,                 "Printing Is Disabled") \
  ERROR_CODE( 64, ERROR_NO_STRING_IN_ALPHA_REGISTER,       "No string in alpha register") \
  ERROR_CODE( 65, ERROR_TEXT_65,                           "") \
  ERROR_CODE( 66, ERROR_TEXT_66,                           "") \
  ERROR_CODE( 67, ERROR_TEXT_67,                           "") \
  ERROR_CODE( 68, ERROR_TEXT_68,                           "") \
  ERROR_CODE( 69, ERROR_TEXT_69,                           "") \
  ERROR_CODE( 70, ERROR_TEXT_70,                           "") \
  ERROR_CODE( 71, ERROR_TEXT_71,                           "") \
  ERROR_CODE( 72, ERROR_TEXT_72,                           "") \
  ERROR_CODE( 73, ERROR_TEXT_73,                           "") \
  ERROR_CODE( 74, ERROR_TEXT_74,                           "") \
  ERROR_CODE( 75, ERROR_TEXT_75,                           "") \
  ERROR_CODE( 76, ERROR_TEXT_76,                           "") \
  ERROR_CODE( 77, ERROR_TEXT_77,                           "") \
  ERROR_CODE( 78, ERROR_TEXT_78,                           "") \
  ERROR_CODE( 79, ERROR_TEXT_79,                           "") \
  ERROR_CODE( 80, ERROR_TEXT_80,                           "") \
  ERROR_CODE( 81, ERROR_TEXT_81,                           "") \
  ERROR_CODE( 82, ERROR_TEXT_82,                           "") \
  ERROR_CODE( 83, ERROR_TEXT_83,                           "") \
  ERROR_CODE( 84, ERROR_TEXT_84,                           "") \
  ERROR_CODE( 85, ERROR_TEXT_85,                           "") \
  ERROR_CODE( 86, ERROR_TEXT_86,                           "") \
  ERROR_CODE( 87, ERROR_TEXT_87,                           "") \
  ERROR_CODE( 88, ERROR_TEXT_88,                           "") \
  ERROR_CODE( 89, ERROR_TEXT_89,                           "") \
  ERROR_CODE( 90, ERROR_TEXT_90,                           "") \
  ERROR_CODE( 91, ERROR_TEXT_91,                           "") \
  ERROR_CODE( 92, ERROR_TEXT_92,                           "") \
  ERROR_CODE( 93, ERROR_TEXT_93,                           "") \
  ERROR_CODE( 94, ERROR_TEXT_94,                           "") \
  ERROR_CODE( 95, ERROR_TEXT_95,                           "") \
  ERROR_CODE( 96, ERROR_TEXT_96,                           "") \
  ERROR_CODE( 97, ERROR_TEXT_97,                           "") \
  ERROR_CODE( 98, ERROR_TEXT_98,                           "") \
  ERROR_CODE( 99, ERROR_TEXT_99,                           "") \
  ERROR_CODE(100, ERROR_TEXT_100,                          "  Loading state file ...") \
  ERROR_CODE(101, ERROR_TEXT_101,                          "  Saving state file ...") \
  ERROR_CODE(102, ERROR_TEXT_102,                          "  Loading stats ...") \
  ERROR_CODE(103, ERROR_TEXT_103,                          "  Solving for real/complex root ...") \
  ERROR_CODE(104, ERROR_TEXT_104,                          "  Calculating graph coordinates ...") \
  ERROR_CODE(105, ERROR_TEXT_105,                          "  Re-calculating sums ... ") \
  ERROR_CODE(106, ERROR_TEXT_106,                          "  Solving for real root ...") \
  ERROR_CODE(107, ERROR_TEXT_107,                          "Backup restored") \
  ERROR_CODE(108, ERROR_TEXT_108,                          "State file loaded") \
  ERROR_CODE(109, ERROR_TEXT_109,                          "Programs and equations loaded") \
  ERROR_CODE(110, ERROR_TEXT_110,                          "appended") \
  ERROR_CODE(111, ERROR_TEXT_111,                          "Global and local registers loaded") \
  ERROR_CODE(112, ERROR_TEXT_112,                          "(w/ local flags)") \
  ERROR_CODE(113, ERROR_TEXT_113,                          "System settings loaded") \
  ERROR_CODE(114, ERROR_TEXT_114,                          "Statistical data loaded") \
  ERROR_CODE(115, ERROR_TEXT_115,                          "User variables loaded") \
  ERROR_CODE(116, ERROR_TEXT_116,                          "Program file loaded") \
  ERROR_CODE(117, ERROR_TEXT_117,                          "All global user flags cleared") \
  ERROR_CODE(118, ERROR_TEXT_118,                          "All data, programs and definitions cleared") \
  ERROR_CODE(119, ERROR_TEXT_119,                          "All user menus cleared") \
  ERROR_CODE(120, ERROR_TEXT_120,                          "All user variables cleared") \
  ERROR_CODE(121, ERROR_TEXT_121,                          "All user programs deleted") \
  ERROR_CODE(122, ERROR_TEXT_122,                          "All user menus deleted") \
  ERROR_CODE(123, ERROR_TEXT_123,                          "All user variables deleted") \
  ERROR_CODE(124, ERROR_TEXT_124,                          "Not available on the simulator") \
  ERROR_CODE(125, ERROR_TEXT_125,                          "Only available on the simulator") \
  ERROR_CODE(126, ERROR_TI_UNDO_FAILED,                    "Undo failed: likely no memory") \
/* ORDER ERR */

enum {
// Each user of the list defines ERROR_CODE for its own purpose, expands the list and undefines it
// again, so that the next user can define it differently. Here the name and the number are used
// and the text is dropped: the entry for code 8 becomes ERROR_OUT_OF_RANGE = 8. The number is
// explicit here, while errorMessages goes by position. If two entries were swapped, the constants
// would keep their values but their texts would change places, and a removed entry would shift
// every later text by one. Write numbers without leading zeros, since 010 would be octal 8.
#define ERROR_CODE(code, macro, text) macro = code,
  // The enum is unnamed and unscoped, so its constants convert silently to the uint8_t parameters
  // of the raising functions; the compiler accepts any other integer there too, which leaves the
  // range check to run time. A name used twice in the list fails to compile here. The list is one
  // logical line joined by backslashes, and the comment that closes it belongs to the macro: a new
  // entry goes before that comment and needs its own backslash. A // comment inside the list would
  // swallow all the entries after it, because lines are joined before comments are removed.
  ERROR_CODE_LIST
#undef ERROR_CODE
};

// Raised by the dispatcher for items that exist only on the hardware.
#define ERROR_NOT_AVAILABLE_ON_SIMULATOR ERROR_TEXT_124
