// Globals held against the values they have at program start. A test file
// captures the values during static initialisation, before main runs
// anything (every global below is initialised by the compiler, so the
// capture sees its definition's value), then spoils them, runs a reset and
// asks which differ from the start: a reset that forgets a global, or one
// whose value is not the definition's, shows up by name.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

struct StartValue {
  const char          *name;
  void                *address;
  size_t               size;
  bool                 text;      // a character array: compared up to its terminator
  std::vector<uint8_t> atStart;
};

#define START_VALUE(global) StartValue{#global, (void *)&(global), sizeof(global), false, {}}
#define START_TEXT(global)  StartValue{#global, (void *)(global), sizeof(global), true, {}}

// The values now of the globals listed: call it in a namespace-scope
// initialiser to have the values at start.
inline std::vector<StartValue> captureStartValues(std::initializer_list<StartValue> globals) {
  std::vector<StartValue> values(globals);
  for(StartValue &value : values) {
    const uint8_t *bytes = (const uint8_t *)value.address;
    value.atStart.assign(bytes, bytes + value.size);
  }
  return values;
}

// Gives every global another value than at start: the lowest byte of a
// number changes by one (a flag turns over, a mode or base moves to its
// neighbour), a text gets one letter more or less.
inline void spoilStartValues(const std::vector<StartValue> &values) {
  for(const StartValue &value : values) {
    uint8_t *bytes = (uint8_t *)value.address;
    if(value.text) {
      if(value.atStart[0] == 0 && value.size > 1) {
        bytes[0] = 'x';
        bytes[1] = 0;
      }
      else {
        bytes[0] = 0;
      }
    }
    else {
      bytes[0] = (uint8_t)(value.atStart[0] ^ 1u);
    }
  }
}

// The names of the globals whose value is not the one at start, separated
// by spaces; empty when all are.
inline std::string differingFromStart(const std::vector<StartValue> &values) {
  std::string names;
  for(const StartValue &value : values) {
    const uint8_t *bytes = (const uint8_t *)value.address;
    const bool same = value.text ? strcmp((const char *)bytes, (const char *)value.atStart.data()) == 0
                                 : memcmp(bytes, value.atStart.data(), value.size) == 0;
    if(!same) {
      names += names.empty() ? "" : " ";
      names += value.name;
    }
  }
  return names;
}

// The names of all the globals listed, as differingFromStart writes them.
inline std::string startValueNames(const std::vector<StartValue> &values) {
  std::string names;
  for(const StartValue &value : values) {
    names += names.empty() ? "" : " ";
    names += value.name;
  }
  return names;
}
