// Controls of the test platform layer (halStub.cpp), which implements
// pelmo-gtk/hal/hal.h for the unit tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

void halStubSetUptime(uint64_t microseconds);
void halStubAdvance(uint64_t microseconds);
void halStubSetRealTime(int64_t secondsSince1970, int32_t localOffsetSeconds);
// The milliseconds (0..999) the wall clock adds to its seconds for
// halRealTimeMilliseconds; 0 at start, kept when the seconds are set.
void halStubSetRealTimeMilliseconds(int32_t milliseconds);
// Called by every processing of pending events (long computations do it at
// every pass), standing for the window's key handling; null for none.
void halStubSetPendingEventsHook(void (*hook)(void));

// Whether halKeysCanArrive answers true (false at start). halWaitForEvents
// advances the clock by at most 100 ms towards its deadline and then runs
// the pending-events hook.
void halStubSetKeysCanArrive(bool can);

// Rows handed to the platform since the last reset, and the picture they made.
uint32_t       halStubTransferredRows(void);
void           halStubResetTransferredRows(void);
const uint8_t *halStubPictureRow(uint32_t y);

// The key captions the calculator last asked the window for: 'n' normal,
// 'a' alpha, 't' argument entry, 0 none since the last forget.
char halStubKeyCaptions(void);
void halStubForgetKeyCaptions(void);

// The file dialog. By default it answers cancelled with the line of runs
// without a dialog. halStubAnswerFileDialog(path) makes the next dialog
// answer chosen with path (one answer, then cancelled again); null takes a
// set answer back.
void halStubAnswerFileDialog(const char *path);
// What the dialogs asked since the last forget: their count, and the last
// one's title, start folder, filter, kind and suggested name (empty for
// an open dialog).
typedef struct {
  int         count = 0;
  std::string title;
  std::string folder;
  std::string pattern;
  bool        save = false;
  std::string suggestedName;
} halStubFileDialog_t;
const halStubFileDialog_t *halStubLastFileDialog(void);
void                       halStubForgetFileDialog(void);

// Sound: every stream halPlaySamples was given since the last forget, its
// samples and rate. halStubSetSoundServer(false) makes halPlaySamples
// answer false without recording, as with no sound server (true at start).
typedef struct {
  std::vector<int16_t> samples;
  uint32_t             rate = 0;
} halStubSoundStream_t;
const std::vector<halStubSoundStream_t> &halStubSoundStreams(void);
void                                     halStubForgetSoundStreams(void);
void                                     halStubSetSoundServer(bool present);
