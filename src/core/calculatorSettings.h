// The settings that every part of the calculator reads: the input default,
// the angular mode, significant digits, the display format with its digit
// grouping and radix mark, and the texts of integers, times and fractions.
// The settings items change them, the reset gives them their defaults
// (the display part through resetDisplaySettings) and the backup file keeps
// them between runs.
#pragma once

#include <cstdint>

// Input default: the type of a typed integer and of a cleared register
#define ID_OMBRI   0
#define ID_DP      2
#define ID_CPXDP   4
#define ID_LI      7

extern uint8_t Input_Default;       // ID_OMBRI, ID_DP, ID_CPXDP or ID_LI; reset ID_OMBRI
constexpr uint8_t INPUT_DEFAULT_AT_RESET = ID_OMBRI;
extern uint8_t currentAngularMode;  // amDegree, amRadian, ...; reset amDegree
extern uint8_t significantDigits;   // SDIGS: 1..34, 0 read as 34
extern uint8_t fractionDigits;      // digits of the fraction tolerance

// Display formats (displayFormat)
#define DF_ALL  0
#define DF_FIX  1
#define DF_SCI  2
#define DF_ENG  3
#define DF_SF   4   // SIG: significant figures
#define DF_UN   5   // UNIT: engineering form with SI or binary prefixes

#define NUMBER_OF_DISPLAY_DIGITS  20   // digits of a stack line

extern uint8_t  displayFormat;               // DF_ALL .. DF_UN; reset DF_ALL
extern uint8_t  displayFormatDigits;         // n of the format, 0..19; reset 3
extern int16_t  exponentLimit;               // RNG: largest exponent shown, 99..6145; reset 6145
extern int16_t  exponentHideLimit;           // HIDE: 0 off, else 12..99; reset 0
extern uint8_t  IrFractionsCurrentStatus;    // irrational-fraction display allowed now; reset 1
extern uint8_t  DM_Cycling;                  // 1 after FSE has stepped the format, 0 after any other format item; reset 0

// The display format at start, which RESET and resetDisplaySettings give
// back; so does IrFractionsCurrentStatus.
constexpr uint8_t DISPLAY_FORMAT_AT_RESET        = DF_ALL;
constexpr uint8_t DISPLAY_FORMAT_DIGITS_AT_RESET = 3;
constexpr uint8_t IR_FRACTIONS_STATUS_AT_RESET   = 1;

// Grouping and radix mark. The gap items are item numbers whose softmenu
// name is the glyph; 0 means no separator.
extern uint16_t gapItemLeft;                 // integer groups; reset ITM_SPACE_PUNCTUATION
extern uint16_t gapItemRight;                // fraction groups; reset ITM_SPACE_PUNCTUATION
extern uint16_t gapItemRadix;                // radix mark; reset ITM_PERIOD
extern uint8_t  grpGroupingLeft;             // digits per integer group, 0 none; reset 3
extern uint8_t  grpGroupingGr1Left;          // digits of the lowest integer group, 0 = grpGroupingLeft; reset 0
extern uint8_t  grpGroupingGr1LeftOverflow;  // leading digits that keep a one-digit-longer integer whole, 0 off; reset 0
extern uint8_t  grpGroupingRight;            // digits per fraction group, 0 none; reset 3

// How the BCD view shows its digits (bcdDisplaySign); the values are the
// item numbers of the three BCD items.
#define BCDu   218   // plain digits
#define BCD9c  219   // nines' complement
#define BCD10c 220   // tens' complement

extern uint8_t     bcdDisplaySign;            // BCDu, BCD9c, BCD10c; reset BCDu
constexpr uint8_t  BCD_DISPLAY_SIGN_AT_RESET = BCDu;
extern uint8_t     displayStackSHOIDISP;      // dSI: stack lines given to X shown in other bases, 0..3; reset 0
extern uint8_t     dispBase;                  // base of the long-integer base lines, 2..16; 0 off; reset 0
extern uint8_t     timeDisplayFormatDigits;   // TDISP 0..19; reset 0

extern uint32_t    denMax;                    // DMX: largest denominator of fractions; reset 64

// The rounding mode (RM_HALF_EVEN .. RM_FLOOR): sets roundingMode and the
// rounding of ctxtReal34 with it, so that every register-form operation
// rounds as the user chose. Everything that changes the mode (RMODE,
// RCLCFG, the reset and the profiles) goes through here; a value outside
// the modes changes nothing.
void setRoundingMode(uint8_t mode);

// Classic display: SDIGS at most 16 (a stored 0 counts as 34), one stack
// line, RNG 99, typed numbers become reals, and the normal or number-entry
// mode.
bool displayIsClassic(void);
