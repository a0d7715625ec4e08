/*
 * Holds the single table of callbacks through which the core reports to the layer above, and makes
 * sure that a call through it finds a function in every slot. A constant table of do-nothing
 * functions is the base; the live table starts as a copy of it, and installing lays the caller's
 * non-null entries over a fresh copy. The core then fetches the live table by pointer and calls
 * its entries directly, with no null tests on that path.
 */
#include "core/presentation.h"

// The do-nothing answers of a table that is not set, entry by entry: the
// menu shown reads 0, no item is routed, the dynamic-menu label is empty.
namespace {
namespace noPresentation {
void    itemAnnounced(int16_t, uint16_t, bool) {}
void    itemStarting(int16_t, bool, bool, bool) {}
void    itemCalling(int16_t) {}
void    itemCalled(int16_t, bool) {}
void    itemFinished(int16_t, bool, bool) {}
void    errorRecorded(uint8_t, const char *) {}
void    faultScreen(const char *) {}
void    alphaFlagChanged(bool) {}
void    shortIntegerShownInBase(uint8_t) {}
bool    itemRouted(int16_t) { return false; }
int16_t menuShown(void) { return 0; }
// Shared by the entries that take no argument and return nothing, so these need no function of
// their own.
void    nothing(void) {}
void    registersCopiedFromSaveFile(uint16_t, uint16_t, uint16_t) {}
void    registerLineDrawn(int16_t) {}
void    solverBracketShown(const real34_t *, const char *, const real34_t *, const char *) {}
void    solverProgramExecuted(uint16_t) {}
// The literal has static storage, so the pointer stays valid after the return.
const char *dynamicMenuLabel(int16_t) { return ""; }
void    variableDeleted(const char *) {}
void    factorExportStarted(void) {}
void    temporaryRegisterExported(void) {}
}  // namespace noPresentation
}  // namespace

static const corePresentation_t emptyPresentation = {
  .itemAnnounced = noPresentation::itemAnnounced,
  .itemStarting = noPresentation::itemStarting,
  .itemCalling = noPresentation::itemCalling,
  .itemCalled = noPresentation::itemCalled,
  .itemFinished = noPresentation::itemFinished,
  .errorRecorded = noPresentation::errorRecorded,
  .faultScreen = noPresentation::faultScreen,
  .alphaFlagChanged = noPresentation::alphaFlagChanged,
  .shortIntegerShownInBase = noPresentation::shortIntegerShownInBase,
  .itemRouted = noPresentation::itemRouted,
  .menuShown = noPresentation::menuShown,
  .confirmationAsked = noPresentation::nothing,
  .pendingBaseDropped = noPresentation::nothing,
  .statusBarInvalidated = noPresentation::nothing,
  .nextStepSkipped = noPresentation::nothing,
  .registersCopiedFromSaveFile = noPresentation::registersCopiedFromSaveFile,
  .registerLineDrawn = noPresentation::registerLineDrawn,
  .lcdTicked = noPresentation::nothing,
  .equationEditorLeft = noPresentation::nothing,
  .solverSearchStarting = noPresentation::nothing,
  .solverBracketShown = noPresentation::solverBracketShown,
  .solverProgramExecuted = noPresentation::solverProgramExecuted,
  .solverProgramRun = noPresentation::nothing,
  .dynamicMenuLabel = noPresentation::dynamicMenuLabel,
  .variableDeleted = noPresentation::variableDeleted,
  .factorExportStarted = noPresentation::factorExportStarted,
  .temporaryRegisterExported = noPresentation::temporaryRegisterExported,
};
// Every entry is named above and taken over below.
static_assert(sizeof(corePresentation_t) == 27 * sizeof(void (*)(void)), "a new entry needs its do-nothing answer and its TAKE");

// Defined after emptyPresentation because objects in one source file are initialised in order of
// definition, and this one copies it.
static corePresentation_t presentation = emptyPresentation;

void installCorePresentation(const corePresentation_t *table) {
  // Resetting first keeps entries of an earlier table from surviving: if table A set menuShown and
  // table B leaves it null, menuShown reads 0 again after B.
  presentation = emptyPresentation;
  if(table == nullptr) {
    return;
  }
  // Each entry the table leaves null keeps its do-nothing answer.
#define TAKE(entry) if(table->entry != nullptr) presentation.entry = table->entry
  // An entry missing from these lines would stay do-nothing even when the caller supplies it.
  TAKE(itemAnnounced); TAKE(itemStarting); TAKE(itemCalling); TAKE(itemCalled); TAKE(itemFinished);
  TAKE(errorRecorded); TAKE(faultScreen); TAKE(alphaFlagChanged); TAKE(shortIntegerShownInBase); TAKE(itemRouted);
  TAKE(menuShown); TAKE(confirmationAsked); TAKE(pendingBaseDropped); TAKE(statusBarInvalidated); TAKE(nextStepSkipped);
  TAKE(registersCopiedFromSaveFile); TAKE(registerLineDrawn); TAKE(lcdTicked); TAKE(equationEditorLeft);
  TAKE(solverSearchStarting); TAKE(solverBracketShown); TAKE(solverProgramExecuted); TAKE(solverProgramRun);
  TAKE(dynamicMenuLabel); TAKE(variableDeleted); TAKE(factorExportStarted); TAKE(temporaryRegisterExported);
#undef TAKE
}

const corePresentation_t *corePresentation(void) {
  // The address is the same across installs, so a pointer kept by a caller sees the entries of a
  // later table.
  return &presentation;
}
