// Takes calculator memory away for a test and gives it back at the end of
// the scope, so that out-of-memory paths can be exercised.
#pragma once

#include "core/memory.h"

#include <utility>
#include <vector>

class MemoryExhaustion {
public:
  // Takes nothing yet (see take).
  MemoryExhaustion() = default;

  // Takes free memory until only leftBlocks blocks are free, in one region
  // (0: no free memory at all).
  explicit MemoryExhaustion(size_t leftBlocks) {
    while(numberOfFreeMemoryRegions > (leftBlocks == 0 ? 0 : 1)) {
      take(freeMemoryRegions[0].sizeInBlocks);
    }
    if(leftBlocks != 0 && numberOfFreeMemoryRegions == 1 && freeMemoryRegions[0].sizeInBlocks > leftBlocks) {
      take(freeMemoryRegions[0].sizeInBlocks - leftBlocks);
    }
  }

  ~MemoryExhaustion() {
    for(auto &run : taken) {
      freePelmoBlocks(run.first, run.second);
    }
  }

  void take(size_t blocks) {
    taken.push_back({allocPelmoBlocks(blocks), blocks});
  }

  MemoryExhaustion(const MemoryExhaustion &) = delete;
  MemoryExhaustion &operator=(const MemoryExhaustion &) = delete;

private:
  std::vector<std::pair<void *, size_t>> taken;
};
