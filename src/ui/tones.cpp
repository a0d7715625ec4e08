#include "ui/tones.h"

#include "core/flags.h"
#include "pelmo-gtk/hal/hal.h"
#include "screen/screen.h"

#include <initializer_list>

const uint32_t toneFrequency[NUMBER_OF_TONES] = {
  164814,  // E3
  220000,  // A3
  246942,  // B3
  277183,  // C sharp 4
  293665,  // D4
  329628,  // E4
  369995,  // F sharp 4
  415305,  // G sharp 4
  440000,  // A4
  554365,  // C sharp 5
};

void toneSamples(uint32_t frequency, uint32_t rate, int16_t *samples, uint32_t count) {
  const uint64_t period = (uint64_t)rate * 1000u;
  const uint64_t half   = (uint64_t)rate * 500u;
  uint64_t phase = 0;
  for(uint32_t i = 0; i < count; i++) {
    samples[i] = (int16_t)(phase < half ? TONE_AMPLITUDE : -TONE_AMPLITUDE);
    phase      = (phase + frequency) % period;
  }
}

void audioTone(uint32_t frequency) {
  static int16_t samples[TONE_SAMPLES];
  toneSamples(frequency, TONE_SAMPLE_RATE, samples, TONE_SAMPLES);
  halPlaySamples(samples, TONE_SAMPLES, TONE_SAMPLE_RATE);  // false (no sound server): skipped silently
}

void tonePlay(uint16_t toneNum) {
  if(getSystemFlag(FLAG_QUIET) || toneNum >= NUMBER_OF_TONES) {
    return;
  }
  audioTone(toneFrequency[toneNum]);
}

void fnTone(uint16_t toneNum) {
  refreshLcd(nullptr);  // the screen is up to date while the tone blocks
  tonePlay(toneNum);
}

void fnBeep(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  refreshLcd(nullptr);
  for(uint16_t tone : {8, 5, 9, 8}) {
    tonePlay(tone);
  }
}
