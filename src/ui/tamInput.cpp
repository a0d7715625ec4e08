// Argument entry: the rules for each input, in the order they are checked,
// and the completion of the argument (running the item, or inserting its step
// in program entry).
#include "ui/tamInput.h"

#include "printing/printer.h"

#include "ui/tam.h"

#include "ui/tamInternal.h"

#include "core/charString.h"
#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/indirectAddressing.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/sort.h"
#include "core/stack.h"
#include "core/typeDefinitions.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboardLayouts.h"
#include "mathematics/partsOfNumbers.h"
#include "mathematics/timeConversions.h"
#include "keyboard/numberEntry.h"
#include "programming/flowControl.h"
#include "programming/insertion.h"
#include "programming/manage.h"
#include "programming/runProgram.h"
#include "screen/screen.h"
#include "menus/softmenus.h"

#include <cstdio>
#include <cstring>

// completeName compares the result of findMenu with this value to recognise a name that is no
// menu.
#define MENU_NOT_FOUND 2800

static bool inPem(void) {
  return calcMode == CM_PEM;
}

// Ends argument entry; after ITM_M_GOTO_ROW it starts again at once for ITM_M_GOTO_COLUMN, so row
// and column are asked for one after the other. The function is a parameter because callers read
// tam.function before the item runs.
static void leaveChaining(int16_t function) {
  leaveTamModeIfEnabled();
  if(function == ITM_M_GOTO_ROW) {
    tamEnterMode(ITM_M_GOTO_COLUMN);
  }
}

// ---------------------------------------------------------------------------
// Errors of names
// ---------------------------------------------------------------------------

static void raiseNameError(uint8_t errorCode, const char *format, const char *name, const char *ignoredText) {
  printf("'%s'\n", name);
  char detail[ERROR_MESSAGE_LENGTH];
  snprintf(detail, sizeof(detail), format, name);
  // An error with an ignoredText is swallowed once when FLAG_IGN1ER is set: the flag is cleared,
  // so the next bad name is reported again. Callers still mark the name as failed, so the item
  // does not run with it. A null ignoredText marks errors that the flag does not cover.
  if(ignoredText != nullptr && getSystemFlag(FLAG_IGN1ER)) {
    clearSystemFlag(FLAG_IGN1ER);
    moreInfoOnError("In function tamProcessInput:", detail, ignoredText, nullptr);
    return;
  }
  // The printer's trace shows the item with the name typed, in quotes,
  // before the error; argument entry ends there.
  char quoted[ERROR_MESSAGE_LENGTH];
  snprintf(quoted, sizeof(quoted), "\xa0\x18%s\xa0\x19", name);
  printTraceErrorFunction(tam.function, quoted);
  displayCalcErrorMessage(errorCode, REGISTER_Z, REGISTER_X);
  // Written after displayCalcErrorMessage, so that nothing that call puts into errorMessage can
  // replace the detail.
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "%s", detail);
  moreInfoOnError("In function tamProcessInput:", detail, nullptr, nullptr);
}

// ---------------------------------------------------------------------------
// KEY items: the key part
// ---------------------------------------------------------------------------

static void finishKeyPart(void) {
  // The key part is parked in the key fields before the live fields are cleared, because the label
  // that follows is typed into the same fields. reopenKeyPart is the way back.
  tam.key              = tam.value;
  tam.keyAlpha         = tam.alpha;
  tam.keyDot           = tam.dot;
  tam.keyIndirect      = tam.indirect;
  tam.keyInputFinished = true;
  // The name of the key part is kept at offset 512 of aimBuffer while its start is reused for the
  // label. Sixteen bytes are zeroed and at most 15 copied, so the copy is always terminated. The
  // copy has to precede the clearing of aimBuffer[0].
  memset(aimBuffer + 512, 0, 16);
  strncpy(aimBuffer + 512, aimBuffer, 15);
  aimBuffer[0]    = 0;
  tam.value       = 0;
  tam.alpha       = false;
  tam.dot         = false;
  tam.indirect    = false;
  tam.digitsSoFar = 0;
  // From here the range is that of the label, 0 to 99, no longer that of the key number;
  // reopenKeyPart must therefore set 1 to 21 again.
  tam.min         = 0;
  tam.max         = 99;
  tamReplaceTopMenu(-MNU_TAMLABEL);
  clearSystemFlag(FLAG_ALPHA);
  tamCaptionsArgument();
}

// Reverses finishKeyPart when BACKSPACE is pressed with nothing left of the label part.
static void reopenKeyPart(void) {
  // The BACKSPACE that reopens the key part also takes off its last digit: key 12 comes back as
  // value 1 with one digit typed.
  tam.value            = (int16_t)(tam.key / 10);
  tam.digitsSoFar      = 1;
  tam.min              = 1;
  tam.max              = 21;
  tam.alpha            = tam.keyAlpha;
  tam.dot              = tam.keyDot;
  tam.indirect         = tam.keyIndirect;
  // Brings back all 16 saved bytes; the zero written after them terminates the name whatever its
  // length.
  memcpy(aimBuffer, aimBuffer + 512, 16);
  aimBuffer[16]        = 0;
  tam.key              = 0;
  tam.keyAlpha         = false;
  tam.keyDot           = false;
  tam.keyIndirect      = false;
  tam.keyInputFinished = false;
  // The cursor is not saved by finishKeyPart, so a reopened name gets it at its end.
  if(tam.alpha) {
    alphaCursor = (uint16_t)stringGlyphLength(aimBuffer);
  }
  tamReplaceTopMenu(-MNU_TAM);
  if(tam.alpha) {
    tamKeysToAlpha();
  }
}

