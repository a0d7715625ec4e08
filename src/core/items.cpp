// Running one item: runFunction and reallyRunFunction, and the small item
// functions that belong to the table itself.
//
// Rules of this file:
//  1. Both entry points follow a fixed order of steps; each step below is
//     numbered as it runs.
//  2. An item function reports failure only through lastErrorCode; the
//     dispatcher then restores the undo snapshot and leaves stack lift alone.
#include "core/items.h"
#include "core/presentation.h"
#include "core/entryState.h"
#include "core/operationTimer.h"
#include "core/progress.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"

#include "core/charString.h"
#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/memory.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/matrix.h"
#include "core/printerState.h"
#include "core/programState.h"
#include "solver/solver.h"
#include "solver/tvm.h"
#include "statistics/stats.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int16_t  lastFunc             = ITM_NULL;
int16_t  lastParam            = 0;
bool     funcOK               = true;
char     lastTemp[16];
uint16_t lastI                = 0xFFFF;
uint16_t lastJ                = 0xFFFF;
bool     reDraw               = false;
bool     hourGlassIconEnabled = false;
uint8_t  DRG_Cycling          = 0;
int16_t  cachedDynamicMenu    = 0;
bool     solverEstimatesUsed  = false;
char     tmpStringLabelOrVariableName[32];

void itemToBeCoded(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  funcOK = false;
}

void fnNop(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
}

void doNothing(void) {
}

void fnOldItemError(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  displayCalcErrorMessage(ERROR_OLD_ITEM_TO_REPLACE, REGISTER_Z, REGISTER_X);
}

bool isFunctionOldParam16(uint16_t item) {
  return item == ITM_BESTF_OLD || item == ITM_RNG_OLD || item == ITM_DENMAX2_OLD || item == ITM_YY_DFLT_OLD;
}

uint8_t itemERRTIVal(int16_t item) {
  if(item < 0) {
    item = (int16_t)-item;
  }
  switch(item) {
    case ITM_BATT: case ITM_DISK: case ITM_VOL: case ITM_VOLQ: case ITM_VOLPLUS: case ITM_VOLMINUS: case ITM_BUZZ: case ITM_PLAY:
      return 2;
    case ITM_SETDAT: case ITM_SETTIM: case ITM_SYSTEM2: case ITM_ACTUSB: case ITM_SAVEAUT:
      return 1;
    default:
      return 0;
  }
}

bool itemFunctionIs(int16_t item, void (*func)(uint16_t)) {
  return item > 0 && item < NUMBER_OF_ITEMS && indexOfItems[item].func == func;
}

// The function items that behave as menus.
static const int16_t functionItemsThatAreMenus[] = {
  ITM_DELITM, ITM_EQ_NEW, ITM_M_EDI, ITM_M_EDIN, ITM_PLOT_SCATR, ITM_SIM_EQ, ITM_PLOT_ASSESS, ITM_HPLOT, ITM_CFG,
  ITM_PLOT_STAT, ITM_GAP_L, ITM_GAP_RX, ITM_GAP_R, ITM_DRAW, ITM_DRAW_LU, ITM_CLKp2, ITM_BITSp2,
};

bool isFunctionItemAMenu(int16_t item) {
  if(item < 0) {
    item = (int16_t)-item;
  }
  if(item > LAST_ITEM) {
    return false;
  }
  for(int16_t menuLike : functionItemsThatAreMenus) {
    if(item == menuLike) {
      return true;
    }
  }
  const uint16_t category = indexOfItems[item].status & CAT_STATUS;
  return category == CAT_MENU || category == CAT_MNUH;
}

// The printer LCD exists only with its printer model; the table cannot say
// so.
static inline bool printerLcdUnavailable(int16_t item) {
  return (item == ITM_PRINTERLCD || item == -ITM_PRINTERLCD) && printerState.printer_model != PRINTER_MARTEL;
}

