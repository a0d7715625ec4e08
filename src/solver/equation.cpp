// The equation list in calculator memory, its items and the editor's
// contract with the store.
//
// Rules of this file:
//  1. A header's block count is 8 bits: no text longer than
//     EQUATION_MAX_TEXT_BYTES is ever stored.
//  2. The editor checks the typed text before it replaces a stored one, so a
//     refused text never costs the old equation.
#include "solver/equation.h"
#include "core/entryState.h"

#include "core/charString.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/presentation.h"
#include "pelmo-gtk/hal/hal.h"

#include <cstdio>
#include <cstring>

// Keeps the equations as an array of one-block headers in calculator memory, each naming the block
// where its zero-terminated text lies, and moves texts between that store and the editor's
// aimBuffer. A new entry starts without text and opens the editor; ENTER runs the typed text
// through the parser and then stores it, while leaving with nothing stored deletes the entry
// again. currentFormula is the index shared by the list, the editor and the solver, and the list
// operations keep it below numberOfFormulae, or at 0 when the list is empty. Failures are reported
// through lastErrorCode.
uint16_t         currentSolverStatus   = 0;
formulaHeader_t *allFormulae           = nullptr;
uint16_t         numberOfFormulae      = 0;
uint16_t         currentFormula        = 0;
calcRegister_t   currentSolverVariable = INVALID_VARIABLE;
uint16_t         graphVariabl1         = 0;

const char *equationText(uint16_t id) {
  if(id >= numberOfFormulae || allFormulae[id].sizeInBlocks == 0 || allFormulae[id].pointerToFormulaData == PELMO_NULL) {
    return "";
  }
  // The pointer leads straight into calculator memory and goes stale once the entry's text is
  // replaced or deleted, so a caller that keeps the text has to copy it.
  return (const char *)TO_PCMEMPTR(allFormulae[id].pointerToFormulaData);
}

// ---------------------------------------------------------------------------
// The list
// ---------------------------------------------------------------------------

void fnEqNew(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(numberOfFormulae == 0) {
    formulaHeader_t *array = (formulaHeader_t *)allocPelmoBlocks(1);
    if(array == nullptr) {
      ramFullError("In function fnEqNew:", "there is not enough memory for a new equation!");
      return;
    }
    allFormulae = array;
    numberOfFormulae = 1;
    currentFormula = 0;
    allFormulae[0].pointerToFormulaData = PELMO_NULL;
    allFormulae[0].sizeInBlocks = 0;
    allFormulae[0].unused = 0;
    currentSolverVariable = INVALID_VARIABLE;
  }
  else {
    // The longer array is built beside the old one, so that a failed allocation leaves the list
    // untouched.
    formulaHeader_t *array = (formulaHeader_t *)allocPelmoBlocks((size_t)numberOfFormulae + 1);
    if(array == nullptr) {
      ramFullError("In function fnEqNew:", "there is not enough memory for a new equation!");
      return;
    }
    // The new entry goes right after the current one: with 3 equations and currentFormula 1 the
    // gap is 2, entries 0 and 1 keep their places and old entry 2 moves to index 3.
    const uint16_t gap = (uint16_t)(currentFormula + 1);
    memcpy(array, allFormulae, (size_t)gap * sizeof(formulaHeader_t));
    memcpy(array + gap + 1, allFormulae + gap, (size_t)(numberOfFormulae - gap) * sizeof(formulaHeader_t));
    array[gap].pointerToFormulaData = PELMO_NULL;
    array[gap].sizeInBlocks = 0;
    array[gap].unused = 0;
    freePelmoBlocks(allFormulae, numberOfFormulae);
    allFormulae = array;
    numberOfFormulae++;
    currentFormula = gap;
  }
  graphVariabl1 = 0;
  fnEqEdit(NOPARAM);
}

void fnEqEdit(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(currentFormula >= numberOfFormulae) {
    return;
  }
  snprintf(aimBuffer, AIM_BUFFER_LENGTH, "%s", equationText(currentFormula));
  calcMode = CM_EIM;
  alphaCase = AC_LOWER;
  nextChar = NC_NORMAL;
  clearSystemFlag(FLAG_NUMLOCK);
  scrLock = 0;
  setSystemFlag(FLAG_ALPHA);
  yCursor = 0;
  // The cursor counts glyphs, not bytes, and starts behind the last one.
  xCursor = (uint32_t)stringGlyphLength(aimBuffer);
  halShowAlphaKeyCaptions();
}

