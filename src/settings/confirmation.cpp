/*
 * Closes an open confirmation question, and on YES runs the function that was waiting for the
 * answer.
 */
#include "settings/confirmation.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "menus/softmenus.h"

namespace {

// Ends the question; false when none is open.
bool closeQuestion(void) {
  if(calcMode != CM_CONFIRMATION) {
    return false;
  }
  calcMode = previousCalcMode;
  popSoftmenu();
  return true;
}

}  // namespace

void fnConfirmationYes(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Closing comes first: a menu or mode that confirmedFunction sets would otherwise be undone.
  if(closeQuestion() && confirmedFunction != nullptr) {
    confirmedFunction(CONFIRMED);
  }
}

void fnConfirmationNo(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  closeQuestion();
}
