/*
 * Turns text, tabs and dot graphics into the printer's byte stream and sends it as one UDP
 * datagram per byte. printLine maps a glyph to a printer byte through charMap or, where there is
 * none, draws it as graphics for the chosen model; printTab and printAdvance place the head. They
 * hand their bytes to printIR, which passes them to the socket kept in sink and opened on first
 * use. The shared printerColumn decides cell widths and line breaks, so a character's cell is
 * reserved with wrap before its byte is sent.
 */
#include "printing/printerProtocol.h"

#include "core/flags.h"
#include "core/charString.h"
#include "keyboard/keyTimers.h"
#include "printing/printerFont8.h"
#include "screen/statusBar.h"

#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

uint16_t printerColumn = 0;

// Byte 128 + i prints code point upperHalf[i]; 0: the byte prints nothing
// of the calculator's glyphs.
static constexpr uint16_t upperHalf[128] = {
  0x00A0, 0x00F7, 0x00D7, 0x221A, 0x222B, 0x2211, 0x25B6, 0x03C0, 0x2202, 0x2264, 0x2265, 0x2260, 0x03B1, 0x2192, 0x2190, 0x03BC,
  0x21B5, 0x00B0, 0x00AB, 0x00BB, 0x22A2, 0x2081, 0x2082, 0x2162, 0x2163, 0x24A4, 0x24A5, 0x0000, 0x248A, 0x248B, 0x248C, 0x248F,
  0x2221, 0x00C0, 0x00C2, 0x00C8, 0x00CA, 0x00CB, 0x00CE, 0x00CF, 0x00B4, 0x0060, 0x005E, 0x00A8, 0x02DC, 0x00D9, 0x00FB, 0x20A4,
  0x00AF, 0x00DD, 0x00FD, 0x00B0, 0x00C7, 0x00E7, 0x00D1, 0x00F1, 0x00A1, 0x00BF, 0x00A4, 0x00A3, 0x00A5, 0x00A7, 0x0192, 0x00A2,
  0x00E2, 0x00EA, 0x00F4, 0x00FB, 0x00E1, 0x00E9, 0x00F3, 0x00FA, 0x00E0, 0x00E8, 0x00F2, 0x00F9, 0x00E4, 0x00EB, 0x00F6, 0x00FC,
  0x00C5, 0x00EE, 0x00D8, 0x00C6, 0x00E5, 0x00ED, 0x00F8, 0x00E6, 0x00C4, 0x00EC, 0x00D6, 0x00DC, 0x00C9, 0x00EF, 0x00DF, 0x00D4,
  0x00C1, 0x00C3, 0x00E3, 0x00D0, 0x00F0, 0x00CD, 0x00CC, 0x00D3, 0x00D2, 0x00D5, 0x00F5, 0x0160, 0x0161, 0x00DA, 0x0178, 0x00FF,
  0x00DE, 0x00FE, 0x00B7, 0x00B5, 0x00B6, 0x00BE, 0x00AD, 0x00BC, 0x00BD, 0x00AA, 0x00BA, 0x00AB, 0x25AE, 0x00BB, 0x00B1, 0x0000,
};

// The control bytes 4, 10 and 27 stand for themselves, and 96 yields 0x2019 instead of its ASCII
// code. The other bytes below 32, and 127, give 0.
static constexpr uint16_t charMapEntry(int byte) {
  if(byte >= 128) {
    return upperHalf[byte - 128];
  }
  if(byte == 4 || byte == 10 || byte == 27) {
    return (uint16_t)byte;
  }
  if(byte == 96) {
    return 0x2019;
  }
  return (byte >= 32 && byte <= 126) ? (uint16_t)byte : 0;
}

template<int... I>
static constexpr auto buildCharMap(std::integer_sequence<int, I...>) {
  return std::array<uint16_t, 256>{charMapEntry(I)...};
}
static constexpr std::array<uint16_t, 256> charMapTable = buildCharMap(std::make_integer_sequence<int, 256>{});