bool itemNotAvail(int16_t item) {
  return itemERRTIVal(item) != 0 || printerLcdUnavailable(item);
}

// The unavailability rule shared by the dispatcher and the routing of keyed
// items.
void applyUnavailability(int16_t item) {
  if(itemERRTIVal(item) == 2) {
    temporaryInformation = TI_NOT_AVAILABLE;
  }
  else {
    displayCalcErrorMessage(ERROR_NOT_AVAILABLE_ON_SIMULATOR, REGISTER_Z, REGISTER_X);
    moreInfoOnError("Not Available", nullptr, nullptr, nullptr);
  }
  screenUpdatingMode = SCRUPD_AUTO;
}

uint8_t indirectionType(int16_t item) {
  if(item < 0 || item > LAST_ITEM) {
    return INDPM_PARAM;
  }
  switch(indexOfItems[item].param) {
    case TM_REGISTER: case TM_STORCL: case TM_M_DIM: case TM_CMP:
      return INDPM_REGISTER;
    case TM_FLAGR: case TM_FLAGW:
      return INDPM_FLAG;
    case TM_LABEL: case TM_LBLONLY:
      return INDPM_LABEL;
    case TM_MENU:
      return INDPM_MENU;
    case TM_SOLVE:
      if(item == ITM_SOLVE) {
        return programRunStop == PGM_RUNNING ? INDPM_REGISTER : INDPM_LABEL;
      }
      return item == ITM_PGMSLV ? INDPM_LABEL : INDPM_PARAM;
    default:
      return INDPM_PARAM;
  }
}

// Name of the item lastFunc, or of the constant ITM_CNST chose.
static const char *lastFuncName(bool catalogName) {
  int16_t item = lastFunc;
  lastTemp[0] = 0;
  if(lastFunc == ITM_VERS || lastFunc == (int16_t)NOPARAM || lastFunc < 0 || lastFunc > LAST_ITEM) {
    return lastTemp;
  }
  if(lastFunc == ITM_CNST) {
    if(lastParam >= 0 && lastParam <= 78) {
      item = (int16_t)(128 + lastParam);
    }
    else if(lastParam >= 79 && lastParam <= 83) {
      item = (int16_t)(129 + lastParam);
    }
    else {
      return lastTemp;
    }
  }
  snprintf(lastTemp, sizeof(lastTemp), "%s", catalogName ? indexOfItems[item].itemCatalogName : indexOfItems[item].itemSoftmenuName);
  return lastTemp;
}

const char *lastFuncCatalogName(void) {
  return lastFuncName(true);
}

const char *lastFuncSoftmenuName(void) {
  return lastFuncName(false);
}

int16_t lastSTORCL(void) {
  return lastParam;
}

int16_t lastFuncNo(void) {
  return lastFunc;
}

const char *getItemCatalogName(int16_t itemNr) {
  const int32_t magnitude = itemNr < 0 ? -(int32_t)itemNr : itemNr;
  tmpStringLabelOrVariableName[0] = 0;
  if(magnitude <= LAST_ITEM) {
    return indexOfItems[magnitude].itemCatalogName;
  }
  if(itemNr >= FIRST_RESERVED_VARIABLE_ITEM && itemNr < FIRST_LABEL_ITEM) {
    const int32_t index = itemNr - FIRST_RESERVED_VARIABLE_ITEM;
    if(index < NUMBER_OF_RESERVED_VARIABLES) {
      const char *name = allReservedVariables[index].reservedVariableName;
      snprintf(tmpStringLabelOrVariableName, sizeof(tmpStringLabelOrVariableName), "%.*s", (int)(uint8_t)name[0], name + 1);
    }
    return tmpStringLabelOrVariableName;
  }
  if(itemNr >= FIRST_NAMED_VARIABLE_ITEM && itemNr < FIRST_RESERVED_VARIABLE_ITEM) {
    const int32_t index = itemNr - FIRST_NAMED_VARIABLE_ITEM;
    if(index < numberOfNamedVariables) {
      const char *name = allNamedVariables[index].variableName;
      snprintf(tmpStringLabelOrVariableName, sizeof(tmpStringLabelOrVariableName), "%.*s", (int)(uint8_t)name[0], name + 1);
    }
    return tmpStringLabelOrVariableName;
  }
  // Labels (12000 and above) and user menus (-10000 and below) are named by
  // their own lists; without them the name is empty.
  return tmpStringLabelOrVariableName;
}

