/*
 * Forwards each poll of a long computation to the installed table. Where an entry is null the poll
 * answers false, does nothing or, for a number's text, uses the plain decimal form. The table
 * starts out empty, so polling works before one is installed.
 */
#include "core/progress.h"

uint8_t  currentKeyCode            = 255;
uint16_t currentSolverNestingDepth = 0;
bool     blockMonitoring           = false;

static progressPoll_t poll = {};

void installProgressPoll(const progressPoll_t *table) {
  poll = table != nullptr ? *table : progressPoll_t{};
}

const progressPoll_t *installedProgressPoll(void) {
  return &poll;
}

void progressPollStart(void) {
  currentKeyCode = 255;
}

void letTheWindowBreathe(void) {
  if(poll.breathe != nullptr) {
    poll.breathe();
  }
}

bool exitKeyWaiting(void) {
  return poll.exitKeyWaiting != nullptr && poll.exitKeyWaiting();
}

bool checkHalfSec(void) {
  return poll.checkHalfSec != nullptr && poll.checkHalfSec();
}

bool progressHalfSecUpdate_Integer(uint8_t mode, const char *txt, int32_t loop, bool clearZ, bool clearT, bool disp) {
  return poll.progressHalfSecUpdate_Integer != nullptr && poll.progressHalfSecUpdate_Integer(mode, txt, loop, clearZ, clearT, disp);
}

bool monitorExit(int32_t *loop, const char *str) {
  (*loop)++;
  // This comes before the EXIT test because it may run the pending events: an EXIT pressed since
  // the last round is then found in this one.
  if(checkHalfSec()) {
    progressHalfSecUpdate_Integer(0, str, *loop, true, true, true);
  }
  // The count shown includes the round that is being stopped.
  if(exitKeyWaiting()) {
    progressHalfSecUpdate_Integer(2, "Interrupted: ", *loop, true, true, true);
    return true;
  }
  return false;
}

void showFactorsProgress(const real34_t *lastFactor, const real34_t *underTest) {
  if(poll.factorsProgress != nullptr) {
    poll.factorsProgress(lastFactor, underTest);
  }
}

void printStatus(uint8_t row, const char *line1, uint8_t forced) {
  if(poll.printStatus != nullptr) {
    poll.printStatus(row, line1, forced);
  }
}

char *progressNumberText(const real34_t *value, char *buf) {
  if(poll.progressNumber != nullptr) {
    return poll.progressNumber(value, buf);
  }
  return real34ToString(value, buf);
}