// Copies the std::array into the plain C array the header declares; 32 rows of eight entries fill
// all 256 places.
const uint16_t hp82240CharMap[256] = {
#define ROW(r) charMapTable[r], charMapTable[r + 1], charMapTable[r + 2], charMapTable[r + 3], charMapTable[r + 4], \
               charMapTable[r + 5], charMapTable[r + 6], charMapTable[r + 7]
  ROW(0),   ROW(8),   ROW(16),  ROW(24),  ROW(32),  ROW(40),  ROW(48),  ROW(56),
  ROW(64),  ROW(72),  ROW(80),  ROW(88),  ROW(96),  ROW(104), ROW(112), ROW(120),
  ROW(128), ROW(136), ROW(144), ROW(152), ROW(160), ROW(168), ROW(176), ROW(184),
  ROW(192), ROW(200), ROW(208), ROW(216), ROW(224), ROW(232), ROW(240), ROW(248),
#undef ROW
};

// ---- The byte sink ----

namespace {

// The failures of the sink, each told once until a byte goes through.
enum sinkFailure_t { SINK_SOCKET, SINK_CONNECT, SINK_SEND, SINK_FAILURES };

struct byteSink_t {
  int  socket = -1;
  bool told[SINK_FAILURES] = {};
  bool lastSent = false;  // the previous byte went out
};
byteSink_t sink;

void tellOnce(sinkFailure_t failure, const char *what, int error) {
  if(!sink.told[failure]) {
    sink.told[failure] = true;
    printf("Printer: %s failed (%s); the printed bytes are lost until a printer listens on 127.0.0.1:%d\n", what, strerror(error), PRINTER_PORT);
  }
}

void closeSink(void) {
  if(sink.socket >= 0) {
    close(sink.socket);
    sink.socket = -1;
  }
}

// A failure leaves sink.socket at -1, so the next byte tries again.
bool openSink(void) {
  if(sink.socket >= 0) {
    return true;
  }
  const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if(s < 0) {
    tellOnce(SINK_SOCKET, "opening the socket", errno);
    return false;
  }
  sockaddr_in address = {};
  address.sin_family      = AF_INET;
  address.sin_port        = htons(PRINTER_PORT);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // On a datagram socket connect sends nothing. It fixes the peer, so that send needs no address
  // and can report a refusal from the loopback.
  if(connect(s, (const sockaddr *)&address, sizeof(address)) != 0) {
    tellOnce(SINK_CONNECT, "connecting the socket", errno);
    close(s);
    return false;
  }
  sink.socket = s;
  return true;
}

} // namespace

void resetByteSink(void) {
  // Closing comes first: the assignment sets socket to -1 and would otherwise lose the open
  // descriptor.
  closeSink();
  sink = byteSink_t{};
}

void sendByteIR(uint8_t byte) {
  if(!openSink()) {
    return;
  }
  if(send(sink.socket, &byte, 1, MSG_NOSIGNAL) == 1) {
    // Without a listener the loopback refuses every other byte (the
    // refusal of one byte is reported by the next send), so only two bytes
    // in a row show that a printer listens again.
    if(sink.lastSent) {
      for(bool &told : sink.told) {
        told = false;
      }
    }
    sink.lastSent = true;
    return;
  }
  sink.lastSent = false;
  // Saved before tellOnce, whose printf may change errno.
  const int error = errno;
  tellOnce(SINK_SEND, "sending a byte", error);
  if(error != ECONNREFUSED) {
    // Anything but a refusing listener may be a broken socket: the next
    // byte tries a new one.
    closeSink();
  }
}

void printIR(uint8_t byte) {
  sendByteIR(byte);
  if(fnTimerGetStatus(TO_CL_DROP) == TMR_RUNNING) {
    fnTimerStart(TO_CL_DROP, TO_CL_DROP, 500);
  }
}

// ---- The line ----

