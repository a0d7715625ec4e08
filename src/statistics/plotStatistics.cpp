/*
 * Steps through the regression models to plot and switches the sums between "STATS" and "HISTO". A
 * model is one bit, and lrSelection masks the allowed ones, 0 allowing all ten.
 * useHistogramForSums saves the model choice that restoreStats later puts back.
 */
#include "statistics/plotStatistics.h"

#include "core/typeNames.h"
#include "statistics/stats.h"

#include <cstring>

uint16_t plotSelection          = 0;
uint8_t  lastPlotMode           = PLOT_NOTHING;
int8_t   PLOT_ZOOM              = 0;
uint8_t  drawHistogram          = 0;
uint16_t lrSelectionHistobackup = PLOT_NO_BACKUP;
uint16_t lrChosenHistobackup    = PLOT_NO_BACKUP;

#define ALL_MODELS     0x03FF
#define BEYOND_MODELS  0x0400

// The lowest bit of mask at or above start, doubling; 0 when none is left.
static uint16_t upwardsFrom(uint32_t start, uint16_t mask) {
  // From 2 with mask 9 the search passes 4 and stops at 8. The 0 returned past the top makes the
  // next PLOT_NXT start again at 1.
  while(start <= ALL_MODELS && (start & mask) == 0) {
    start <<= 1;
  }
  return start > ALL_MODELS ? 0 : (uint16_t)start;
}

uint16_t fnPlotRegressionLine(uint16_t plotMode) {
  const uint16_t mask = lrSelection == 0 ? ALL_MODELS : lrSelection;
  switch(plotMode) {
    case PLOT_ORTHOF:
      plotSelection = CF_ORTHOGONAL_FITTING;
      lrChosen      = CF_ORTHOGONAL_FITTING;
      break;
    case PLOT_NXT:
      plotSelection = upwardsFrom(plotSelection == 0 ? 1u : (uint32_t)plotSelection << 1, mask);
      break;
    case PLOT_REV: {
      // Starting one bit above the models lets the first shift reach the highest one.
      uint32_t s = plotSelection == 0 ? BEYOND_MODELS : plotSelection;
      if(s > BEYOND_MODELS) {
        s = 0;
      }
      do {
        s >>= 1;
      } while(s != 0 && (s & mask) == 0);
      plotSelection = (uint16_t)s;
      break;
    }
    case PLOT_LR:
      plotSelection = upwardsFrom(lrChosen == 0 ? 1u : lrChosen, mask);
      break;
    default:
      break;
  }
  return plotSelection;
}

void useHistogramForSums(void) {
  // Only the first call saves; a repeated call before restoreStats must not replace the saved
  // choice.
  if(lrSelectionHistobackup == PLOT_NO_BACKUP && lrChosenHistobackup == PLOT_NO_BACKUP) {
    lrSelectionHistobackup = lrSelection;
    lrChosenHistobackup    = lrChosen;
  }
  strcpy(statMx, "HISTO");
  calcSigma(0);
}

void restoreStats(void) {
  if(lrChosenHistobackup != PLOT_NO_BACKUP) {
    lrChosen = lrChosenHistobackup;
  }
  if(lrSelectionHistobackup != PLOT_NO_BACKUP) {
    lrSelection = lrSelectionHistobackup;
  }
  lrSelectionHistobackup = PLOT_NO_BACKUP;
  lrChosenHistobackup    = PLOT_NO_BACKUP;
  reLoadStatisticalSums();
}