// ---------------------------------------------------------------------------
// Completion with a number
// ---------------------------------------------------------------------------

// Runs the item with the number v (the range is not checked here).
static void runWithValue(int16_t v) {
  // Read before anything runs, as leaveChaining needs the item that was asked for, even after that
  // item has run.
  const int16_t function = tam.function;
  // The key number of a KEY item runs nothing yet. finishKeyPart reads it from tam.value, so it is
  // stored there first, and entry goes on with the label.
  if(tam.mode == TM_KEY && !tam.keyInputFinished) {
    tam.value = v;
    finishKeyPart();
    return;
  }
  // The number typed after "." is an offset: 5 becomes FIRST_LOCAL_REGISTER + 5, or
  // FIRST_LOCAL_FLAG + 5 for a flag. With indirection even a flag item counts from the registers,
  // since the number then names the holder and not the flag.
  if(tam.dot) {
    // a local flag, or the local register that holds the argument
    v = (int16_t)(v + (tamIsFlagKind() && !tam.indirect ? FIRST_LOCAL_FLAG : FIRST_LOCAL_REGISTER));
  }
  // Outside program entry the holder is resolved now: its number stays in tam.value0 and v becomes
  // the argument found through it. In program entry v remains the holder, as the step must look it
  // up each time it runs. A failed lookup ends argument entry without running the item.
  if(tam.indirect && !inPem()) {
    tam.value0 = v;
    v = indirectAddressing((calcRegister_t)v, indirectionType(function), tam.min, tam.max, isFunctionAllowingNewVariable((uint16_t)function));
    if(v == INDIRECT_ADDRESSING_ERROR) {
      leaveTamModeIfEnabled();
      return;
    }
  }
  tam.value = v;

  // The count of digits decides the meaning, not the value: 12 is passed to fnGoto as a label,
  // while 012 goes to step 12 of the current program. Step 0 is shown as step 1 with the cursor
  // before it, and that mark is set after goToPgmStep.
  if(function == ITM_GTOP) {
    if(tam.digitsSoFar < 3) {
      fnGoto((uint16_t)v);
    }
    else {
      goToPgmStep(currentProgramNumber, (uint16_t)(v == 0 ? 1 : v));
      pemCursorIsZerothStep = v == 0;
    }
  }
  else if(inPem()) {
    addStepInProgram(tamOperation());
  }
  else if(tam.mode == TM_MENU) {
    // For menu items argument entry ends before the item runs, unlike the other kinds: a menu
    // opened while tam.mode is set counts as one of its own and would be popped with it.
    // tamOperation reads tam, so it is asked first.
    const int16_t op = tamOperation();
    leaveTamModeIfEnabled();
    reallyRunFunction(op, (uint16_t)v);
    return;
  }
  else {
    reallyRunFunction(tamOperation(), (uint16_t)v);
  }
  leaveChaining(function);
}

// The number typed is complete when it lies in the range in force and no
// further digit is wanted or possible.
static void completeNumberIfDone(bool finished) {
  int16_t minimum, maximum;
  tamRangeInForce(&minimum, &maximum);
  // A number outside the range stays open, so that more digits or BACKSPACE can still change it.
  if(tam.value < minimum || tam.value > maximum) {
    return;
  }
  // Waits while another digit could still fit. With a maximum of 99, 9 waits because 90 fits; with
  // a maximum of 21, 2 waits for 20 or 21, but 3 completes at once because 30 is too large. A
  // finished number, by ENTER or by filling all positions, skips this test.
  if(!finished && maximum >= tam.value * 10) {
    return;
  }
  // A menu has no number to type; digits count only for the register that holds the menu.
  if(tam.mode == TM_MENU && !tam.indirect) {
    return;
  }
  runWithValue(tam.value);
}

// ---------------------------------------------------------------------------
// Completion with a name
// ---------------------------------------------------------------------------

// XEQ of a name that is no label: the function of that catalog name, if any.
static int16_t functionNamed(const char *name) {
  // Searches the items in order and takes the first whose catalog class is CAT_FNCT and whose
  // catalog name compares equal; -1 means there is none.
  for(int16_t i = 0; i < LAST_ITEM; i++) {
    if((indexOfItems[i].status & CAT_STATUS) == CAT_FNCT && compareString(indexOfItems[i].itemCatalogName, name, CMP_NAME) == 0) {
      return i;
    }
  }
  return -1;
}

