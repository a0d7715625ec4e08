/*
 * Answers every softkey with ITM_NOP and lets press, release and click events pass without
 * touching any state. The P and R forms hold no logic of their own: they forward to the press and
 * release handlers with a null event, whatever those do.
 */
#include "softkeyPress.h"

#include "core/items.h"

// Placeholders until the softkey road is written: every softkey gives nothing.
int16_t determineFunctionKeyItem_Pelmo(const char *softkeyString, bool shiftF, bool shiftG) {
  (void)softkeyString; (void)shiftF; (void)shiftG;
  return ITM_NOP;
}

void btnFnPressed(void *notUsed, const keyPressEvent_t *event, const char *softkeyString) {
  (void)notUsed; (void)event; (void)softkeyString;
}

void btnFnReleased(void *notUsed, const void *event, const char *softkeyString) {
  (void)notUsed; (void)event; (void)softkeyString;
}

void btnFnClicked(void *notUsed, const char *softkeyString) {
  (void)notUsed; (void)softkeyString;
}

void btnFnClickedP(void *notUsed, const char *softkeyString) {
  btnFnPressed(notUsed, nullptr, softkeyString);
}

void btnFnClickedR(void *notUsed, const char *softkeyString) {
  btnFnReleased(notUsed, nullptr, softkeyString);
}
