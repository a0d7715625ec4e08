// Sizes, limits and register numbers of the calculator core.
#pragma once

#include <cstdint>

// Calculator memory
#define RAM_SIZE_IN_BLOCKS            65534u
#define BYTES_PER_BLOCK               4u
// Block numbers run from 0 to 65533 in a memory of 65534 blocks, so 65535 can never be a real
// block number and still fits in 16 bits.
#define PELMO_NULL                    65535u
#define MAX_FREE_REGIONS              200
#define MAX_ALLOCATED_REGIONS         5000
// Rounds up to whole blocks: 5 bytes give (5 + 3) / 4 = 2, 8 bytes give 2 and 0 gives 0. The 3 and
// the 4 are BYTES_PER_BLOCK - 1 and BYTES_PER_BLOCK written out, so they have to change together
// with it.
#define TO_BLOCKS(n)                  (((n) + 3u) / 4u)
// Undoes TO_BLOCKS only for multiples of 4: 5 bytes become 2 blocks, which are 8 bytes again.
#define TO_BYTES(n)                   ((n) * 4u)

// Item parameters
#define NOPARAM                       9876u
#define CONFIRMED                     9877u
#define NOT_CONFIRMED                 9878u

// Register numbers
#define REGISTER_X                    100
// X, Y, Z and T must stay consecutive, because error.cpp accepts a stack line by testing the range
// from REGISTER_X to REGISTER_T.
#define REGISTER_Y                    101
#define REGISTER_Z                    102
#define REGISTER_T                    103
#define REGISTER_A                    104
#define REGISTER_B                    105
#define REGISTER_C                    106
#define REGISTER_D                    107
#define REGISTER_L                    108
#define REGISTER_I                    109
#define REGISTER_J                    110
#define REGISTER_K                    111
#define REGISTER_M                    112
#define REGISTER_N                    113
#define REGISTER_P                    114
#define REGISTER_Q                    115
#define REGISTER_R                    116
#define REGISTER_S                    117
#define REGISTER_E                    118
#define REGISTER_F                    119
#define REGISTER_G                    120
#define REGISTER_H                    121
#define REGISTER_O                    122
#define REGISTER_U                    123
#define REGISTER_V                    124
#define REGISTER_W                    125
// These ranges name registers already listed above: 112 to 117 are M, N, P, Q, R and S, and 118 to
// 125 run from E to W.
#define FIRST_STAT_REGISTER           112
#define LAST_STAT_REGISTER            117
#define FIRST_SPARE_REGISTER          118
#define LAST_SPARE_REGISTER           125
// The saved numbers keep the order of X to L at a distance of 26, so Y at 101 pairs with 127 and L
// at 108 with 134.
#define SAVED_REGISTER_X              126
#define SAVED_REGISTER_Y              127
#define SAVED_REGISTER_Z              128
#define SAVED_REGISTER_T              129
#define SAVED_REGISTER_A              130
#define SAVED_REGISTER_B              131
#define SAVED_REGISTER_C              132
#define SAVED_REGISTER_D              133
#define SAVED_REGISTER_L              134
#define TEMP_REGISTER_1               135
#define TEMP_REGISTER_2_SAVED_STATS   136
#define LAST_GLOBAL_REGISTER          136
#define NUMBER_OF_GLOBAL_REGISTERS    137

#define FIRST_NAMED_VARIABLE          256
#define LAST_NAMED_VARIABLE           1999
// Both ends count: 1999 - 256 + 1 = 1744.
#define MAX_NUMBER_OF_NAMED_VARIABLES 1744
#define FIRST_RESERVED_VARIABLE       2000
#define RESERVED_VARIABLE_X           2000
#define RESERVED_VARIABLE_W           2025
#define FIRST_NAMED_RESERVED_VARIABLE 2031
#define LAST_RESERVED_VARIABLE        2047
#define NUMBER_OF_RESERVED_VARIABLES  48
#define INVALID_VARIABLE              2199
#define FIRST_LABEL                   2200
#define LAST_LABEL                    6999
#define FIRST_LOCAL_REGISTER          7000
#define LAST_LOCAL_REGISTER           7098
#define NUMBER_OF_LOCAL_FLAGS         32
#define MAX_NUMBER_OF_LOCAL_REGISTERS 99

// Reserved variables with data of their own (blocks 0..67 of ram)
#define RESERVED_VARIABLE_ACC         2031
#define RESERVED_VARIABLE_GRAMOD      2040
#define RESERVED_VARIABLES_BLOCKS     68

// Register numbers in program steps (one byte)
#define FIRST_LOCAL_REGISTER_IN_KS_CODE 112
#define LAST_LOCAL_REGISTER_IN_KS_CODE  210
#define SYSTEM_FLAG_NUMBER            250
#define VALUE_0                       251
#define VALUE_1                       252
#define STRING_LABEL_VARIABLE         253
#define INDIRECT_REGISTER             254
#define INDIRECT_VARIABLE             255

// Long integers
#define LI_ZERO                       0
#define LI_NEGATIVE                   1
#define LI_POSITIVE                   2
// 3328 bits are 416 bytes, which is 104 blocks.
#define MAX_LONG_INTEGER_SIZE_IN_BITS 3328

// Text buffers
#define ERROR_MESSAGE_LENGTH          512
#define TMP_STR_LENGTH                2560
#define ITEM_NAME_LENGTH              16

// Register sizes in blocks
#define REAL34_SIZE_IN_BLOCKS         4
#define COMPLEX34_SIZE_IN_BLOCKS      8
#define SHORT_INTEGER_SIZE_IN_BLOCKS  2
#define CONFIG_SIZE_IN_BLOCKS         210
