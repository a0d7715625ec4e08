/*
 * Resets the user's two softkey menus and fills the unshifted row of MyMenu from a table of
 * presets. Each slot is written by placing a source code in the global itemToBeAssigned and then
 * calling the assign routine for that slot, so the global is saved before the loop and restored
 * after it. Both resets end by requesting a redraw of the softmenu.
 */
#include "menus/ribbons.h"

#include "core/entryState.h"
#include "core/flags.h"
#include "core/itemNumbers.h"
#include "core/screenRefreshMarks.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyboardLayouts.h"
#include "menus/softkeyPress.h"
#include "menus/userMenus.h"

#include <cstring>

namespace {

// The ENG ribbon of the main model and of the Fyrel layouts.
#define RIBBON_ENG_MAIN  32000
// Both ENG values are private table keys: fnRESET_MyM swaps ITM_RIBBON_ENG for one of them before
// the search, so neither may equal a ribbon item.
#define RIBBON_ENG_FYREL 32001

const struct {
  int32_t ribbon;
  int16_t slots[6];
} ribbonMappings[] = {
  {RIBBON_ENG_MAIN,    {-MNU_CPX, -MNU_MATX, ITM_CONSTpi, ITM_op_j, ITM_EXP, -MNU_TRG_Pelmo}},
  {RIBBON_ENG_FYREL,   {ITM_op_j, -MNU_CPX, ITM_CONSTpi, -MNU_MATX, -MNU_TRG_Fyrel, ITM_EXP}},
  {ITM_RIBBON_SAV,     {ITM_SYSTEM2, ITM_ACTUSB, ITM_SAVE, ITM_LOAD, ITM_SAVEST, ITM_LOADST}},
  {ITM_RIBBON_SAV2,    {ITM_SYSTEM2, ITM_ACTUSB, ITM_WRITEP, ITM_READP, ITM_SAVEST, ITM_LOADST}},
  {ITM_RIBBON_FIN,     {ITM_PC, ITM_DELTAPC, ITM_YX, ITM_SQUARE, ITM_10x, -MNU_FIN}},
  {ITM_RIBBON_FIN2,    {ITM_PCPMG, ITM_PCT, ITM_PC, ITM_DELTAPC, -MNU_TVM, -MNU_FIN}},
  {ITM_RIBBON_CPX,     {ITM_DRG, ITM_CC, ITM_EE_EXP_TH, ITM_EXP, ITM_op_j_pol, ITM_op_j}},
  {ITM_RIBBON_Pelmo,   {ITM_DRG, ITM_YX, ITM_SQUARE, ITM_10x, ITM_EXP, ITM_op_j_pol}},
  {ITM_RIBBON_PelmoPL, {ITM_DRG, ITM_DSP, ITM_DREAL, ITM_FF, ITM_Rup, ITM_XFACT}},
  {ITM_RIBBON_Fyrel,   {ITM_op_j, ITM_op_j_pol, ITM_XFACT, ITM_XTHROOT, ITM_10x, ITM_EXP}},
  {ITM_RIBBON_FyrelPL, {ITM_TIMER, ITM_DSP, ITM_DREAL, ITM_FF, -MNU_LOOP, -MNU_TEST}},
};

// The source for a slot: HOME and P.FN are the user menus of those names.
int16_t sourceOf(int16_t item) {
  if(item == -MNU_HOME || item == -MNU_PFN) {
    const int16_t menu = findUserMenu(item == -MNU_HOME ? "HOME" : "P.FN");
    // Menu index 2, for instance, becomes ASSIGN_USER_MENU - 2; a name that is not found empties
    // the slot.
    return menu >= 0 ? (int16_t)(ASSIGN_USER_MENU - menu) : (int16_t)ASSIGN_CLEAR;
  }
  // Zero cannot be passed on as it is, because assign mode reads itemToBeAssigned == 0 as nothing
  // chosen yet.
  return item == 0 ? (int16_t)ASSIGN_CLEAR : item;
}

}  // namespace

void fnRESET_MyM(uint16_t ribbon) {
  clearSystemFlag(FLAG_BASE_MYM);
  int32_t key = ribbon;
  if(ribbon == ITM_RIBBON_ENG) {
    key = isFyrelLayout() ? RIBBON_ENG_FYREL : RIBBON_ENG_MAIN;
  }
  const int16_t *preset = nullptr;
  for(const auto &row : ribbonMappings) {
    if(row.ribbon == key) {
      preset = row.slots;
    }
  }
  // A choice pending in assign mode must survive the reset.
  const int16_t kept = itemToBeAssigned;
  for(uint16_t slot = 0; slot < USER_MENU_SLOTS; slot++) {
    if(slot >= 6 && ribbon != 0) {
      break;   // a ribbon leaves the f and g rows as they are
    }
    // The slot test also keeps the index inside the six entries of a preset.
    itemToBeAssigned = slot < 6 && preset != nullptr ? sourceOf(preset[slot]) : (int16_t)ASSIGN_CLEAR;
    assignToMyMenu_(slot);
  }
  itemToBeAssigned = kept;
  setSystemFlag(FLAG_BASE_MYM);
  doRefreshSoftMenu = true;
}

void fnRESET_Mya(void) {
  const int16_t kept = itemToBeAssigned;
  itemToBeAssigned   = (int16_t)ASSIGN_CLEAR;
  for(uint16_t slot = 0; slot < USER_MENU_SLOTS; slot++) {
    assignToMyAlpha_(slot);
  }
  itemToBeAssigned  = kept;
  doRefreshSoftMenu = true;
}