// Completes the argument with a name that was typed, picked from a dynamic menu or derived from a
// register key. It works on a copy because typed may point into aimBuffer, which is cleared on the
// way. The order is: look the name up, insert the step in program entry, resolve an indirect
// holder, run the item.
static void completeName(const char *typed) {
  char name[AIM_BUFFER_LENGTH < 64 ? AIM_BUFFER_LENGTH : 64];
  snprintf(name, sizeof(name), "%s", typed);
  const int16_t function = tam.function;

  // In program entry an empty name is no argument: a step holding it could
  // never run (and a program memory holding it is refused when it is read
  // back). ENTER then does nothing; the name stays open for its first glyph.
  // The alpha texts of REM and 42-alpha may be empty.
  if(inPem() && name[0] == 0 && tam.mode != TM_STRING && tam.mode != TM_NEWMENU) {
    return;
  }

  if(tam.mode == TM_KEY && !tam.keyInputFinished) {
    // finishKeyPart saves the name from aimBuffer, so a name that came from elsewhere is first
    // copied there. Seventeen bytes are zeroed and at most 16 filled, which keeps the terminator.
    if(typed != aimBuffer) {
      memset(aimBuffer, 0, 17);
      strncpy(aimBuffer, name, 16);
    }
    tam.alpha = true;
    finishKeyPart();
    return;
  }

  const bool allowNew = isFunctionAllowingNewVariable((uint16_t)function);
  // found means that v is usable, failed that an error was raised, and resolved that v is already
  // the final argument. All three may stay false in program entry, where a name not known yet can
  // still be written into a step.
  bool found = false, failed = false, resolved = false;
  int16_t v = INVALID_VARIABLE;

  // The text itself is the argument, so there is nothing to look up; v only has to be a value that
  // counts as found.
  if(tam.mode == TM_NEWMENU || tam.mode == TM_STRING) {
    v = 1;
    found = true;
  }
  else if(tamIsLabelKind() || (tam.mode == TM_DELITM && currentMenu() == -MNU_PROGS)) {
    // For an indirect label the name is that of a variable holding the label, and that variable
    // must exist already. It is resolved here, and resolved keeps the common indirection step
    // further down from resolving the result a second time.
    if(tam.indirect) {
      const calcRegister_t holder = findNamedVariable(name);
      if(holder == INVALID_VARIABLE) {
        if(!inPem()) {
          raiseNameError(ERROR_UNDEF_SOURCE_VAR, "string '%s' is not a named variable", name, nullptr);
          failed = true;
        }
      }
      else if(!inPem()) {
        tam.value0 = (int16_t)holder;
        v = indirectAddressing(holder, indirectionType(function), tam.min, tam.max, false);
        failed = v == INDIRECT_ADDRESSING_ERROR;
        found = !failed;
        resolved = true;
      }
    }
    else {
      v = (int16_t)findNamedLabelWithDuplicate(name, 0);
      if(v != INVALID_VARIABLE) {
        found = true;
        // A known label outside program entry runs the item here and returns; in program entry the
        // code goes on to insert the step with the name.
        if(!inPem()) {
          const int16_t op = tamOperation();
          aimBuffer[0] = 0;
          tam.value = v;
          if(function == ITM_GTOP) {
            fnGoto((uint16_t)v);
          }
          else {
            reallyRunFunction(op, (uint16_t)v);
          }
          leaveChaining(function);
          return;
        }
      }
      else if(function == ITM_XEQ || function == ITM_XEQP1) {
        // A label takes precedence over a function of the same name. The function is run as an
        // item of its own, not as the argument of XEQ, and so argument entry is left first.
        const int16_t other = functionNamed(name);
        if(other >= 0) {
          leaveTamModeIfEnabled();
          if(inPem()) {
            aimBuffer[0] = 0;
            if(!programListEnd) {
              scrollPemBackwards();
            }
          }
          runFunction(other);
          return;
        }
        // Reached when the name is neither label nor function. In program entry this is no error:
        // the step is inserted with the name, which may become a label later.
        if(!inPem()) {
          leaveTamModeIfEnabled();
          raiseNameError(ERROR_FUNCTION_NOT_FOUND, "string '%s' is neither a named label nor a function name", name, nullptr);
          aimBuffer[0] = 0;
          return;
        }
      }
      else if(function == ITM_LBL || function == ITM_LBLQ || (function == ITM_SOLVE && inPem())) {
        // an unknown name is accepted
      }
      else if(!((function == ITM_GTO || tam.mode == TM_KEY) && inPem())) {
        // a GTO or KEY step may name a label written later
        raiseNameError(ERROR_LABEL_NOT_FOUND, "string '%s' is not a named label", name, inPem() ? nullptr : "ignored since IGN1ER was set");
        failed = true;
      }
    }
  }
  else if(tam.mode == TM_DELITM && currentMenu() == -MNU_MENUS) {
    v = tam.value;
    found = true;
  }
  else if(!allowNew || tam.indirect) {
    // A menu is looked up only for a direct argument; an indirect one names the variable holding
    // the menu and takes the branch below.
    if(tam.mode == TM_MENU && !tam.indirect) {
      v = (int16_t)findMenu(name);
      tam.value = v;
      if(v == MENU_NOT_FOUND) {
        if(!inPem()) {
          raiseNameError(ERROR_UNDEF_MENU, "string '%s' is not a menu name", name, "ignored since IGN1ER system flag was set");
          failed = true;
        }
      }
      else {
        found = true;
      }
    }
    else {
      // The variable must exist, either because the item may not create one or because it has to
      // hold the indirect argument already. An unknown name is an error outside program entry
      // only.
      v = (int16_t)findNamedVariable(name);
      if(v == INVALID_VARIABLE) {
        if(!inPem()) {
          raiseNameError(ERROR_UNDEF_SOURCE_VAR, "string '%s' is not a named variable", name, "ignored since IGN1ER system flag was set");
          failed = true;
        }
      }
      else {
        found = true;
      }
    }
  }
  else {
    // Items allowed to make new variables come here, in program entry as well. If no variable can
    // be had, found stays false and the item does not run.
    v = (int16_t)findOrAllocateNamedVariable(name);
    found = v != INVALID_VARIABLE;
  }

  // In program entry the step keeps the name.
  if(inPem() && function != ITM_DELP && !failed) {
    if(tam.mode == TM_NEWMENU || tam.mode == TM_STRING) {
      addStepInProgram(tamOperation());
    }
    else {
      aimBuffer[0] = 0;  // the name is no number being typed into the step
      addStepWithNameInProgram(tamOperation(), name);
    }
  }
  // The texts of these two kinds stay in aimBuffer, as v holds only a placeholder and the item
  // still needs the text.
  if(tam.mode != TM_NEWMENU && tam.mode != TM_STRING) {
    aimBuffer[0] = 0;
  }
  // Until here v is the variable that holds the argument; it moves to tam.value0 and v becomes
  // what it points to. If that fails, found turns false and the item does not run.
  if(tam.indirect && found && !inPem() && !resolved) {
    tam.value0 = v;
    v = indirectAddressing((calcRegister_t)v, indirectionType(function), tam.min, tam.max, allowNew);
    found = v != INDIRECT_ADDRESSING_ERROR;
  }
  // ITM_LBLQ runs even when the label does not exist, then with v still INVALID_VARIABLE. Any
  // other item needs a name that was found.
  if(found || function == ITM_LBLQ) {
    tam.value = v;
    if(calcMode == CM_MIM) {
      reallyRunFunction(tamOperation(), (uint16_t)v);
    }
    else if(function == ITM_GTOP) {
      fnGoto((uint16_t)v);
    }
    else if(function == ITM_DELP) {
      reallyRunFunction(function, (uint16_t)v);
    }
    else if(!inPem()) {
      if(tam.mode == TM_MENU) {
        const int16_t op = tamOperation();
        leaveTamModeIfEnabled();
        reallyRunFunction(op, (uint16_t)v);
        return;
      }
      reallyRunFunction(tamOperation(), (uint16_t)v);
    }
  }
  // Reached after an error too, so a wrong name also ends argument entry.
  leaveChaining(function);
}

