// The platform layer of the unit tests: the clocks, the processing of
// pending events and the answer of the file dialog are set by the tests;
// there is no key face and no window to post keys to.
#include "pelmo-gtk/hal/hal.h"
#include "support/halStub.h"

#include <cstdio>
#include <string>

// Stands in for the platform with plain static variables: the halStub functions set or read them,
// and the hal functions the calculator calls answer from them or record into them. Time moves only
// when a test sets or advances it, or when halWaitForEvents steps it, so runs are repeatable. The
// state lasts for the whole process, so a test that needs a known start sets or forgets what an
// earlier one left.
static uint64_t uptime = 1000;
static int64_t  realTime = 1767225600;  // 2026-01-01 00:00 UTC
static int32_t  localOffset = 0;
static uint32_t transferredRows = 0;
static void   (*pendingEventsHook)(void) = nullptr;
static uint8_t  picture[240][50];
static bool     fileDialogAnswerSet = false;
static bool     keysCanArrive = false;
static std::string fileDialogAnswer;
static halStubFileDialog_t lastFileDialog;

void halStubSetUptime(uint64_t microseconds) {
  uptime = microseconds;
}

void halStubAdvance(uint64_t microseconds) {
  uptime += microseconds;
}

void halStubSetRealTime(int64_t secondsSince1970, int32_t localOffsetSeconds) {
  realTime = secondsSince1970;
  localOffset = localOffsetSeconds;
}

uint64_t halUptimeMicroseconds(void) {
  return uptime;
}

// Independent of uptime: halStubAdvance and halWaitForEvents leave the wall clock where it was
// set.
int64_t halRealTimeSeconds(void) {
  return realTime;
}

static int32_t realTimeMilliseconds = 0;

void halStubSetRealTimeMilliseconds(int32_t milliseconds) {
  realTimeMilliseconds = milliseconds;
}

// With 1767225600 seconds and 250 milliseconds set, the answer is 1767225600250.
int64_t halRealTimeMilliseconds(void) {
  return realTime * 1000 + realTimeMilliseconds;
}

int32_t halLocalTimeOffsetSeconds(void) {
  return localOffset;
}

void halStubSetPendingEventsHook(void (*hook)(void)) {
  pendingEventsHook = hook;
}

void halProcessPendingEvents(void) {
  if(pendingEventsHook != nullptr) {
    pendingEventsHook();
  }
}

void halStubSetKeysCanArrive(bool can) {
  keysCanArrive = can;
}

bool halKeysCanArrive(void) {
  return keysCanArrive;
}

void halWaitForEvents(uint64_t untilMicroseconds) {
  if(uptime < untilMicroseconds) {
    // From uptime 1000 with a deadline of 250000, successive calls give 101000, 201000 and then
    // exactly 250000. The test above keeps the unsigned difference from wrapping once the deadline
    // has passed; the hook still runs then.
    uptime += untilMicroseconds - uptime < 100000u ? untilMicroseconds - uptime : 100000u;
  }
  halProcessPendingEvents();
}

// y must be below 240 and pixels must hold 50 bytes, as neither is checked here.
void halTransferLcdRow(uint32_t y, const uint8_t *pixels) {
  transferredRows++;
  for(int i = 0; i < 50; i++) {
    picture[y][i] = pixels[i];
  }
}

uint32_t halStubTransferredRows(void) {
  return transferredRows;
}

// Clears only the count; the picture keeps its rows.
void halStubResetTransferredRows(void) {
  transferredRows = 0;
}

const uint8_t *halStubPictureRow(uint32_t y) {
  return picture[y];
}

static char keyCaptions = 0;

char halStubKeyCaptions(void) {
  return keyCaptions;
}

void halStubForgetKeyCaptions(void) {
  keyCaptions = 0;
}

void halShowNormalKeyCaptions(void) {
  keyCaptions = 'n';
}

void halShowAlphaKeyCaptions(void) {
  keyCaptions = 'a';
}

void halShowArgumentKeyCaptions(void) {
  keyCaptions = 't';
}

bool halInjectPcKey(uint32_t keyval) {
  (void)keyval;
  return false;
}

void halStubAnswerFileDialog(const char *path) {
  // The flag is kept apart from the text, so an empty path still counts as a chosen answer.
  fileDialogAnswerSet = path != nullptr;
  fileDialogAnswer = path == nullptr ? "" : path;
}

const halStubFileDialog_t *halStubLastFileDialog(void) {
  return &lastFileDialog;
}

void halStubForgetFileDialog(void) {
  lastFileDialog = halStubFileDialog_t();
}

int halChooseFile(const char *title, const char *folder, const char *pattern, bool save, char *path, size_t size) {
  lastFileDialog.count++;
  lastFileDialog.title = title;
  lastFileDialog.folder = folder;
  lastFileDialog.pattern = pattern;
  lastFileDialog.save = save;
  // For a save, path comes in holding the suggested name, so it is copied before the answer
  // overwrites the buffer below. The request is recorded even when the dialog is then cancelled.
  lastFileDialog.suggestedName = save ? path : "";
  if(!fileDialogAnswerSet) {
    fprintf(stderr, HAL_NO_FILE_DIALOG_LINE, title);
    return HAL_FILE_CANCELLED;
  }
  fileDialogAnswerSet = false;
  snprintf(path, size, "%s", fileDialogAnswer.c_str());
  return HAL_FILE_CHOSEN;
}

static std::vector<halStubSoundStream_t> soundStreams;
static bool                              soundServer = true;

bool halPlaySamples(const int16_t *samples, uint32_t count, uint32_t rate) {
  if(!soundServer) {
    return false;
  }
  halStubSoundStream_t stream;
  // Copies the samples, so the record doesn't depend on the caller's buffer afterwards.
  stream.samples.assign(samples, samples + count);
  stream.rate = rate;
  soundStreams.push_back(stream);
  return true;
}

const std::vector<halStubSoundStream_t> &halStubSoundStreams(void) {
  return soundStreams;
}

void halStubForgetSoundStreams(void) {
  soundStreams.clear();
}

void halStubSetSoundServer(bool present) {
  soundServer = present;
}