itemFunction_t getItemFunc(int16_t itemNr) {
  const int32_t magnitude = itemNr < 0 ? -(int32_t)itemNr : itemNr;
  if(magnitude <= LAST_ITEM) {
    return indexOfItems[magnitude].func;
  }
  return itemToBeCoded;
}

static bool isReturnItem(int16_t func) {
  return func == ITM_RTN || func == ITM_STOP || func == ITM_END || func == ITM_RTNP1;
}

static bool xOrYHoldsAMatrix(void) {
  for(calcRegister_t regist = REGISTER_X; regist <= REGISTER_Y; regist++) {
    const uint32_t dataType = getRegisterDataType(regist);
    if(dataType == dtReal34Matrix || dataType == dtComplex34Matrix) {
      return true;
    }
  }
  return false;
}

// Whether a register of the X line reads as a real, for I and J.
static bool registerReadsAsReal(calcRegister_t regist, uint16_t *value) {
  if(getRegisterDataType(regist) != dtReal34) {
    return false;
  }
  real_t r;
  real34ToReal(REGISTER_REAL34_DATA(regist), &r);
  *value = (uint16_t)realToUint32Pelmo(&r, nullptr);
  return true;
}

static bool isGraphItem(int16_t func) {
  switch(func) {
    case ITM_NULL: case ITM_SNAP: case ITM_PLOT_SCATR: case ITM_PLOT_CENTRL: case ITM_SMI: case ITM_PLOT_ASSESS:
    case ITM_PLOT_NXT: case ITM_PLOT_REV: case ITM_PLOTZOOM: case ITM_HPLOT: case ITM_HNORM: case ITM_LISTXY: case ITM_PCURVE:
    case ITM_SCALE: case ITM_PLINE: case ITM_PCROS: case ITM_PBOX: case ITM_VECT: case ITM_NVECT: case ITM_SHOWX: case ITM_SHOWY:
    case ITM_INTG: case ITM_DIFF: case ITM_RMS: case ITM_SHADE: case ITM_MZOOMY: case ITM_PZOOMY: case ITM_PLOT_STAT:
    case ITM_PLOTRST: case ITM_PPLUS: case ITM_DRAW: case ITM_DRAW_LU:
      return true;
    default:
      return func == 1205 || func == 1206;  // the stores into the graph's x range
  }
}

static bool isConversionMenu(int16_t menu) {
  static const int16_t menus[] = {
    MNU_CONVA, MNU_CONVE, MNU_CONVFP, MNU_CONVM, MNU_CONVP, MNU_CONVHUM, MNU_CONVV, MNU_CONVX, MNU_CONVS,
    MNU_CONVANG, MNU_CONVTEMP, MNU_CONVCHEF, MNU_CONVYMMV, MNU_MyMenu, MNU_DYNAMIC, MNU_MISC,
  };
  for(int16_t m : menus) {
    if(menu == -m || menu == m) {
      return true;
    }
  }
  return false;
}

// What the dispatcher asks of an item's row at every run, worked out from
// the table at the item's first run: whether it acts as a menu, returns,
// is a graph item or is not available on the simulator, and where the
// part of its catalog name after a conversion arrow starts (0 for a name
// without one).
struct ItemFacts {
  bool    known;
  bool    menuLike;
  bool    returnItem;
  bool    graphItem;
  bool    notAvailable;   // by the item alone; the printer's LCD item depends on the printer too
  uint8_t conversionTarget;
};

