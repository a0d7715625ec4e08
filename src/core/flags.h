// System, global, lettered and local flags.
#pragma once

#include "core/systemFlags.h"

#include <cstdint>

#define FIRST_LOCAL_FLAG        112
#define LAST_LOCAL_FLAG         143
#define NUMBER_OF_GLOBAL_FLAGS  112
#define LAST_GLOBAL_FLAG        111
#define FLAG_M                  211
#define FLAG_W                  224

#define FLAG_CLEAR 0
#define FLAG_SET   1
#define FLAG_FLIP  2

extern uint64_t systemFlags0;          // system flags 0..63
extern uint64_t systemFlags1;          // system flags 64..104
extern uint64_t systemFlags0Changed;
extern uint64_t systemFlags1Changed;
extern uint64_t systemFlags2Changed;
extern uint16_t globalFlags[8];        // user flags 0..111, lettered flags at 112..125

bool getSystemFlag(int32_t sf);
void _setSystemFlag(int32_t sf);
void _clearSystemFlag(int32_t sf);
void _flipSystemFlag(int32_t sf);
void setSystemFlag(int32_t sf);
void clearSystemFlag(int32_t sf);
void flipSystemFlag(int32_t sf);
void forceSystemFlag(int32_t sf, int set);
bool didSystemFlagChange(int32_t sf);
void setSystemFlagChanged(int32_t sf);
void setAllSystemFlagChanged(void);

bool getFlag(uint16_t flag);
