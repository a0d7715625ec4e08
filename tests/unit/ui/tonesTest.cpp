// The tones: the square wave of each pitch against a closed form of its
// phase counter (tests/data/tones/toneReferences.py), the streams TONE and
// BEEP hand to the platform layer's sound sink, FLAG_QUIET, and the run
// without a sound server.

#include "support/calculatorFixture.h"
#include "support/halStub.h"

#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "screen/screen.h"
#include "ui/tones.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ToneReference {
  int tone;
  int changes;      // sign changes in the 11025 samples
  int first[3];     // the first samples whose sign differs from the one before
  int last;         // the last such sample
};

const ToneReference references[] = {
  {0, 82, {134, 268, 402}, 10971},
  {1, 109, {101, 201, 301}, 10925},
  {2, 123, {90, 179, 268}, 10983},
  {3, 138, {80, 160, 239}, 10978},
  {4, 146, {76, 151, 226}, 10963},
  {5, 164, {67, 134, 201}, 10971},
  {6, 184, {60, 120, 179}, 10966},
  {7, 207, {54, 107, 160}, 10991},
  {8, 219, {51, 101, 151}, 10975},
  {9, 277, {40, 80, 120}, 11018},
};

// Checks one stream against the reference of its tone.
void expectTone(const std::vector<int16_t> &samples, const ToneReference &r) {
  ASSERT_EQ(samples.size(), 11025u);
  EXPECT_EQ(samples[0], 10362) << "the wave starts with its high half";
  std::vector<int> changes;
  for(size_t i = 0; i < samples.size(); i++) {
    ASSERT_TRUE(samples[i] == 10362 || samples[i] == -10362) << "sample " << i << " is " << samples[i];
    if(i > 0 && samples[i] != samples[i - 1]) {
      changes.push_back((int)i);
    }
  }
  ASSERT_EQ((int)changes.size(), r.changes);
  EXPECT_EQ(changes[0], r.first[0]);
  EXPECT_EQ(changes[1], r.first[1]);
  EXPECT_EQ(changes[2], r.first[2]);
  EXPECT_EQ(changes.back(), r.last);
}

class TonesTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    clearSystemFlag(FLAG_QUIET);
    halStubSetSoundServer(true);
    halStubForgetSoundStreams();
  }
  void TearDown() override {
    halStubSetSoundServer(true);
    halStubForgetSoundStreams();
    CalculatorTest::TearDown();
  }
};

TEST_F(TonesTest, EveryToneIsAQuarterSecondSquareWaveAtItsPitch) {
  for(const ToneReference &r : references) {
    SCOPED_TRACE(r.tone);
    halStubForgetSoundStreams();
    fnTone((uint16_t)r.tone);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    ASSERT_EQ(halStubSoundStreams().size(), 1u);
    EXPECT_EQ(halStubSoundStreams()[0].rate, 44100u);
    expectTone(halStubSoundStreams()[0].samples, r);
  }
}

TEST_F(TonesTest, BeepPlaysFourStreamsOfTones8_5_9_8) {
  fnBeep(NOPARAM);
  const auto &streams = halStubSoundStreams();
  ASSERT_EQ(streams.size(), 4u);
  const int tones[] = {8, 5, 9, 8};
  for(int k = 0; k < 4; k++) {
    SCOPED_TRACE(k);
    expectTone(streams[k].samples, references[tones[k]]);
  }
}

TEST_F(TonesTest, QuietMutesButTheScreenIsStillFlushed) {
  setSystemFlag(FLAG_QUIET);
  for(void (*item)(uint16_t) : {fnTone, fnBeep}) {
    const int flushes = refreshLcdCount;
    item(3);
    EXPECT_EQ(refreshLcdCount, flushes + 1) << "the LCD is flushed before the tone";
    EXPECT_TRUE(halStubSoundStreams().empty());
  }
}

TEST_F(TonesTest, NoSoundServerOrAToneAboveNinePlaysNothingAndSucceeds) {
  halStubSetSoundServer(false);
  runFunction(ITM_BEEP);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  runFunction(ITM_TONE);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  halStubSetSoundServer(true);
  tonePlay(10);
  EXPECT_TRUE(halStubSoundStreams().empty());
}

}  // namespace
