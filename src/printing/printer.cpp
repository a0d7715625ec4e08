#include "printing/printer.h"

#include "core/charString.h"
#include "core/flags.h"

#include <cstdio>

void printTrace(int16_t item, uint16_t param) {
  (void)item;
  (void)param;
  printerState.trace_done = true;
}

void printTraceError(const char *text) {
  if(getSystemFlag(FLAG_TRACE) && getSystemFlag(FLAG_PRTACT)) {
    char utf8[256];
    stringToUtf8(text, utf8, sizeof(utf8));
    printf("**[DL]** Trace: %s\n", utf8);
  }
}

void printTraceTI(void) {
}

void printTraceX(int where) {
  (void)where;
}