void fnEqDelete(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  deleteEquation(currentFormula);
}

void fnEqCursorLeft(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(xCursor > 0) {
    xCursor--;
  }
}

void fnEqCursorRight(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(xCursor < (uint32_t)stringGlyphLength(aimBuffer)) {
    xCursor++;
  }
}

void setEquation(uint16_t equationId, const char *equationString) {
  if(equationId >= numberOfFormulae) {
    return;
  }
  const size_t length = strlen(equationString);
  if(length > EQUATION_MAX_TEXT_BYTES) {
    displayCalcErrorMessage(ERROR_EQUATION_TOO_COMPLEX, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function setEquation:", "the equation text is longer than 1019 bytes!", nullptr, nullptr);
    return;
  }
  // Rounds the text plus its terminator up to blocks of 4 bytes: 3 characters take 1 block, 4 take
  // 2, and the permitted 1019 take 255, the largest value of a uint8_t.
  const uint8_t newSize = (uint8_t)((length + 4) / 4);
  formulaHeader_t *header = allFormulae + equationId;
  void *text;
  if(header->sizeInBlocks > 0 && header->pointerToFormulaData != PELMO_NULL) {
    // The header is changed after the allocation has succeeded, so a failure keeps the entry.
    // equationString must not point into the entry's own text, which may have moved before the
    // copy below.
    text = reallocPelmoBlocks(TO_PCMEMPTR(header->pointerToFormulaData), header->sizeInBlocks, newSize);
  }
  else {
    text = allocPelmoBlocks(newSize);
  }
  if(text == nullptr) {
    ramFullError("In function setEquation:", "there is not enough memory for a new equation!");
    return;
  }
  header->pointerToFormulaData = TO_PELMOMEMPTR(text);
  header->sizeInBlocks = newSize;
  memcpy(text, equationString, length + 1);
}

void deleteEquation(uint16_t id) {
  if(id >= numberOfFormulae) {
    return;
  }
  // The text goes first, since the move below overwrites the header that holds its block number
  // and size.
  if(allFormulae[id].sizeInBlocks > 0 && allFormulae[id].pointerToFormulaData != PELMO_NULL) {
    freePelmoBlocks(TO_PCMEMPTR(allFormulae[id].pointerToFormulaData), allFormulae[id].sizeInBlocks);
  }
  // Closes the gap: with id 1 of 4 entries, two headers move down one place. Source and target
  // overlap, hence memmove.
  memmove(allFormulae + id, allFormulae + id + 1, (size_t)(numberOfFormulae - id - 1) * sizeof(formulaHeader_t));
  if(numberOfFormulae == 1) {
    freePelmoBlocks(allFormulae, 1);
    allFormulae = nullptr;
  }
  else {
    formulaHeader_t *array = (formulaHeader_t *)reallocPelmoBlocks(allFormulae, numberOfFormulae, (size_t)numberOfFormulae - 1);
    if(array != nullptr) {
      allFormulae = array;
    }
  }
  numberOfFormulae--;
  // Deleting the last entry while it is current makes the one before it current.
  if(numberOfFormulae > 0 && currentFormula >= numberOfFormulae) {
    currentFormula = (uint16_t)(numberOfFormulae - 1);
  }
  if(numberOfFormulae == 0) {
    currentFormula = 0;
  }
  graphVariabl1 = 0;
  currentSolverVariable = INVALID_VARIABLE;
}

void deleteAllEquations(void) {
  while(numberOfFormulae > 0) {
    // Taking the last entry each time leaves no headers to move.
    deleteEquation((uint16_t)(numberOfFormulae - 1));
  }
}

void fnEqCla(void) {
  aimBuffer[0] = 0;
  xCursor = 0;
  yCursor = 0;
}

void equationEditorBackspace(void) {
  const uint32_t glyphs = (uint32_t)stringGlyphLength(aimBuffer);
  if(xCursor > glyphs) {
    xCursor = glyphs;
  }
  if(xCursor == 0) {
    return;
  }
  int at = 0;
  // Walks to the first byte of the glyph before the cursor: with xCursor 3 it passes two glyphs,
  // whose lengths in bytes may differ.
  for(uint32_t i = 0; i + 1 < xCursor && aimBuffer[at] != 0; i++) {
    at += glyphLength(aimBuffer + at);
  }
  const int size = glyphLength(aimBuffer + at);
  memmove(aimBuffer + at, aimBuffer + at + size, strlen(aimBuffer + at + size) + 1);
  xCursor--;
}

void equationMenuStep(bool previous) {
  if(numberOfFormulae == 0) {
    return;
  }
  if(previous) {
    // An index beyond the list also lands on the last equation.
    currentFormula = currentFormula == 0 || currentFormula >= numberOfFormulae ? (uint16_t)(numberOfFormulae - 1) : (uint16_t)(currentFormula - 1);
  }
  else {
    currentFormula = currentFormula + 1 >= numberOfFormulae ? (uint16_t)0 : (uint16_t)(currentFormula + 1);
  }
  if(numberOfFormulae >= 2) {
    currentSolverVariable = INVALID_VARIABLE;
    graphVariabl1 = 0;
  }
}

// ---------------------------------------------------------------------------
// Leaving the editor
// ---------------------------------------------------------------------------

static void leaveEditorToNormalMode(void) {
  calcMode = CM_NORMAL;
  clearSystemFlag(FLAG_ALPHA);
  corePresentation()->equationEditorLeft();
  halShowNormalKeyCaptions();
}

// Lack of memory on ENTER: the editor shows the stored text again.
static void giveBackStoredText(void) {
  snprintf(aimBuffer, AIM_BUFFER_LENGTH, "%s", equationText(currentFormula));
  const uint32_t glyphs = (uint32_t)stringGlyphLength(aimBuffer);
  if(xCursor > glyphs) {
    xCursor = glyphs;
  }
}

bool equationEditorEnter(void) {
  if(aimBuffer[0] != 0) {
    // The check runs on the typed text before it replaces the stored one.
    static char copy[AIM_BUFFER_LENGTH];
    snprintf(copy, sizeof(copy), "%s", aimBuffer);
    if(strlen(copy) > EQUATION_MAX_TEXT_BYTES) {
      displayCalcErrorMessage(ERROR_EQUATION_TOO_COMPLEX, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function setEquation:", "the equation text is longer than 1019 bytes!", nullptr, nullptr);
      return false;
    }
    // In this mode the parser collects names and creates the variables that do not exist yet, so
    // the check can itself run out of memory. The list of names in tmpString is not used here.
    parseEquationText(copy, EQUATION_PARSER_MVAR, copy + 0, tmpString);
    if(lastErrorCode == ERROR_RAM_FULL) {
      giveBackStoredText();   // no memory for a new variable
      return false;
    }
    if(lastErrorCode != ERROR_NONE) {
      snprintf(aimBuffer, AIM_BUFFER_LENGTH, "%s", copy);
      return false;
    }
    snprintf(copy, sizeof(copy), "%s", aimBuffer);
    setEquation(currentFormula, copy);
    if(lastErrorCode != ERROR_NONE) {
      giveBackStoredText();   // no memory for the text
      return false;
    }
  }
  if(corePresentation()->menuShown() == -MNU_EQ_EDIT) {
    // An empty buffer skipped the check and the storing above, so an entry with a text keeps it,
    // and one without a text, as fnEqNew makes it, goes.
    if(currentFormula < numberOfFormulae && allFormulae[currentFormula].sizeInBlocks == 0) {
      deleteEquation(currentFormula);
    }
    leaveEditorToNormalMode();
  }
  return true;
}

void equationEditorExit(void) {
  // The first EXIT after an error just clears it and leaves the editor open; the next one leaves.
  if(lastErrorCode != ERROR_NONE) {
    lastErrorCode = ERROR_NONE;
    return;
  }
  if(corePresentation()->menuShown() != -MNU_EQ_EDIT) {
    return;
  }
  if(currentFormula < numberOfFormulae) {
    if(allFormulae[currentFormula].sizeInBlocks == 0) {
      deleteEquation(currentFormula);
    }
    else {
      // The stored text is checked here, not the typed one, which is dropped.
      parseEquation(currentFormula, EQUATION_PARSER_MVAR, aimBuffer, tmpString);
      if(lastErrorCode != ERROR_NONE) {
        deleteEquation(currentFormula);
        lastErrorCode = ERROR_NONE;
      }
    }
  }
  leaveEditorToNormalMode();
}
