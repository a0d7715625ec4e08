// indexOfItems, made from the one list of item definitions.
#include "core/itemTable.h"

#include "core/constantPointers.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/loops.h"
#include "core/namedVariables.h"
#include "core/recall.h"
#include "core/registerBlocks.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/store.h"

// The table takes the address of every item function, so it sees them all:
// the header of each file that defines item functions, of every layer.
#include "display/fractions.h"
#include "distributions/continuousDistributions.h"
#include "distributions/discreteDistributions.h"
#include "distributions/normalDistributions.h"
#include "distributions/samplingDistributions.h"
#include "graphs/plotSettings.h"
#include "graphs/statisticsPlots.h"
#include "keyboard/alphaEntry.h"
#include "keyboard/baseChange.h"
#include "keyboard/calcModes.h"
#include "keyboard/editItems.h"
#include "keyboard/entryRouting.h"
#include "keyboard/keyTimers.h"
#include "keyboard/keyboard.h"
#include "logicalOps/bitwise.h"
#include "logicalOps/shifts.h"
#include "mathematics/addition.h"
#include "mathematics/angleOfPoint.h"
#include "mathematics/angles.h"
#include "mathematics/circularFunctions.h"
#include "mathematics/combinatorics.h"
#include "mathematics/comparisonTests.h"
#include "mathematics/complexParts.h"
#include "mathematics/dateItems.h"
#include "mathematics/digitsAndRepresentation.h"
#include "mathematics/division.h"
#include "mathematics/eigenvalues.h"
#include "mathematics/eigenvectors.h"
#include "mathematics/exponentials.h"
#include "mathematics/gammaFunctions.h"
#include "mathematics/hyperbolicFunctions.h"
#include "mathematics/incompleteBeta.h"
#include "mathematics/incompleteGamma.h"
#include "mathematics/integerDivision.h"
#include "mathematics/logarithms.h"
#include "mathematics/luDecomposition.h"
#include "mathematics/matrixCreation.h"
#include "mathematics/matrixIndexing.h"
#include "mathematics/matrixInverse.h"
#include "mathematics/matrixNorms.h"
#include "mathematics/matrixSquareRoot.h"
#include "mathematics/modularArithmetic.h"
#include "mathematics/multiplication.h"
#include "mathematics/partsOfNumbers.h"
#include "mathematics/percentages.h"
#include "mathematics/polarRectangular.h"
#include "mathematics/powersAndRoots.h"
#include "mathematics/qrDecomposition.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"
#include "mathematics/squares.h"
#include "mathematics/stackVectors.h"
#include "mathematics/stringFunctions.h"
#include "mathematics/subtraction.h"
#include "mathematics/timeConversions.h"
#include "mathematics/typeTests.h"
#include "mathematics/unitConversions.h"
#include "mathematics/vectorConversions.h"
#include "mathematics/vectors.h"
#include "menus/softmenus.h"
#include "programming/flowControl.h"
#include "programming/insertion.h"
#include "programming/manage.h"
#include "programming/programFiles.h"
#include "programming/runProgram.h"
#include "screen/screenDump.h"
#include "screen/showView.h"
#include "screen/viewItems.h"
#include "settings/backupFile.h"
#include "settings/confirmation.h"
#include "settings/displayFormatItems.h"
#include "settings/fileLayer.h"
#include "settings/profiles.h"
#include "settings/reset.h"
#include "settings/settingItems.h"
#include "settings/settingToggles.h"
#include "settings/settingsTable.h"
#include "settings/stateFile.h"
#include "solver/equation.h"
#include "solver/equationParser.h"
#include "solver/solver.h"
#include "statistics/curveFitting.h"
#include "statistics/histograms.h"
#include "statistics/orderStatistics.h"
#include "statistics/stats.h"
#include "statistics/summaryStatistics.h"
#include "ui/matrixEditor.h"

#include <iterator>

const item_t indexOfItems[NUMBER_OF_ITEMS] = {
#define ITEM(number, macro, function, param, catalogName, softmenuName, tamMin, tamMax, status) \
  {function, (uint16_t)(param), catalogName, softmenuName, TAM_MIN_MAX(tamMin, tamMax), (uint16_t)(status)},
#include "core/itemDefinitions.def"
#undef ITEM
};

// Every row must stand at its own number, with nothing missing.
static constexpr int itemNumbers[] = {
#define ITEM(number, macro, function, param, catalogName, softmenuName, tamMin, tamMax, status) number,
#include "core/itemDefinitions.def"
#undef ITEM
};
static_assert(std::size(itemNumbers) == NUMBER_OF_ITEMS, "the item table must have one row per item number");

static constexpr bool rowsAreInOrder(void) {
  for(int i = 0; i < NUMBER_OF_ITEMS; i++) {
    if(itemNumbers[i] != i) {
      return false;
    }
  }
  return true;
}
static_assert(rowsAreInOrder(), "item rows must be listed in item-number order");
