// Long computations (the solver, eigenvalues, long series, running
// programs) poll this while they run: a progress counter on screen about
// once a second while FLAG_MONIT is set, and the EXIT key, which stops them.
//
// This is an interface upwards, like the platform layer: the computations
// call the functions below, which go through a small table that the
// interaction layer fills at start-up (installProgressPoll, screen/lcdTick);
// tests may set their own. With no table set every poll answers "nothing
// to do": no progress, no EXIT. So mathematics, statistics, distributions
// and the solver need no screen or keyboard header and link into neither.
//
// Only the poll lets the window breathe: at most every half second it hands
// the rows drawn so far to the platform and runs the shell's pending events
// (halProcessPendingEvents). A key that arrives then is held back by the
// interaction layer and handled after the computation; the EXIT key sets
// currentKeyCode, and exitKeyWaiting then finds it.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

// The code of the key being handled (255: none). A computation forgets the
// key that started it (progressPollStart) before its first poll, so that
// that key does not stop it.
extern uint8_t  currentKeyCode;
// Solver-like computations running one inside the other (the solver, the
// eigenvalue iteration); 0 when none runs.
extern uint16_t currentSolverNestingDepth;
// While set the progress text is not drawn.
extern bool     blockMonitoring;

// The table of the poll. Every entry may be null (then its function answers
// false or does nothing). Called only on the program's one thread; an entry
// may run the shell's pending events (checkHalfSec), so a caller keeps no
// pointer into register or variable memory across a poll.
typedef struct {
  // Lets the window breathe: at most every half second, the rows drawn so
  // far go to the platform and the shell's pending events run.
  void (*breathe)(void);
  // True when the key being handled is EXIT of the active layout.
  bool (*exitKeyWaiting)(void);
  // Lets the window breathe at most every half second; then true once per
  // 1024 ms while FLAG_MONIT is set (time to show progress).
  bool (*checkHalfSec)(void);
  // Draws the progress line (see progressHalfSecUpdate_Integer) and hands
  // it to the platform at once.
  bool (*progressHalfSecUpdate_Integer)(uint8_t mode, const char *txt, int32_t loop, bool clearZ, bool clearT, bool disp);
  // Prints and draws a status line (see printStatus).
  void (*printStatus)(uint8_t row, const char *line1, uint8_t forced);
  // Writes value as the short label of a progress line into buf (48
  // bytes) and answers buf (see progressNumberText).
  char *(*progressNumber)(const real34_t *value, char *buf);
  // Draws the progress screen of FACTORS (see showFactorsProgress) and
  // hands it to the platform at once.
  void (*factorsProgress)(const real34_t *lastFactor, const real34_t *underTest);
} progressPoll_t;

// Sets the table (copied); null sets the empty one. The interaction layer
// calls it once at start-up, tests whenever they want a poll of their own.
void                  installProgressPoll(const progressPoll_t *poll);
// The table in use.
const progressPoll_t *installedProgressPoll(void);

// Forgets the key that started the computation (currentKeyCode becomes
// 255, no key), so that the first poll does not take it for EXIT. A long
// computation calls it once before its first poll; it draws nothing and
// runs no pending events.
void     progressPollStart(void);
// Lets the window breathe (at most every half second): a running program
// calls it as it goes, so that R/S and EXIT reach it.
void     letTheWindowBreathe(void);
// True when the key being handled is EXIT of the active layout.
bool     exitKeyWaiting(void);
// Lets the window breathe (at most every half second); then true once per
// 1024 ms while FLAG_MONIT is set (time to show progress), false otherwise.
bool     checkHalfSec(void);
// Shows "txt loop" on the progress line of mode (0 at most once per 1024 ms,
// 1 and 2 at once), clearing the T and Z lines as asked, and hands the rows
// to the platform. False, drawing nothing, while FLAG_MONIT is clear.
bool     progressHalfSecUpdate_Integer(uint8_t mode, const char *txt, int32_t loop, bool clearZ, bool clearT, bool disp);
// One round of a loop: counts it in *loop, shows progress with str, and
// is true when EXIT is held (the loop must stop).
bool     monitorExit(int32_t *loop, const char *str);
// value as the short label that a progress line shows (at most 6 digits,
// narrower than 100 pixels) into buf (48 bytes); answers buf. Without a
// table entry its plain decimal text (buf then needs 44 bytes).
char    *progressNumberText(const real34_t *value, char *buf);
// The progress screen of FACTORS: the register lines Z, Y and X cleared,
// "Test:" and the number under test on the Z line, "Last:" and the factor
// found last on the Y line (both as reals of 34 digits), then the X line
// drawn again. The caller shows it at the half-second tick while FLAG_MONIT
// is set; nothing without a table entry.
void     showFactorsProgress(const real34_t *lastFactor, const real34_t *underTest);
// A status line of a long computation: on standard output with the time
// since the first one, and on the T line; forced 1 hands it to the platform
// at once.
void     printStatus(uint8_t row, const char *line1, uint8_t forced);
