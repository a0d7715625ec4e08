#include "screen/screenDump.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "keyboard/keyboard.h"
#include "keyboard/numberEntry.h"
#include "keyboard/numberEntryDisplay.h"
#include "pelmo-gtk/hal/hal.h"
#include "printing/printerItems.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/screen.h"
#include "ui/tam.h"

#include <cstdio>
#include <cstring>
#include <ctime>


namespace {

void put16(uint8_t *at, uint16_t value) {
  at[0] = (uint8_t)value;
  at[1] = (uint8_t)(value >> 8);
}

void put32(uint8_t *at, uint32_t value) {
  for(int i = 0; i < 4; i++) {
    at[i] = (uint8_t)(value >> (8 * i));
  }
}

}  // namespace

void screenDumpBytes(uint8_t *buffer) {
  memset(buffer, 0, SCREEN_DUMP_FILE_SIZE);
  buffer[0] = 'B';
  buffer[1] = 'M';
  put32(buffer + 2, SCREEN_DUMP_FILE_SIZE);
  put32(buffer + 10, 130);
  put32(buffer + 14, 108);
  put32(buffer + 18, 400);
  put32(buffer + 22, 240);
  put16(buffer + 26, 1);
  put16(buffer + 28, 1);
  put32(buffer + 34, 12480);
  put32(buffer + 38, 6780);
  put32(buffer + 42, 6780);
  put32(buffer + 46, 2);
  put32(buffer + 50, 2);
  put32(buffer + 54, 0x73524742u);
  put32(buffer + 106, 2);
  put32(buffer + 122, 0x00DFF5CCu);
  put32(buffer + 126, 0x00000000u);

  // Rows bottom-up, 52 bytes each: the first pixel of every eight in the
  // most significant bit, a set bit for a dark pixel.
  uint8_t *pixel = buffer + 130;
  for(int y = 239; y >= 0; y--) {
    for(uint32_t x = 0; x < 400; x += 8) {
      uint8_t byte = 0;
      for(uint32_t bit = 0; bit < 8; bit++) {
        byte = (uint8_t)(byte << 1);
        if(lcd_buffer_pixel_on(x + bit, (uint32_t)y)) {
          byte |= 1;
        }
      }
      *pixel++ = byte;
    }
    pixel += 2;
  }
}

void screenDumpFileName(char *name) {
  if(_ioFileNameOverride[0] != 0) {
    const size_t length = strnlen(_ioFileNameOverride, SCREEN_DUMP_NAME_LENGTH);
    memcpy(name, _ioFileNameOverride, length);
    name[length] = 0;
    _ioFileNameOverride[0] = 0;
    return;
  }
  const time_t now = (time_t)(halRealTimeSeconds() + halLocalTimeOffsetSeconds());
  struct tm local;
  gmtime_r(&now, &local);
  strftime(name, SCREEN_DUMP_NAME_LENGTH + 1, "%Y%m%d-%H%M%S00.bmp", &local);
}

void fnScreenDump(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  char name[SCREEN_DUMP_NAME_LENGTH + 1];
  screenDumpFileName(name);
  static uint8_t bytes[SCREEN_DUMP_FILE_SIZE];
  screenDumpBytes(bytes);
  FILE *file = fopen(name, "wb");
  if(file == nullptr) {
    displayCalcErrorMessage(ERROR_CANNOT_WRITE_FILE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnScreenDump:", "cannot create the screen dump file", name, nullptr);
    return;
  }
  const bool written = fwrite(bytes, 1, sizeof(bytes), file) == sizeof(bytes);
  if(fclose(file) != 0 || !written) {
    displayCalcErrorMessage(ERROR_CANNOT_WRITE_FILE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnScreenDump:", "cannot write the screen dump file", name, nullptr);
  }
}

void fnSNAP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  printf("fnSNAP!\n");
  // The SHOW view is dumped as it is shown: a redraw would leave SHOW and
  // dump the stack screen instead.
  if(showInformationShown()) {
    fnScreenDump(NOPARAM);
    return;
  }
  // The screen as shown: the redraw keeps what the last item showed beside
  // X (a store or recall label, a solver's or TVM's result label).
  resetShiftState();
  screenUpdatingMode = SCRUPD_AUTO;
  refreshScreen(0);

  // The texts that the refresh and the dump may use are given back.
  static char keptError[ERROR_MESSAGE_LENGTH], keptAlpha[AIM_BUFFER_LENGTH], keptNim[NIM_BUFFER_LENGTH], keptTam[TAM_BUFFER_LENGTH];
  memcpy(keptError, errorMessage, sizeof(keptError));
  memcpy(keptAlpha, aimBuffer, sizeof(keptAlpha));
  memcpy(keptNim, nimBufferDisplay, sizeof(keptNim));
  memcpy(keptTam, tamBuffer, sizeof(keptTam));
  fnScreenDump(NOPARAM);
  // Then the listing: printed, or without a printer to the export file.
  if(calcMode == CM_AIM) {
    fnP_Alpha(NOPARAM);
  }
  else {
    fnP_All_Regs(PRN_STK);
  }
  memcpy(errorMessage, keptError, sizeof(keptError));
  memcpy(aimBuffer, keptAlpha, sizeof(keptAlpha));
  memcpy(nimBufferDisplay, keptNim, sizeof(keptNim));
  memcpy(tamBuffer, keptTam, sizeof(keptTam));
}