// ---------------------------------------------------------------------------
// Input rules
// ---------------------------------------------------------------------------

static void startName(uint8_t letterCase) {
  tam.alpha = true;
  setSystemFlag(FLAG_ALPHA);
  aimBuffer[0] = 0;
  alphaCursor  = 0;
  calcModeAim(NOPARAM);
  // Set after calcModeAim so that the case chosen by nameAllowed is the one that stays.
  alphaCase = letterCase;
  // The alpha menu is laid only over the argument menus listed here; with another menu on top,
  // that menu stays in view while the name is typed.
  const int16_t shown = currentMenu();
  if(shown == -MNU_TAM || shown == -MNU_TAMCMP || shown == -MNU_TAMSTO || shown == -MNU_TAMLABEL || shown == -MNU_TAMRCL
     || shown == -MNU_TAMINDIRECT || shown == -MNU_TAMVARONLY || shown == -MNU_TAMLBLONLY || shown == -MNU_TAMMENU
     || shown == -MNU_TAMSTO_TVM || shown == -MNU_TAMRCL_TVM) {
    showSoftmenu(-MNU_TAMALPHA);
    screenUpdatingMode = SCRUPD_AUTO;
  }
}

// Lowers the count together with the menu stack. Without that, ending argument entry would pop one
// menu too many and remove one that was open before. The count does not go below 0.
static void popCountedMenu(void) {
  popSoftmenu();
  if(numberOfTamMenusToPop > 0) {
    numberOfTamMenusToPop--;
  }
}

// Gives up argument entry without running or inserting anything; an assignment in progress falls
// back to CM_NORMAL.
static void cancelArgumentEntry(void) {
  leaveTamModeIfEnabled();
  if(inPem()) {
    scrollPemBackwards();
  }
  if(calcMode == CM_ASSIGN) {
    calcMode = CM_NORMAL;
  }
}

// A glyph may take more than one byte, so the position is found by stepping over alphaCursor - 1
// glyphs. With "ABCD" and cursor 3, start is 2 and end is 3; moving "D" and its terminator down
// gives "ABD" with cursor 2. The cursor must be above 0, as it is unsigned and would wrap.
void tamDeleteGlyphBeforeCursor(void) {
  int16_t start = 0;
  for(uint16_t g = 0; g + 1 < alphaCursor && aimBuffer[start] != 0; g++) {
    start = stringNextGlyph(aimBuffer, start);
  }
  // At the end of the text start equals end, so the move changes nothing.
  const int16_t end = aimBuffer[start] == 0 ? start : stringNextGlyph(aimBuffer, start);
  memmove(aimBuffer + start, aimBuffer + end, strlen(aimBuffer + end) + 1);
  alphaCursor--;
}

