// The tones: TONE plays one of ten fixed pitches, BEEP the signal of four
// (also the stopwatch's countdown). Each tone is a quarter of a second of a
// square wave, played through the platform layer's sound stream, which
// blocks until it has been heard; with no sound server a tone is skipped
// silently and the item still succeeds. FLAG_QUIET mutes them.
#pragma once

#include <cstdint>

#define TONE_SAMPLE_RATE   44100u
#define TONE_SAMPLES       (TONE_SAMPLE_RATE / 4)   // a quarter of a second
#define TONE_AMPLITUDE     10362                     // about 10 dB below full scale
#define NUMBER_OF_TONES    10

// The pitches of tones 0..9 in millihertz (E3 .. C sharp 5, A at 440 Hz).
extern const uint32_t toneFrequency[NUMBER_OF_TONES];

// Fills samples[0 .. count - 1] with the square wave of frequency
// millihertz at rate samples per second, starting with its high half:
// +TONE_AMPLITUDE while the phase counter is below rate * 500, else
// -TONE_AMPLITUDE, the counter stepping by frequency modulo rate * 1000.
void toneSamples(uint32_t frequency, uint32_t rate, int16_t *samples, uint32_t count);

// A quarter of a second of the square wave of frequency millihertz.
void audioTone(uint32_t frequency);

// Tone toneNum (0..9) unless FLAG_QUIET is set; nothing above 9.
void tonePlay(uint16_t toneNum);

// TONE: flushes the LCD, then plays the tone.
void fnTone(uint16_t toneNum);
// BEEP: flushes the LCD, then plays tones 8, 5, 9 and 8.
void fnBeep(uint16_t unusedButMandatoryParameter);
