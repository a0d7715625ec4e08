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

void lcdRowsAsBmp(uint8_t *buffer, int firstRow) {
  const uint32_t rows = (uint32_t)(SCREEN_HEIGHT - firstRow);
  const uint32_t imageBytes = rows * 52;   // 50 bytes of pixels and 2 of padding a row
  memset(buffer, 0, 130);
  buffer[0] = 'B';
  buffer[1] = 'M';
  put32(buffer + 2, 130 + imageBytes);
  put32(buffer + 10, 130);
  put32(buffer + 14, 108);
  put32(buffer + 18, SCREEN_WIDTH);
  put32(buffer + 22, rows);
  put16(buffer + 26, 1);
  put16(buffer + 28, 1);
  put32(buffer + 34, imageBytes);
  put32(buffer + 38, 6780);
  put32(buffer + 42, 6780);
  put32(buffer + 46, 2);
  put32(buffer + 50, 2);
  put32(buffer + 54, 0x73524742u);
  put32(buffer + 106, 2);
  put32(buffer + 122, 0x00DFF5CCu);
  put32(buffer + 126, 0x00000000u);

  // Rows bottom-up. A frame-buffer row holds its 400 pixels as a number
  // stored least significant byte first, pixel x in bit 399 - x: read
  // backwards, its bytes are the file's bytes, leftmost pixel in the most
  // significant bit, a set bit for a dark pixel.
  uint8_t *out = buffer + 130;
  for(int y = SCREEN_HEIGHT - 1; y >= firstRow; y--) {
    const uint8_t *pixels = lcd_buffer + LCD_LINE_BYTES * y + 2;
    for(int k = 0; k < SCREEN_WIDTH / 8; k++) {
      out[k] = pixels[SCREEN_WIDTH / 8 - 1 - k];
    }
    out[50] = 0;
    out[51] = 0;
    out += 52;
  }
}

void screenDumpBytes(uint8_t *buffer) {
  lcdRowsAsBmp(buffer, 0);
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