// Takes back one thing per key press: a glyph of the name, or else the last digit, then GTOP, the
// local mark, the indirection, the STO/RCL operator and the finished key part. With none of these
// left it cancels argument entry, so the order of the tests is the order of undoing.
static void backspace(void) {
  if(tam.alpha) {
    // BACKSPACE on an empty name closes the name. For most kinds the prompt stays open and takes a
    // number again; a new menu, a text or an assignment has no number to go back to and ends here.
    if(aimBuffer[0] == 0) {
      if(tam.mode == TM_NEWMENU) {
        leaveTamModeIfEnabled();
        runFunction(ITM_ASSIGN);
        return;
      }
      tam.alpha = false;
      clearSystemFlag(FLAG_ALPHA);
      popCountedMenu();
      if(currentMenu() == -MNU_TAMALPHA) {
        popCountedMenu();
      }
      if(calcMode == CM_ASSIGN) {
        leaveTamModeIfEnabled();
        tamCaptionsNormal();
      }
      else if(tam.mode == TM_STRING) {
        leaveTamModeIfEnabled();
        if(inPem()) {
          scrollPemBackwards();
        }
      }
      else {
        tamCaptionsArgument();
      }
    }
    else if(alphaCursor > 0) {
      tamDeleteGlyphBeforeCursor();
    }
    return;
  }
  if(tam.digitsSoFar > 0) {
    // Going from three digits to two turns a step number back into a possible label, so the limit
    // must again be at least 99 even in a short program.
    if(tam.function == ITM_GTOP && tam.digitsSoFar == 3) {
      const int16_t steps = (int16_t)getNumberOfSteps();
      tam.max = steps >= 100 ? steps : 99;
    }
    tam.digitsSoFar--;
    // The division drops the last digit, 57 becoming 5.
    tam.value = tam.digitsSoFar == 0 ? 0 : (int16_t)(tam.value / 10);
    return;
  }
  // With no digits left, the "." that led to GTOP is undone. The range is unpacked from the item
  // table, where the minimum sits above the lowest TAM_MAX_BITS bits and the maximum within them.
  if(tam.function == ITM_GTOP) {
    tam.function = tam.currentOperation = ITM_GTO;
    tam.min = (int16_t)(indexOfItems[ITM_GTO].tamMinMax >> TAM_MAX_BITS);
    tam.max = (int16_t)TAM_MAX_VALUE(indexOfItems[ITM_GTO].tamMinMax);
    return;
  }
  if(tam.dot) {
    tam.dot = false;
    return;
  }
  if(tam.indirect) {
    tam.indirect = false;
    // Replaced only while the indirect menu is on top, so that another menu opened meanwhile is
    // not popped in its place.
    if(currentMenu() == -MNU_TAMINDIRECT) {
      tamReplaceTopMenu(tamMenuOfKind(tam.mode));
    }
    return;
  }
  if(tam.mode == TM_STORCL && tam.currentOperation != tam.function) {
    tam.currentOperation = tam.function;
    return;
  }
  if(tam.mode == TM_KEY && tam.keyInputFinished) {
    reopenKeyPart();
    return;
  }
  cancelArgumentEntry();
}

// Packs four stack positions into tam.value: bits 0 to 7 hold four 2-bit numbers, and bits 8, 10,
// 12 and 14 mark the slots already filled. Keying ITM_REG_X + 1 and then ITM_REG_X gives 0x101 and
// then 0x501. Filling the fourth slot completes the argument without ENTER.
static void shuffle(int16_t item) {
  if(item >= ITM_REG_X && item <= ITM_REG_T) {
    int slot = 0;
    while(slot < 4 && (tam.value & (1 << (8 + 2 * slot)))) {
      slot++;
    }
    if(slot == 4) {
      return;
    }
    // The old two bits of the slot are cleared first because BACKSPACE removes only the mark and
    // leaves the number behind.
    tam.value = (int16_t)((tam.value & ~(3 << (2 * slot))) | ((item - ITM_REG_X) << (2 * slot)) | (1 << (8 + 2 * slot)));
    if(slot == 3) {
      const int16_t function = tam.function;
      if(inPem()) {
        addStepInProgram(function);
      }
      else {
        reallyRunFunction(function, (uint16_t)tam.value);
      }
      leaveTamModeIfEnabled();
    }
    return;
  }
  if(item == ITM_BACKSPACE) {
    // Searches from the last slot down, so the position keyed most recently is taken back; with no
    // slot filled, argument entry is cancelled.
    for(int slot = 3; slot >= 0; slot--) {
      if(tam.value & (1 << (8 + 2 * slot))) {
        tam.value = (int16_t)(tam.value & ~(1 << (8 + 2 * slot)));
        return;
      }
    }
    leaveTamModeIfEnabled();
    if(inPem()) {
      scrollPemBackwards();
    }
  }
}

// GTO with UP or DOWN: to the previous or next program.
static void gtoStepProgram(int16_t item) {
  if(numberOfPrograms == 0 || currentProgramNumber == 0) {
    return;
  }
  // Goes to the start of the current program, or to the previous program when already at step 1.
  // From step 5 of program 3 the target is 3, from its step 1 it is 2. Programs count from 1 and
  // programList from 0, hence target - 1.
  if(item == ITM_Max) {
    uint16_t target = currentProgramNumber;
    if(currentLocalStepNumber == 1) {
      if(currentProgramNumber == 1) {
        leaveTamModeIfEnabled();
        return;
      }
      target--;
    }
    reallyRunFunction(ITM_GTOP, (uint16_t)programList[target - 1].step);
    pemCursorIsZerothStep = true;
  }
  else {
    if(currentProgramNumber < numberOfPrograms) {
      // currentProgramNumber without the minus 1 is the index of the next program.
      reallyRunFunction(ITM_GTOP, (uint16_t)programList[currentProgramNumber].step);
      pemCursorIsZerothStep = true;
    }
    else {
      reallyRunFunction(ITM_GTOP, (uint16_t)programList[currentProgramNumber - 1].step);
      fnBst(NOPARAM);
    }
  }
  leaveTamModeIfEnabled();
  hourGlassIconEnabled = false;
}

// GTO . . : to the last program, a new empty one when the last is not empty
// (an empty program is its END alone).
static void gtoNewProgram(void) {
  if(numberOfPrograms > 0) {
    goToPgmStep(numberOfPrograms, 1);
    pemCursorIsZerothStep = true;
    // A last program that is already empty is reused, so repeated use does not pile up empty
    // programs.
    if(!isAtEndOfPrograms(currentStep) && !isAtEndOfProgram(currentStep)) {
      const auto programsBefore = numberOfPrograms;
      currentStep = firstFreeProgramByte;
      insertStepInProgram(ITM_END);
      // The cursor moves only if the END really added a program.
      if(numberOfPrograms > programsBefore) {
        goToPgmStep(numberOfPrograms, 1);
        pemCursorIsZerothStep = true;
      }
    }
  }
  leaveTamModeIfEnabled();
  hourGlassIconEnabled = false;
}