static ItemFacts itemFactsTable[NUMBER_OF_ITEMS];

// Worked out on the first run of an item only: kept out of line so that the
// look-up on every later run stays a load and a test.
[[gnu::noinline]] static void learnItemFacts(int16_t func, ItemFacts &facts) {
  facts.menuLike     = isFunctionItemAMenu(func);
  facts.returnItem   = isReturnItem(func);
  facts.graphItem    = isGraphItem(func);
  facts.notAvailable = itemERRTIVal(func) != 0;
  const char *name = indexOfItems[func].itemCatalogName;
  for(const char *p = name; *p != 0; p += glyphLength(p)) {
    if((uint8_t)p[0] == 0xA1 && ((uint8_t)p[1] == 0x92 || (uint8_t)p[1] == 0xC0)) {
      facts.conversionTarget = (uint8_t)(p + 2 - name);
      break;
    }
  }
  facts.known = true;
}

static inline const ItemFacts &itemFacts(int16_t func) {
  ItemFacts &facts = itemFactsTable[func];
  if(!facts.known) [[unlikely]] {
    learnItemFacts(func, facts);
  }
  return facts;
}

// The temporary information an item leaves for the next refresh.
static void setTemporaryInformationAfter(int16_t func, uint16_t param) {
  if(temporaryInformation == TI_LAST_CONST_CATNAME && (currentSolverStatus & 0x000F) != 0) {
    temporaryInformation = TI_NO_INFO;
    return;
  }
  if(func >= 128 && func <= 212 && calcMode == CM_NORMAL) {
    temporaryInformation = TI_LAST_CONST_CATNAME;
    return;
  }
  if(calcMode != CM_NORMAL || getSystemFlag(FLAG_INTING) || getSystemFlag(FLAG_SOLVING)) {
    return;
  }
  if(func == ITM_STO || func == ITM_RCL) {
    const calcRegister_t regist = (calcRegister_t)param;
    uint16_t rows;
    if(regist == REGISTER_I && isMatrixIndexed()) {
      temporaryInformation = TI_I;
    }
    else if(regist == REGISTER_J && isMatrixIndexed()) {
      temporaryInformation = TI_J;
    }
    else if(regist >= FIRST_NAMED_VARIABLE && regist <= LAST_NAMED_VARIABLE) {
      temporaryInformation = isStatsMatrixN(&rows, regist) ? TI_STATISTIC_SUMS : TI_STORCL;
    }
    else if((regist >= 0 && regist <= REGISTER_W) || (regist >= FIRST_NAMED_RESERVED_VARIABLE && regist <= LAST_RESERVED_VARIABLE)
            || (regist >= FIRST_LOCAL_REGISTER && currentLocalRegisters != nullptr && regist - FIRST_LOCAL_REGISTER < currentNumberOfLocalRegisters)) {
      temporaryInformation = TI_STORCL;
    }
    else {
      temporaryInformation = TI_NO_INFO;
    }
  }
  if(isMatrixIndexed()) {
    switch(func) {
      case ITM_INDEX: case ITM_IPLUS: case ITM_IMINUS: case ITM_JPLUS: case ITM_JMINUS:
        temporaryInformation = TI_MIJ;
        break;
      case ITM_RCLEL: case ITM_STOEL: case ITM_RCLELPLUS: case ITM_STOELPLUS:
        temporaryInformation = TI_MIJEQ;
        break;
      case ITM_RCLIJ: case ITM_STOIJ:
        temporaryInformation = TI_IJ;
        break;
      default:
        break;
    }
  }
  // A conversion's name shows what it converts into: the part after its arrow.
  const uint8_t target = itemFacts(func).conversionTarget;
  if(target != 0 && lastErrorCode == ERROR_NONE && temporaryInformation == TI_NO_INFO && isConversionMenu(corePresentation()->menuShown())) {
    temporaryInformation = TI_CONV_MENU_STR;
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "%s", indexOfItems[func].itemCatalogName + target);
  }
}

