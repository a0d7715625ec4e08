#include "core/flags.h"

#include "core/error.h"
#include "programming/manage.h"

uint64_t systemFlags0        = 0;
uint64_t systemFlags1        = 0;
uint64_t systemFlags0Changed = 0;
uint64_t systemFlags1Changed = 0;
uint64_t systemFlags2Changed = 0;
uint16_t globalFlags[8];

static uint64_t *flagWord(int32_t number) {
  return number < 64 ? &systemFlags0 : &systemFlags1;
}

static uint64_t *changeWord(int32_t number) {
  if(number < 64) {
    return &systemFlags0Changed;
  }
  return number < 128 ? &systemFlags1Changed : &systemFlags2Changed;
}

static uint64_t flagBit(int32_t number) {
  return (uint64_t)1 << (number % 64);
}

bool getSystemFlag(int32_t sf) {
  const int32_t number = sf & 0x3fff;
  return (*flagWord(number) & flagBit(number)) != 0;
}

void _setSystemFlag(int32_t sf) {
  const int32_t number = sf & 0x3fff;
  if(!getSystemFlag(sf)) {
    *flagWord(number) |= flagBit(number);
    *changeWord(number) |= flagBit(number);
  }
}

void _clearSystemFlag(int32_t sf) {
  const int32_t number = sf & 0x3fff;
  if(getSystemFlag(sf)) {
    *flagWord(number) &= ~flagBit(number);
    *changeWord(number) |= flagBit(number);
  }
}

void _flipSystemFlag(int32_t sf) {
  const int32_t number = sf & 0x3fff;
  *flagWord(number) ^= flagBit(number);
  *changeWord(number) |= flagBit(number);
}

void setSystemFlag(int32_t sf) {
  _setSystemFlag(sf);
}

void clearSystemFlag(int32_t sf) {
  _clearSystemFlag(sf);
}

void flipSystemFlag(int32_t sf) {
  _flipSystemFlag(sf);
}

void forceSystemFlag(int32_t sf, int set) {
  if(set) {
    setSystemFlag(sf);
  }
  else {
    clearSystemFlag(sf);
  }
}

bool didSystemFlagChange(int32_t sf) {
  const int32_t number = sf & 0x3fff;
  uint64_t *word = changeWord(number);
  const bool changed = (*word & flagBit(number)) != 0;
  *word &= ~flagBit(number);
  return changed;
}

void setSystemFlagChanged(int32_t sf) {
  const int32_t number = sf & 0x3fff;
  *changeWord(number) |= flagBit(number);
}

void setAllSystemFlagChanged(void) {
  systemFlags0Changed = ~(uint64_t)0;
  systemFlags1Changed = ~(uint64_t)0;
  systemFlags2Changed = ~(uint64_t)0;
}

bool getFlag(uint16_t flag) {
  if(flag & 0x8000) {
    return getSystemFlag(flag);
  }
  if(flag <= LAST_GLOBAL_FLAG) {
    return (globalFlags[flag / 16] >> (flag % 16)) & 1;
  }
  if(flag >= FLAG_M && flag <= FLAG_W) {
    const uint16_t bit = flag - 99;
    return (globalFlags[bit / 16] >> (bit % 16)) & 1;
  }
  if(flag >= FIRST_LOCAL_FLAG && flag <= LAST_LOCAL_FLAG) {
    if(currentLocalFlags == nullptr) {
      moreInfoOnError("In function getFlag:", "no local flags defined!", nullptr, nullptr);
      return false;
    }
    return (*currentLocalFlags >> (flag - FIRST_LOCAL_FLAG)) & 1;
  }
  return false;
}