static void operatorKey(int16_t item) {
  if(tam.function == ITM_GTO) {
    if(item == ITM_Max || item == ITM_Min) {
      gtoStepProgram(item);
    }
    return;
  }
  if(tam.mode != TM_STORCL || tam.currentOperation == ITM_Config || tam.currentOperation == ITM_Stack) {
    return;
  }
  // The same operator pressed twice takes itself off again.
  if(tam.currentOperation == item) {
    tam.currentOperation = tam.function;
    return;
  }
  if(item == ITM_dddIX && tam.function != ITM_STO) {
    return;  // RCL has no INDEX
  }
  tam.currentOperation = item;
  // These operators need no register number, so the composite item runs at once. In CM_MIM the
  // operator is only noted.
  if(item == ITM_dddVEL || item == ITM_dddVEL1 || item == ITM_dddVEL2 || item == ITM_dddVEL3 || item == ITM_dddIX) {
    if(calcMode != CM_MIM) {
      const int16_t op = tamOperation();
      leaveTamModeIfEnabled();
      runFunction(op);
    }
    return;
  }
  // These are complete without a number as well, but are run directly with NOPARAM, or inserted as
  // a step, while argument entry is still on.
  if(item == ITM_dddEL || item == ITM_dddIJ) {
    const int16_t op = tamOperation();
    if(inPem()) {
      addStepInProgram(op);
    }
    else {
      reallyRunFunction(op, NOPARAM);
    }
    leaveTamModeIfEnabled();
    hourGlassIconEnabled = false;
  }
}

// Both the number and the catalog class must fit, because param means other things for other items
// and may fall into the same range by chance.
static bool isRegisterKey(int16_t item) {
  const uint16_t p = indexOfItems[item].param;
  const uint16_t kind = indexOfItems[item].status & CAT_STATUS;
  return (p >= REGISTER_X && p <= REGISTER_W && kind == CAT_REGS) || (p >= FIRST_NAMED_RESERVED_VARIABLE && p <= LAST_RESERVED_VARIABLE && kind == CAT_RVAR);
}

// The letter of a lettered register (X, Y, ..., W).
static char registerLetter(uint16_t regist) {
  static const char letters[] = "XYZTABCDLIJKMNPQRSEFGHOUVW";
  // The string must follow the order of the register numbers, since the offset from REGISTER_X is
  // its index; the assertion catches a register range that no longer matches its length.
  static_assert(sizeof(letters) - 1 == REGISTER_W - REGISTER_X + 1);
  return letters[regist - REGISTER_X];
}

static void registerKey(int16_t item) {
  const uint16_t p = indexOfItems[item].param;
  if(tamIsLabelKind() && !tam.indirect && p <= REGISTER_W) {
    const char letter = registerLetter(p);
    // The letter C has code 67 and gives label 102. Letters outside A to L, such as X, have no
    // number here and are looked up as one-letter names.
    if(letter >= 'A' && letter <= 'L') {
      runWithValue((int16_t)(letter + 35));  // A..L are the labels 100..111
    }
    else {
      const char name[2] = {letter, 0};
      completeName(name);
    }
    return;
  }
  if(tam.mode == TM_MENU && !tam.indirect) {
    return;  // a menu is named, never numbered: only a register holding it can be keyed
  }
  if(tam.mode == TM_KEY && !tam.keyInputFinished && !tam.indirect) {
    return;  // a key number is typed, 1 to 21; only a register holding it can be keyed
  }
  // A step refers to a reserved variable by name. The table entry starts with a length byte and
  // not with text, so the name is copied from the second byte, cut to 7 to fit with its
  // terminator.
  if(inPem() && p >= FIRST_NAMED_RESERVED_VARIABLE) {
    const char *counted = allReservedVariables[p - FIRST_RESERVED_VARIABLE].reservedVariableName;
    char name[8];
    const size_t length = (uint8_t)counted[0] > 7 ? 7 : (uint8_t)counted[0];
    memcpy(name, counted + 1, length);
    name[length] = 0;
    completeName(name);
    return;
  }
  int16_t v = (int16_t)p;
  if(tamIsFlagKind() && !tam.dot && p >= REGISTER_M && p <= REGISTER_W) {
    v = (int16_t)(v + 99);
  }
  runWithValue(v);
}

static void digit(int16_t d) {
  int16_t minimum, maximum;
  tamRangeInForce(&minimum, &maximum);
  int16_t positions = _tamMaxDigits(maximum);
  // The third digit turns the number from a label into a step, as runWithValue tests for it, so
  // the limit becomes the number of steps.
  if(tam.function == ITM_GTOP && tam.digitsSoFar == 2) {
    tam.max = (int16_t)getNumberOfSteps();
    tamRangeInForce(&minimum, &maximum);
    positions = _tamMaxDigits(maximum);
  }
  const int32_t candidate = tam.value * 10 + d;
  // A digit that makes the number too large or too long is ignored and the earlier digits stay.
  // For GTOP the limit that may just have been changed is set back as well.
  if(candidate > maximum || tam.digitsSoFar >= positions) {
    if(tam.function == ITM_GTOP) {
      const int16_t steps = (int16_t)getNumberOfSteps();
      tam.max = steps >= 100 ? steps : 99;
    }
    return;
  }
  // In the last position nothing can follow to lift the number to the minimum, so such a digit is
  // refused: with a minimum of 1, the second zero of 00.
  if(tam.digitsSoFar + 1 == positions && candidate < minimum) {
    return;
  }
  tam.value = (int16_t)candidate;
  tam.digitsSoFar++;
  // Filling all positions completes the number even if it is small: with two positions, 05 runs as
  // 5 without ENTER.
  completeNumberIfDone(tam.digitsSoFar == positions);
}

