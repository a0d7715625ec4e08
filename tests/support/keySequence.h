// Key sequences on a freshly reset calculator: presses and releases of the
// keys with a test clock, served as the shell serves them (the key-timer poll
// every 5 ms, the LCD tick every 100 ms). Nothing sleeps: wait() advances the
// stub clock.
//
// Keys are named by the item of their unshifted key in the active layout
// ("ENTER" is the key whose primary item is ITM_ENTER), or by a key string
// ("12"). A table step is one of
//   {'p', key, ms}  press the key, then wait ms
//   {'r', key, ms}  release it, then wait ms
//   {'t', key, ms}  press, hold ms, release (a tap is {'t', key, 50})
//   {'w', "",  ms}  wait ms
#pragma once

#include "core/entryState.h"
#include "core/temporaryInformation.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboardLayouts.h"
#include "support/calculatorFixture.h"
#include "support/halStub.h"

#include "core/programState.h"
#include "keyboard/keyTimers.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

struct KeyStep {
  char        action;
  const char *key;
  uint32_t    ms;
};

class KeySequenceTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    halStubSetUptime(10000000);   // 10 s after start
    clockMs = 0;
    for(int32_t flag : {FLAG_USER, FLAG_ALPHA, FLAG_ERPN, FLAG_TOPHEX, FLAG_CLX_DROP, FLAG_SH_LONGPRESS, FLAG_SHFT_4s,
                        FLAG_HOME_TRIPLE, FLAG_MYM_TRIPLE, FLAG_INTING, FLAG_SOLVING, FLAG_NUMLOCK, FLAG_MONIT}) {
      _clearSystemFlag(flag);
    }
    calcModel            = USER_Pelmo;
    LongPressM           = RBX_M1234;
    programRunStop       = PGM_STOPPED;
    lastErrorCode        = 0;
    temporaryInformation = TI_NO_INFO;
    lastIntegerBase      = 0;
    aimBuffer[0]         = 0;
    resetKeyboardState();
    calcModeNormal();
  }

  // The key string of the key whose unshifted item is primaryItem in the
  // active layout; a name of two digits is taken as a key string itself.
  static std::string keyString(const char *name) {
    if(strlen(name) == 2 && name[0] >= '0' && name[0] <= '9' && name[1] >= '0' && name[1] <= '9') {
      return name;
    }
    const int16_t item = itemOfName(name);
    const int16_t code = keyCodeOfPrimaryItem(activeLayout(), item);
    EXPECT_GE(code, 0) << "no key holds " << name;
    if(code < 0) {
      return "99";
    }
    return std::string(1, (char)('0' + code / 10)) + (char)('0' + code % 10);
  }

  // Advances the clock, serving the timers as the shell does.
  void wait(uint32_t ms) {
    for(uint32_t i = 0; i < ms; i += 5) {
      halStubAdvance(5000);
      clockMs += 5;
      refreshTimer(nullptr);
      if(clockMs % 100 == 0) {
        refreshLcd(nullptr);
      }
    }
  }

  void press(const char *name, uint8_t button = 1) {
    const keyPressEvent_t event = {KEY_EVENT_PRESS, button};
    const std::string key = keyString(name);
    btnPressed(nullptr, &event, key.c_str());
  }

  void release(const char *name) {
    const std::string key = keyString(name);
    btnReleased(nullptr, nullptr, key.c_str());
  }

  void tap(const char *name, uint32_t holdMs = 50) {
    press(name);
    wait(holdMs);
    release(name);
  }

  // Taps each key with a short gap.
  void keys(std::initializer_list<const char *> names) {
    for(const char *name : names) {
      tap(name);
      wait(50);
    }
  }

  void run(const std::vector<KeyStep> &steps) {
    for(const KeyStep &step : steps) {
      switch(step.action) {
        case 'p': press(step.key);              wait(step.ms); break;
        case 'r': release(step.key);            wait(step.ms); break;
        case 't': tap(step.key, step.ms);       break;
        case 'w': wait(step.ms);                break;
        default:  ADD_FAILURE() << "unknown step " << step.action; break;
      }
    }
  }

  // The entry line as typed (empty outside number and alpha entry).
  static std::string entryText(void) {
    return (calcMode == CM_NIM || calcMode == CM_AIM) ? std::string(aimBuffer) : std::string();
  }

private:
  uint32_t clockMs = 0;

  // Names of the keys of the main layout by their unshifted items.
  static int16_t itemOfName(const char *name) {
    static const struct { const char *name; int16_t item; } names[] = {
      {"0", ITM_0}, {"1", ITM_1}, {"2", ITM_2}, {"3", ITM_3}, {"4", ITM_4}, {"5", ITM_5}, {"6", ITM_6}, {"7", ITM_7},
      {"8", ITM_8}, {"9", ITM_9}, {".", ITM_PERIOD}, {"EEX", ITM_EXPONENT}, {"CHS", ITM_CHS}, {"ENTER", ITM_ENTER},
      {"EXIT", ITM_EXIT1}, {"BACKSPACE", ITM_BACKSPACE}, {"UP", ITM_UP1}, {"DOWN", ITM_DOWN1}, {"+", ITM_ADD},
      {"-", ITM_SUB}, {"*", ITM_MULT}, {"/", ITM_DIV}, {"f/g", KEY_fg}, {"f", ITM_SHIFTf}, {"g", ITM_SHIFTg},
      {"R/S", ITM_RS}, {"XEQ", ITM_XEQ}, {"STO", ITM_STO}, {"RCL", ITM_RCL}, {"SIN", ITM_sin}, {"COS", ITM_cos},
      {"TAN", ITM_tan}, {"LN", ITM_LN}, {"LOG", ITM_LOG10}, {"SQRT", ITM_SQUAREROOTX}, {"1/x", ITM_1ONX},
      {"SIGMA+", ITM_SIGMAPLUS}, {"x<>y", ITM_XexY}, {"Rdown", ITM_Rdown},
    };
    for(const auto &row : names) {
      if(strcmp(row.name, name) == 0) {
        return row.item;
      }
    }
    ADD_FAILURE() << "unknown key name " << name;
    return 0;
  }
};
