// Controls of the test platform layer.
#pragma once

#include <cstdint>

void halStubSetUptime(uint64_t microseconds);
void halStubAdvance(uint64_t microseconds);
void halStubSetRealTime(int64_t secondsSince1970, int32_t localOffsetSeconds);
void halStubSetKeyWaiting(bool waiting);