static void period(void) {
  if(tam.function == ITM_LBL) {
    return;
  }
  if(tam.function == ITM_GTOP) {
    gtoNewProgram();
    return;
  }
  if(tam.digitsSoFar != 0 || tam.dot || tamIsPlainValueItem(tam.function)) {
    return;
  }
  // The first "." after GTO or XEQ switches to GTOP instead of marking a local. The limit is the
  // step count but at least 99, so that two-digit labels can be typed in a short program. With a
  // limit of 250, 30 completes at once as a label, while 25 waits for a third digit.
  if(tam.function == ITM_GTO || tam.function == ITM_XEQ) {
    tam.function = tam.currentOperation = ITM_GTOP;
    tam.min = 0;
    const int16_t steps = (int16_t)getNumberOfSteps();
    tam.max = steps >= 100 ? steps : 99;
    return;
  }
  if(tam.indirect) {
    // Outside program entry a local holder must exist now; a step may name one, as it is needed
    // only when the program runs.
    tam.dot = tamLocalRegisters() > 0 || inPem();
    return;
  }
  if(tam.mode == TM_VALUE || tam.mode == TM_VALUE_CHB || tam.mode == TM_LABEL || tam.mode == TM_LBLONLY || tam.mode == TM_MENU) {
    return;
  }
  tam.dot = inPem() || (tamIsFlagKind() ? tamLocalFlagsExist() : tamLocalRegisters() > 0);
}

static void indirection(void) {
  const uint16_t ptp = indexOfItems[tam.function].status & PTP_STATUS;
  if(tam.digitsSoFar != 0 || tam.dot || tamIsPlainValueItem(tam.function) || ptp == PTP_SKIP_BACK || ptp == PTP_DECLARE_LABEL) {
    return;
  }
  // Replacing pops the top menu, so it is done only when argument entry has a menu of its own to
  // give up.
  if(!tam.indirect && numberOfTamMenusToPop > 0) {
    tamReplaceTopMenu(-MNU_TAMINDIRECT);
  }
  tam.indirect = true;
}

// Tells whether a name may start now and sets letterCase only when it may. Names of variables
// start in lower case, those of labels and menus in upper case. The test for indirection precedes
// that for labels, since an indirect label is reached through a variable.
static bool nameAllowed(uint8_t *letterCase) {
  const bool free = tam.digitsSoFar == 0 && !tam.dot;
  const uint16_t m = tam.mode;
  if(free && !tamIsPlainValueItem(tam.function)
     && (m == TM_STORCL || m == TM_M_DIM || m == TM_REGISTER || m == TM_VARONLY || m == TM_CMP || tam.function == ITM_MVAR)) {
    *letterCase = AC_LOWER;
    return true;
  }
  if(free && (tam.indirect || (m == TM_SOLVE && inPem()))) {
    *letterCase = AC_LOWER;
    return true;
  }
  if(free && (m == TM_LABEL || m == TM_LBLONLY || m == TM_SOLVE || m == TM_MENU || (m == TM_KEY && tam.keyInputFinished))) {
    *letterCase = AC_UPPER;
    return true;
  }
  if(tam.digitsSoFar == 0 && (tam.function == ITM_LBL || tam.function == ITM_GTOP)) {
    *letterCase = AC_UPPER;
    return true;
  }
  return false;
}

// The items of the base suffix "#" (→INT).
static void baseSuffix(int16_t item) {
  if(item == ITM_REG_I) {
    if(inPem()) {
      addStepInProgram(ITM_IP);
    }
    else {
      // The functions are called directly here, so the state for undo is saved by hand before
      // them.
      saveForUndo();
      fnZorb_2SI(NOPARAM);
      fnLint(NOPARAM);
    }
    leaveTamModeIfEnabled();
    return;
  }
  const bool fyrel = calcModel >= USER_Fyrelf_g && calcModel <= USER_Fyrelfg_g;
  if((item == ITM_alpha && calcModel == USER_Pelmo) || (item == ITM_REG_F && fyrel)) {
    if(inPem()) {
      addStepInProgram(ITM_FP);
    }
    else {
      saveForUndo();
      fnFp(NOPARAM);
      fnToReal(NOPARAM);
    }
    leaveTamModeIfEnabled();
    return;
  }
  // ENTER stands for base 10 here, which works because the ENTER rule of _tamProcessInput leaves
  // these two items out. A base of 0 means the key is no base letter, and digits may still type
  // the base.
  const int16_t base = item == ITM_REG_D || item == ITM_ENTER ? 10 : item == ITM_REG_B ? 2 : item == ITM_REG_H ? 16 : item == ITM_REG_O ? 8 : 0;
  if(base != 0) {
    runWithValue(base);
  }
  else if(item >= ITM_0 && item <= ITM_9) {
    digit((int16_t)(item - ITM_0));
  }
}