static void reportGmpLeak(int16_t func) {
  if(gmpMemInBytes != 0 && !getSystemFlag(FLAG_SOLVING)) {
    char name[64];
    stringToUtf8(indexOfItems[func].itemSoftmenuName, name, sizeof(name));
    fprintf(stderr, "%serror:%s gmpMemInBytes should be 0 but it is not! gmpMemInBytes = %zu. Check to ensure allocated long integers have been freed. %s(%s %s:%d)%s\n",
            "\033[1;33m", "\033[0m", gmpMemInBytes, "\033[1;36m", "reallyRunFunction", __FILE__, __LINE__, "\033[0m");
    fprintf(stderr, "This happened after %s\n", name);
  }
}

// While a yes/no question waits for its answer only the answers, the keys
// that leave or repeat the question (EXIT, BACKSPACE, ENTER), the shifts,
// SNAP and OFF run: any other item, keyed, picked or run by a script, is
// refused with a short message and the question stays open.
static bool refusedWhileAsking(int16_t func) {
  if(calcMode != CM_CONFIRMATION) {
    return false;
  }
  switch(func) {
    case ITM_YES: case ITM_NO: case ITM_EXIT1: case ITM_BACKSPACE: case ITM_ENTER: case ITM_SHIFTf: case ITM_SHIFTg: case KEY_fg:
    case ITM_SNAP: case ITM_OFF: case ITM_NOP:
      return false;
    default:
      displayCalcErrorMessage(ERROR_OPERATION_UNDEFINED, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function reallyRunFunction:", "a question waits for its answer: answer it or leave it with EXIT", nullptr, nullptr);
      return true;
  }
}

void reallyRunFunction(int16_t func, uint16_t param) {
  if(func < 0 || func > LAST_ITEM) {
    moreInfoOnError("In function reallyRunFunction:", "the item number is out of range", nullptr, nullptr);
    return;
  }
  if(refusedWhileAsking(func)) {
    return;
  }
  const item_t    &item  = indexOfItems[func];
  const ItemFacts &facts = itemFacts(func);
  const bool programRunning = (programRunStop == PGM_RUNNING);

  const corePresentation_t &present = *corePresentation();

  // 1. Trace record, and the key timers stop (step 4)
  bool traced = false;
  if(!programRunning && programRunStop != PGM_SINGLE_STEP && !facts.menuLike) {
    const bool editorArrow = calcMode == CM_MIM && ((func >= ITM_LEFT_ARROW && func <= ITM_DOWN_ARROW) || func == ITM_op_j || func == ITM_op_j_pol);
    const bool toRealAfterDotD = func == ITM_toREAL && lastFunc == ITM_dotD;
    traced = !editorArrow && !toRealAfterDotD;
  }
  present.itemAnnounced(func, param, traced);

  // 2. What ran last
  if(!facts.returnItem) {
    lastFunc = func;
    lastParam = (int16_t)param;
  }

  // 3. Solver menu states
  const bool solverMenuState = currentSolverStatus == 0x0102 || currentSolverStatus == 0x0103 || (currentSolverStatus & 0x1000);
  if(solverMenuState && (calcMode == CM_NORMAL || calcMode == CM_NIM)) {
    const int16_t topMenu = corePresentation()->menuShown();
    if(func != ITM_SOLVE_VAR && topMenu == -MNU_MVAR && (currentSolverStatus == 0x0102 || currentSolverStatus == 0x0103)) {
      currentSolverStatus &= ~0x0001;
    }
    if(topMenu == -MNU_TVM && (currentSolverStatus & 0x1000) && item.func != fnTvmVar) {
      currentSolverStatus &= ~0x0001;
    }
  }

  // 4. DRG cycling (the key timers stopped with step 1)
  if(func != ITM_DRG) {
    DRG_Cycling = 0;
  }

  // 5. Undo snapshot
  switch(item.status & US_STATUS) {
    case US_ENABLED:
    case US_ENABL_XEQ:
      if((!programRunning || getSystemFlag(FLAG_IGN1ER)) && calcMode != CM_GRAPH && calcMode != CM_NO_UNDO
         && !getSystemFlag(FLAG_SOLVING) && !getSystemFlag(FLAG_INTING)) {
        saveForUndo();
        if(lastErrorCode == ERROR_RAM_FULL) {
          if((item.status & US_STATUS) == US_ENABLED || calcMode == CM_CONFIRMATION) {
            displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
            moreInfoOnError("In function reallyRunFunction:", "there is not enough memory to save for undo!", nullptr, nullptr);
            return;
          }
          lastErrorCode = ERROR_NONE;
          temporaryInformation = TI_UNDO_DISABLED;
          moreInfoOnError("In function reallyRunFunction:", "there is not enough memory to save for undo!", nullptr, nullptr);
        }
      }
      break;
    case US_CANCEL:
      if(calcMode != CM_NO_UNDO) {
        thereIsSomethingToUndo = false;
      }
      break;
    default:
      break;
  }

  // 6. Screen-update preparation: the hourglass or run mark, and the
  // subroutines that a keyed GTO or XEQ leaves
  const bool leavesSubroutines = (func == ITM_GTO || func == ITM_XEQ || func == ITM_GTOP);
  bool hourglass = false;
  if(programRunning) {
    if(leavesSubroutines) {
      screenUpdatingMode &= ~SCRUPD_MANUAL_STATUSBAR;
    }
  }
  else {
    const uint16_t hourglassStatus = item.status & HG_STATUS;
    if(hourglassStatus == HG_ENABLED || (hourglassStatus == HG_ENABLED_MX_ONLY && xOrYHoldsAMatrix())) {
      hourGlassIconEnabled = true;
      hourglass = true;
      screenUpdatingMode &= ~SCRUPD_MANUAL_STATUSBAR;
    }
  }
  present.itemStarting(func, programRunning, leavesSubroutines, hourglass);
  if(!programRunning) {
    screenUpdatingMode = SCRUPD_AUTO;
  }

  // 7. Operation timer
  if((!programRunning && func != ITM_LASTT) || func == ITM_XEQ || timeLastOp0 == 0) {
    LastOpTimerReStart(func);
  }
  else if(programRunning && func == ITM_LASTT) {
    LastOpTimerLap(func);
  }

  // 8. The element indices of RCLEL+ and STOEL+
  if(func == ITM_RCLELPLUS || func == ITM_STOELPLUS) {
    if(!(isMatrixIndexed() && registerReadsAsReal(REGISTER_I, &lastI) && registerReadsAsReal(REGISTER_J, &lastJ))) {
      lastI = 0xFFFF;
      lastJ = 0xFFFF;
    }
  }
  else {
    lastI = 0xFFFF;
    lastJ = 0xFFFF;
  }

  // 9. Status bar
  present.itemCalling(func);

  // 10. The call
  const bool notAvailable = facts.notAvailable || printerLcdUnavailable(func);   // itemNotAvail
  if(!notAvailable) {
    item.func(param);
    present.itemCalled(func, (item.status & RESULT_IN_X) != 0);
  }
  else {
    applyUnavailability(func);
  }

  // 11. The error right after the call
  previousErrorCode = lastErrorCode;
  if(!programRunning) {
    LastOpTimerLap(func);
  }

  // 12. Back at the top after a return (the status bar is drawn anew with
  // step 16)
  bool returnedToTop = false;
  if(facts.returnItem) {
    screenUpdatingMode &= ~SCRUPD_MANUAL_STATUSBAR;
    if(currentSubroutineLevelData == nullptr || currentSubroutineLevelData->subroutineLevel == 0) {
      returnedToTop = true;
      screenUpdatingMode = SCRUPD_AUTO;
    }
  }

  // 13. The graph must be drawn again after graph and plot items
  if(facts.graphItem) {
    reDraw = true;
  }

  // 14. Temporary information
  setTemporaryInformationAfter(func, param);

  // 15. Outcome: undo on error, else stack lift as the item says
  if(lastErrorCode != ERROR_NONE) {
    // An item run by the solver or the integrator for one evaluation took no
    // snapshot (step 5): the one there is belongs to the tool, which restores
    // it itself when it ends.
    const bool insideTool = getSystemFlag(FLAG_SOLVING) || getSystemFlag(FLAG_INTING);
    const bool undoable = thereIsSomethingToUndo && (item.status & US_STATUS) != US_UNCHANGED && !insideTool;
    if(getSystemFlag(FLAG_IGN1ER)) {
      if(undoable) {
        undo();
      }
      lastErrorCode = ERROR_NONE;
    }
    else {
      const bool keepsPartialResults = ((func == ITM_EIGVAL || func == ITM_EIGVEC) && lastErrorCode == ERROR_SOLVER_ABORT)
                                       || ((func == ITM_SOLVE || func == ITM_SOLVE_VAR || func == ITM_INTEGRAL || func == ITM_INTEGRAL_YX || func == ITM_CPXSLV
                                                || func == ITM_CPXSLV_LU || func == ITM_REALSLV || func == ITM_REALSLV_LU)
                                           && solverKeepsResults);
      if(undoable && !keepsPartialResults) {
        undo();
      }
    }
    clearSystemFlag(FLAG_IGN1ER);
  }
  else {
    // Stack lift has no flag action (no redraw of menus or bar, no other
    // flag follows it), so the flag bit is set directly.
    switch(item.status & SLS_STATUS) {
      case SLS_ENABLED:
        _setSystemFlag(FLAG_ASLIFT);
        break;
      case SLS_DISABLED:
        // Under eRPN, ENTER leaves stack lift enabled: its function has
        // already set the flag, and clearing it would make the next number
        // overwrite the one just entered.
        if(!(func == ITM_ENTER && getSystemFlag(FLAG_ERPN))) {
          _clearSystemFlag(FLAG_ASLIFT);
        }
        break;
      default:
        break;
    }
  }

  // 16. The screen follows (the flush waits for the end of the key)
  if(!programRunning) {
    cachedDynamicMenu = 0;
  }
  present.itemFinished(func, programRunning, returnedToTop);

  // 17. Leak check of long integers
  reportGmpLeak(func);
}

void runFunction(int16_t item) {
  // 1. Valid item numbers only: menus are negative and not run here.
  funcOK = true;
  if(item < 0 || item >= LAST_ITEM) {
    char number[40];
    snprintf(number, sizeof(number), "item (%d) must be below LAST_ITEM", item);
    moreInfoOnError("In function runFunction:", number, nullptr, nullptr);
    if(item < 0 || item > LAST_ITEM) {
      return;
    }
  }

  if(refusedWhileAsking(item)) {
    return;
  }

  // 2. Dynamic menus, argument entry and program entry: a keyed item may
  // be routed there instead of running
  if(programRunStop != PGM_RUNNING) {
    if(corePresentation()->itemRouted(item)) {
      return;
    }
  }

  // 3. The call
  reallyRunFunction(item, indexOfItems[item].param);

  // 4. An item without implementation
  if(!funcOK) {
    // The name stays in the calculator's character set: the detail lines
    // are converted to UTF-8 when they are printed.
    char number[100];
    displayCalcErrorMessage(ERROR_ITEM_TO_BE_CODED, REGISTER_Z, REGISTER_X);
    snprintf(number, sizeof(number), "%d = %s", item, indexOfItems[item].itemCatalogName);
    moreInfoOnError("In function runFunction:", "Item not implemented", number, "to be coded");
  }
}