void printAdvance(uint8_t newLineMode) {
  (void)newLineMode;
  printerColumn = 0;
  printIR(10);
  if(printerState.print_blank_line != 0) {
    printIR(10);
  }
}

void printTab(uint16_t column) {
  if(column < printerColumn) {
    printAdvance(0);
  }
  if(printerColumn < column) {
    // The remainder of the move by 7 goes out as blank graphic columns, and whole cells follow as
    // spaces: from column 0 to 10 that is 3 blank columns and one space.
    uint16_t blankColumns = (uint16_t)((column - printerColumn) % 7);
    // A space at column 0 would be only 6 columns wide, so a multiple of 7 from there sends its
    // first 7 columns as graphics: column 14 takes 7 blanks and one space.
    if(blankColumns == 0 && printerColumn == 0 && column > 6) {
      blankColumns = 7;
    }
    printerColumn = (uint16_t)(printerColumn + blankColumns);
    if(blankColumns != 0) {
      printIR(27);
      printIR((uint8_t)blankColumns);
      for(uint16_t i = 0; i < blankColumns; i++) {
        printIR(0);
      }
    }
    for(uint16_t blanks = (uint16_t)((column - printerColumn) / 7); blanks > 0; blanks--) {
      printIR(' ');
    }
    printerColumn = column;
  }
}

// Counts the cell before its byte goes out. At column 166 a width of 7 gives 173, so a line feed
// comes first and the cell, now at column 0, counts 6.
void wrap(uint8_t width) {
  if(width + printerColumn > PRINTER_LINE_COLUMNS) {
    printAdvance(0);
    if(width == 7) {
      width = 6;
    }
  }
  printerColumn = (uint16_t)(printerColumn + width);
}

// A full line adds up as 6 + 22 * 7 + 6 = 166.
static uint8_t cellWidth(void) {
  return (printerColumn == 0 || printerColumn == 160) ? 6 : 7;
}

// Drops the top bit of the glyph code and takes the first byte with that code point: 0x80B0
// becomes 0x00B0, which stands at bytes 145 and 179, so 145 is returned.
uint8_t charMap(uint16_t charCode) {
  const uint16_t codePoint = charCode & 0x7fff;
  for(int byte = 128; byte <= 254; byte++) {
    if(hp82240CharMap[byte] == codePoint) {
      return (uint8_t)byte;
    }
  }
  return 0;
}

// ---- Graphics ----

void printGraphic(uint8_t n, const uint8_t *bytes) {
  if(n == 0) {
    return;
  }
  printIR(27);
  printIR(n);
  for(uint8_t i = 0; i < n; i++) {
    printIR(bytes[i]);
  }
}

void printGraphic8(uint8_t n, const uint8_t *columns) {
  if(n == 0) {
    return;
  }
  // A glyph of 5 columns takes 7 when it starts at 1..159, but 6 at column 0 (no left gap) and
  // from 160 on (no right gap). printerColumn may change only after the bytes, because the two
  // tests below read the starting column.
  const uint8_t length = (uint8_t)((printerColumn >= 1 && printerColumn <= 159) ? n + 2 : n + 1);
  printIR(27);
  printIR(length);
  if(printerColumn != 0) {
    printIR(0);
  }
  for(uint8_t i = 0; i < n; i++) {
    printIR(columns[i]);
  }
  if(printerColumn <= 159) {
    printIR(0);
  }
  printerColumn = (uint16_t)(printerColumn + length);
}

void printGraphic24(uint8_t n, const uint8_t *bytes) {
  if(n == 0) {
    return;
  }
  printerColumn = (uint16_t)(printerColumn + n);
  static constexpr uint8_t header[] = {27, 0, 42, 33};
  for(uint8_t b : header) {
    printIR(b);
  }
  printIR((uint8_t)(n / 3));
  printIR(0);
  for(uint8_t i = 0; i < n; i++) {
    printIR(bytes[i]);
  }
}

