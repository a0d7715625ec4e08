// The settings that every part of the calculator reads, the confirmation
// mode, and the memory layout and settings that a reset gives.
#include "settings/config.h"

#include "display/fractions.h"
#include "graphs/statisticsPlots.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/memory.h"
#include "core/programState.h"
#include "core/registers.h"
#include "core/decimalLayer.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "core/typeDefinitions.h"
#include "programming/manage.h"
#include "programming/programmableMenu.h"
#include "mathematics/matrix.h"
#include "statistics/stats.h"
#include "display/display.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"
#include "core/fonts.h"
#include "mathematics/dateTime.h"
#include "core/stack.h"
#include "settings/reset.h"
#include "settings/settingsTable.h"
#include "menus/keyAssignments.h"
#include "menus/softmenus.h"
#include "menus/userMenus.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>


void applyResetSettings(void) {
  Sett(_Reset);
  configCommon(0);
}

void resetCalculatorMemoryAndRegisters(void) {
  initDecimalContexts();
  initCalculatorMemory();
  initGlyphNotFound();
  if(globalRegister == nullptr) {
    globalRegister = (registerHeader_t *)calloc(NUMBER_OF_GLOBAL_REGISTERS, sizeof(registerHeader_t));
    if(globalRegister == nullptr) {
      // The calculator cannot run without its registers.
      fprintf(stderr, "Cannot allocate the global registers\n");
      exit(1);
    }
  }


  // The reserved variables: 16 reals zero, GRAMOD a long integer 0.
  for(int i = 0; i < LAST_RESERVED_VARIABLE - FIRST_NAMED_RESERVED_VARIABLE + 1; i++) {
    if(FIRST_NAMED_RESERVED_VARIABLE + i != RESERVED_VARIABLE_GRAMOD) {
      real34Zero((real34_t *)(ram + 4 * i));
    }
  }
  dataBlock_t *gramod = ram + 4 * (RESERVED_VARIABLE_GRAMOD - FIRST_NAMED_RESERVED_VARIABLE);
  gramod->dataMaxLengthInBlocks = 2;

  numberOfNamedVariables = 0;
  allNamedVariables = nullptr;
  // the user menus lived in the memory just emptied
  numberOfUserMenus = 0;
  currentUserMenu = 0;
  userMenus = nullptr;
  memset(userMenuItems, 0, sizeof(userMenuItems));
  memset(userAlphaItems, 0, sizeof(userAlphaItems));
  userKeyLabel = nullptr;   // the argument names of the keys too
  userKeyLabelSize = 0;
  systemFlags0 = 0;
  systemFlags1 = 0;
  memset(globalFlags, 0, sizeof(globalFlags));

  for(calcRegister_t regist = 0; regist < NUMBER_OF_GLOBAL_REGISTERS; regist++) {
    globalRegister[regist].descriptor = 0;
    globalRegister[regist].pointerToRegisterData = PELMO_NULL;
  }
  for(calcRegister_t regist = 0; regist < NUMBER_OF_GLOBAL_REGISTERS; regist++) {
    void *data = allocPelmoBlocks(REAL34_SIZE_IN_BLOCKS);
    globalRegister[regist].pointerToRegisterData = TO_PELMOMEMPTR(data);
    globalRegister[regist].dataType = dtReal34;
    globalRegister[regist].tag = amNone;
    real34Zero((real34_t *)data);
  }

  // Level 0 of the subroutine levels, without local data.
  subroutineLevelHeader_t *level0 = (subroutineLevelHeader_t *)allocPelmoBlocks(3);
  memset(level0, 0, sizeof(*level0));
  level0->ptrToNextLevel = PELMO_NULL;
  level0->ptrToPreviousLevel = PELMO_NULL;
  allSubroutineLevels.ptrToSubroutineLevel0Header = TO_PELMOMEMPTR(level0);
  currentSubroutineLevelData = level0;
  currentLocalFlags = nullptr;
  currentLocalRegisters = nullptr;
  programRunStop = PGM_STOPPED;

  // Program memory: one empty program (END and the end marker) in the last
  // block, and the label and program lists built from it.
  initProgramMemory();
  fnClearMenu(NOPARAM);

  // The settings as a reset gives them: the other settings, then the
  // settings table and the default regional preset.
  statisticalSumsPointer = nullptr;
  resetStatisticalData();
  resetStatisticsPlotState();
  matrixIndex = INVALID_VARIABLE;
  resetDisplaySettings();
  resetOtherConfigurationStuff(false);
  applyResetSettings();

  lastErrorCode = ERROR_NONE;
  thereIsSomethingToUndo = false;
  calcMode = CM_NORMAL;
  temporaryInformation = TI_NO_INFO;
  screenUpdatingMode = SCRUPD_AUTO;
}
