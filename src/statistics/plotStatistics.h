// The statistics side of the statistics plots: the plot modes, the model
// whose curve is drawn and its stepping over the selected models, and the
// model selection kept while the normal-fit histogram plot replaces it.
//
// Rules of this file
//  1. Nothing here draws: the plot screen (graphs/statisticsPlots.h) reads
//     plotSelection and calls these steps.
//  2. The backups hold 0xFFFF while nothing is kept, so that a second
//     normal-fit plot never overwrites the selection the first one saved.
#pragma once

#include <cstdint>

// The plot modes (the parameters of the plot items).
#define PLOT_ORTHOF  0   // CENTRL: the orthogonal line
#define PLOT_NXT     1   // NXTFIT: the next selected model upwards
#define PLOT_REV     2   // the next selected model downwards
#define PLOT_LR      3   // ASSESS: the chosen model
#define PLOT_START   4   // SCATR: the points alone
#define H_PLOT       7   // HPLOT: the histogram
#define H_NORM       8   // HNORM: the histogram with the Gauss fit

#define PLOT_NO_BACKUP 0xFFFF
#define PLOT_NOTHING   5   // lastPlotMode: no statistics plot (the draw-matrix plot)

extern uint8_t  lastPlotMode;             // the last plot mode started (HNORM records PLOT_START)
extern int8_t   PLOT_ZOOM;                // zoom step of the statistics plot: 0, -1, -2, -3
extern uint8_t  drawHistogram;            // the statistics plot shows a histogram

extern uint16_t plotSelection;            // the model bit whose curve is drawn, 0 none
extern uint16_t lrSelectionHistobackup;   // lrSelection and lrChosen while HNORM shows
extern uint16_t lrChosenHistobackup;

// Moves plotSelection for the mode (over lrSelection, or all ten models when
// it is 0) and answers it; PLOT_ORTHOF also makes the orthogonal model the
// chosen one.
uint16_t fnPlotRegressionLine(uint16_t plotMode);

// Keeps lrSelection and lrChosen (unless they are kept already), makes
// "HISTO" the matrix of the sums and recomputes them from it.
void useHistogramForSums(void);
// The selection and the chosen model back from the backups (where they hold
// one), statMx "STATS", no backups, and the sums recomputed.
void restoreStats(void);