void printGlyph8(uint16_t charCode) {
  // The last glyph (code 0) is not part of the search.
  int low = 0;
  int high = printerFont8.numberOfGlyphs - 2;
  // The binary search needs the glyphs in ascending charCode; found keeps this last glyph when
  // nothing matches.
  const glyphPrinter_t *found = &printerFont8.glyphs[printerFont8.numberOfGlyphs - 1];
  while(low <= high) {
    const int middle = (low + high) / 2;
    const uint16_t code = printerFont8.glyphs[middle].charCode;
    if(code == charCode) {
      found = &printerFont8.glyphs[middle];
      break;
    }
    if(code < charCode) {
      low = middle + 1;
    }
    else {
      high = middle - 1;
    }
  }
  printGraphic8(5, found->data);
}

void printMartelGlyph(uint16_t charCode) {
  const glyphMartelPrinter_t *found = nullptr;
  int low = 0;
  int high = martelFont24.numberOfGlyphs - 2;
  while(low <= high) {
    const int middle = (low + high) / 2;
    const uint16_t code = martelFont24.glyphs[middle].charCode;
    if(code == charCode) {
      found = &martelFont24.glyphs[middle];
      break;
    }
    if(code < charCode) {
      low = middle + 1;
    }
    else {
      high = middle - 1;
    }
  }
  if(found == nullptr) {
    printGlyph8(charCode);
    return;
  }
  printGraphic24(48, found->data);
  printerColumn = (uint16_t)(printerColumn + 8);
}

// ---- Texts ----

void setPrinterSBI(bool on) {
  printerIconEnabled = on;
  setSystemFlagChanged(SETTING_PRINTERICON);
  showHidePrinter();
}

void printLine(const char *text, bool lineFeed) {
  setPrinterSBI(true);
  if(printerState.print_mode == PMODE_DEFAULT) {
    for(const uint8_t *c = (const uint8_t *)text; *c != 0; c++) {
      if(c[0] == 0x06 && c[1] == 0x06) {
        continue;
      }
      // A lead byte of 0x80 or more opens a two-byte glyph. A lone one at the end stops the loop,
      // since stepping over it would also skip the NUL.
      if(c[0] >= 0x80) {
        if(c[1] == 0) {
          break;
        }
        const uint16_t code = (uint16_t)(c[0] * 256 + c[1]);
        c++;
        // The printer's own character set comes first; a glyph without a byte there is drawn as
        // graphics, or left out when the model is neither of the two below.
        const uint8_t byte = charMap(code);
        if(byte != 0) {
          wrap(cellWidth());
          printIR(byte);
        }
        else if(printerState.printer_model == PRINTER_HP) {
          printGlyph8(code);
        }
        else if(printerState.printer_model == PRINTER_MARTEL) {
          printMartelGlyph(code);
        }
        continue;
      }
      wrap(cellWidth());
      printIR(c[0]);
    }
  }
  if(lineFeed) {
    printAdvance(0);
  }
  setPrinterSBI(false);
}

static void printRightAligned(const char *text, uint16_t right, bool lineFeed) {
  // The last cell of a line is 6 columns wide, hence the minus 1. Three glyphs need 20, so with
  // right at 166 the head goes to 146 and the cells end at 153, 160 and 166.
  int width = stringGlyphLength(text) * 7 - 1;
  // A text too wide for the space left starts where the head is and wraps in printLine; an empty
  // one has width -1 and moves nothing.
  if(width >= right - printerColumn) {
    width = right - printerColumn;
  }
  if(width > 0) {
    printTab((uint16_t)(right - width));
  }
  printLine(text, lineFeed);
}

void printJustified(const char *text) {
  printRightAligned(text, PRINTER_LINE_COLUMNS, true);
}

void printJustifiedLeft(const char *text) {
  printRightAligned(text, 76, false);
}

uint16_t getLineDelay(void) {
  return 0;
}

void setLineDelay(uint16_t delay) {
  (void)delay;
}