static void _tamProcessInput(uint16_t input) {
  // The item is used below as an index into indexOfItems, so numbers beyond the table stop here.
  if(input >= NUMBER_OF_ITEMS) {
    return;
  }
  const int16_t item = (int16_t)input;
  const bool hashItem = tam.function == ITM_toINT || tam.function == ITM_HASH_Zorb;

  // 1. Shuffles
  if(tam.mode == TM_SHUFFLE) {
    shuffle(item);
    return;
  }
  // 2. ENTER, or a name grown beyond its length
  if((item == ITM_ENTER && !hashItem) || (tam.alpha && stringGlyphLength(aimBuffer) > tamNameLimit())) {
    if(calcMode == CM_ASSIGN && tam.alpha) {
      // the names of the assignment are taken by the assignment itself
      leaveTamModeIfEnabled();
      return;
    }
    if(tam.alpha) {
      completeName(aimBuffer);
    }
    else {
      // ENTER accepts a number with fewer digits than possible, such as 5 where 05 could be typed;
      // the range still applies.
      completeNumberIfDone(true);
    }
    return;
  }
  // 3. The norms of ||x||p
  if(tam.mode == TM_VALUE && currentMenu() == -MNU_TAMNORM) {
    // A key that is none of the norms gives -1 and goes on to the rules below, so digits still
    // work under this menu.
    const int16_t norm = item == ITM_NNZ ? 0 : item == ITM_CNORM ? 1 : item == ITM_ENORM ? 2 : item == ITM_RNORM || item == ITM_INFINITY ? 924 : -1;
    if(norm >= 0) {
      runWithValue(norm);
      return;
    }
  }
  // 4. BACKSPACE
  if(item == ITM_BACKSPACE) {
    backspace();
    return;
  }
  // 5. An entry of a dynamic menu names the argument
  if(item == MNU_DYNAMIC) {
    const char *label = dynamicMenuItem >= 0 ? dynmenuGetLabel(dynamicMenuItem) : "";
    if(label[0] != 0) {
      completeName(label);
    }
    return;
  }
  // 6. A name takes the character (already in aimBuffer)
  if(tam.alpha) {
    return;
  }
  // 7. Start of a name
  if(item == ITM_alpha && !hashItem) {
    uint8_t letterCase;
    if(nameAllowed(&letterCase)) {
      startName(letterCase);
    }
    return;
  }
  // 8. The settings flags of SF and CF run as items of their own
  if(tam.mode == TM_FLAGW && tam.digitsSoFar == 0 && !tam.indirect
     && (item == ITM_CARRY || item == ITM_OVERFLOW || item == ITM_CB_LEADING_ZERO || item == ITM_BCD || item == ITM_TOPHEX)) {
    leaveTamModeIfEnabled();
    hourGlassIconEnabled = false;
    return;
  }
  // 9. Operators
  if(tamIsOperatorItem(item)) {
    if(tam.digitsSoFar == 0 && !tam.indirect) {
      operatorKey(item);
    }
    return;
  }
  // 10. Base suffix
  if(hashItem) {
    baseSuffix(item);
    return;
  }
  // 11. Lower-case labels
  if(tamIsLabelKind() && !tam.indirect && item >= ITM_a && item <= ITM_l) {
    // Continues the numbers of the upper-case labels: a to l are 112 to 123, so ITM_a + 2 gives
    // 114.
    runWithValue((int16_t)(112 + item - ITM_a));
    return;
  }
  // 12. Register keys
  if(isRegisterKey(item)) {
    // A register key is a whole argument by itself, so it is refused after a digit or ".". Items
    // that take a plain value accept it only as the holder of an indirect argument.
    if(!tam.dot && tam.digitsSoFar == 0 && !tamIsOldParamItem(tam.function)
       && (!(tam.mode == TM_VALUE || tam.mode == TM_VALUE_CHB) || tam.indirect)) {
      registerKey(item);
    }
    return;
  }
  // 13. The constants 0 and 1 of the comparisons
  if(item == ITM_0P || item == ITM_1P) {
    // The constant is put into a temporary register and that register's number becomes the
    // argument, so the comparison needs no special case for 0 and 1. The register is overwritten
    // even if the key is then refused.
    reallocateRegister(TEMP_REGISTER_1, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    int32ToReal34(REGISTER_REAL34_DATA(TEMP_REGISTER_1), item == ITM_1P ? 1 : 0);
    if(tam.digitsSoFar == 0 && !tam.dot && !tam.indirect && tam.mode != TM_VALUE && tam.mode != TM_VALUE_CHB && !tamIsOldParamItem(tam.function)) {
      runWithValue(TEMP_REGISTER_1);
    }
    return;
  }
  // 14. Digits
  if(item >= ITM_0 && item <= ITM_9) {
    digit((int16_t)(item - ITM_0));
    return;
  }
  // 15. The local mark
  if(item == ITM_PERIOD) {
    period();
    return;
  }
  // 16. Indirection
  if(item == ITM_INDIRECTION) {
    indirection();
    return;
  }
  // 17. System flags picked from a menu
  if(tamIsFlagKind() && (indexOfItems[item].param & 0x8000) && item != ITM_NOP) {
    // Cleared first, as runWithValue would otherwise add the local offset or treat the flag as a
    // holder. Bit 15 makes the value negative as int16_t, 0x8005 becoming -32763, and the cast to
    // uint16_t when the item is run restores it.
    tam.dot      = false;
    tam.indirect = false;
    runWithValue((int16_t)indexOfItems[item].param);
    return;
  }
  // 18. A menu picked from the MENU catalog
  if(tam.mode == TM_MENU && catalog == CATALOG_MENU) {
    // The number of the menu item is itself the argument, so no name has to be looked up.
    tam.value = item;
    if(inPem()) {
      addStepInProgram(tamOperation());
      leaveTamModeIfEnabled();
    }
    else {
      const int16_t op = tamOperation();
      leaveTamModeIfEnabled();
      reallyRunFunction(op, (uint16_t)item);
    }
    return;
  }
  // 19. Anything else is ignored.
}

// The prompt is rebuilt after every input, also when that input has ended argument entry or
// chained into the next item, so tamBuffer follows the state now in force. While tam.mode is 0 an
// input changes nothing.
void tamProcessInput(uint16_t item) {
  if(tam.mode == 0) {
    return;
  }
  _tamProcessInput(item);
  _tamUpdateBuffer();
}
