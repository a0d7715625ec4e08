// System, global, lettered and local flags.
//
// A flag code: bit 15 marks a system flag, bit 14 a write-protected one, the
// low 14 bits its number. Codes without bit 15 are user flags: 0..111 global,
// 112..143 the local flags .00 to .31 of the current subroutine level,
// 211..224 the lettered flags M..W.
#pragma once

#include "core/systemFlags.h"

#include <cstddef>
#include <cstdint>

#define FIRST_LOCAL_FLAG        112
#define LAST_LOCAL_FLAG         143
#define NUMBER_OF_GLOBAL_FLAGS  112
#define LAST_GLOBAL_FLAG        111
#define FLAG_X                  100
#define FLAG_K                  111
#define FLAG_M                  211
#define FLAG_W                  224

#define FLAG_CLEAR 0
#define FLAG_SET   1
#define FLAG_FLIP  2

// Status-bar markers kept with the change bits of the flags
#define SETTING_AMODE        128
#define SETTING_DMX          129
#define SETTING_SINT_WS      130
#define SETTING_SINT_MODE    131
#define SETTING_WATCHICON    132
#define SETTING_SIOICON      133
#define SETTING_PRINTERICON  134

// Parameters of SetSetting besides system flag codes
#define JC_NL             197
#define JC_UC             198
#define JC_SS             214
#define TF_H24            230
#define TF_H12            231
#define CU_I              232
#define CU_J              233
#define PS_DOT            234
#define PS_CROSS          235
#define SS_4              236
#define SS_8              237
#define CM_RECTANGULAR    238
#define CM_POLAR          239
#define DO_SCI            240
#define DO_ENG            241
#define SETTING_DREAL     1899

extern uint64_t systemFlags0;          // system flags 0..63
extern uint64_t systemFlags1;          // system flags 64..104
extern uint64_t systemFlags0Changed;
extern uint64_t systemFlags1Changed;
extern uint64_t systemFlags2Changed;
extern uint16_t globalFlags[8];        // user flags 0..111, lettered flags at bits 112..125

// The word and bit of system flag `number` (the flag code without its
// property bits), and the word of its change bit.
inline uint64_t *flagWord(int32_t number) {
  return number < 64 ? &systemFlags0 : &systemFlags1;
}
inline uint64_t *changeWord(int32_t number) {
  return number < 64 ? &systemFlags0Changed : number < 128 ? &systemFlags1Changed : &systemFlags2Changed;
}
inline uint64_t flagBit(int32_t number) {
  return (uint64_t)1 << (number % 64);
}

// Inline: the dispatcher and the status bar ask for flags at every item.
inline bool getSystemFlag(int32_t sf) {
  const int32_t number = sf & 0x3fff;
  return (*flagWord(number) & flagBit(number)) != 0;
}
void _setSystemFlag(int32_t sf);
void _clearSystemFlag(int32_t sf);
void _flipSystemFlag(int32_t sf);
void setSystemFlag(int32_t sf);
void clearSystemFlag(int32_t sf);
void flipSystemFlag(int32_t sf);
void forceSystemFlag(int32_t sf, int set);
inline bool didSystemFlagChange(int32_t sf) {
  const int32_t number = sf & 0x3fff;
  uint64_t *word = changeWord(number);
  const uint64_t bit = flagBit(number);
  const bool changed = (*word & bit) != 0;
  *word &= ~bit;
  return changed;
}
void setSystemFlagChanged(int32_t sf);
void setAllSystemFlagChanged(void);
void systemFlagAction(uint16_t systemFlag, uint8_t action);

bool getFlag(uint16_t flag);

// Flag items
void fnSetFlag(uint16_t flag);
void fnClearFlag(uint16_t flag);
void fnFlipFlag(uint16_t flag);
void fnGetSystemFlag(uint16_t systemFlag);
void fnIsFlagClear(uint16_t flag);
void fnIsFlagSet(uint16_t flag);
void fnIsFlagClearClear(uint16_t flag);
void fnIsFlagClearSet(uint16_t flag);
void fnIsFlagClearFlip(uint16_t flag);
void fnIsFlagSetClear(uint16_t flag);
void fnIsFlagSetSet(uint16_t flag);
void fnIsFlagSetFlip(uint16_t flag);
void fnClFAll(uint16_t confirmation);

// Whether code stands in a list of flag or setting codes.
template<size_t n>
inline bool codeIsIn(const uint16_t (&list)[n], uint16_t code) {
  for(uint16_t c : list) {
    if(c == code) {
      return true;
    }
  }
  return false;
}
