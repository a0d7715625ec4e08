// Sound through the sound server's simple playback stream, one stream per
// call (the tones are short and rare; nothing survives between them).
#include "pelmo-gtk/hal/hal.h"

#include <pulse/simple.h>

bool halPlaySamples(const int16_t *samples, uint32_t count, uint32_t rate) {
  pa_sample_spec spec;
  spec.format   = PA_SAMPLE_S16LE;
  spec.rate     = rate;
  spec.channels = 1;
  pa_simple *stream = pa_simple_new(nullptr, "Pelmo", PA_STREAM_PLAYBACK, nullptr, "BEEP/TONE", &spec, nullptr, nullptr, nullptr);
  if(stream == nullptr) {
    return false;  // no sound server: the tone is skipped
  }
  pa_simple_write(stream, samples, (size_t)count * sizeof(int16_t), nullptr);
  pa_simple_drain(stream, nullptr);
  pa_simple_free(stream);
  return true;
}
