// The geometry of the calculator face: where the LCD, the six softkeys and
// the 37 keys stand in the window, in both orientations. The window builds
// its widgets from these tables and the face generator draws the background
// pictures from the same tables, so picture and keys always line up.
//
// Plain data, no toolkit types: used by the shell and by the build-time
// picture generator. All coordinates are pixels of the window's fixed
// container, top-left corners.
#pragma once

#include <cstdint>

#define FACE_PORTRAIT_WIDTH      526
#define FACE_PORTRAIT_HEIGHT     980
#define FACE_LANDSCAPE_WIDTH    1000
#define FACE_LANDSCAPE_HEIGHT    540

#define FACE_LCD_X                63
#define FACE_LCD_Y                72
#define FACE_LCD_WIDTH           400
#define FACE_LCD_HEIGHT          240

#define FACE_SOFTKEY_COUNT         6
#define FACE_SOFTKEY_X0           45
#define FACE_SOFTKEY_PITCH        78
#define FACE_SOFTKEY_Y           376
#define FACE_SOFTKEY_WIDTH        47
// Heights come from the style sheet; these are the heights it gives
// (res/pelmo_pre.css) and the wells of the face are drawn for them.
#define FACE_SOFTKEY_HEIGHT       36
#define FACE_KEY_HEIGHT           36

#define FACE_KEY_COUNT            37
// Keys stand at the portrait place plus this shift in landscape.
#define FACE_LANDSCAPE_KEY_DX    499
#define FACE_LANDSCAPE_KEY_DY   (-420)

typedef struct {
  char    code[3];     // the key string handed to the keyboard layer, "00" to "36"
  uint8_t row;         // 2 to 8
  uint8_t column;      // 1 to 6
  int16_t dx;          // x from the key origin x0
  int16_t width;       // button width
  int16_t twinWidth;   // width of the alpha-mode twin, 0 when the key has none
} faceKey_t;

// The keys in key-code order (index = key code).
extern const faceKey_t faceKeys[FACE_KEY_COUNT];

// Portrait y of the keys of a row (2 to 8).
int16_t faceRowPortraitY(uint8_t row);
// Key origin x0 and the y of a row in the chosen orientation.
int16_t faceKeyX0(bool landscape);
int16_t faceRowY(uint8_t row, bool landscape);
// Top-left corner of key code k (0..36) in the chosen orientation.
int16_t faceKeyX(uint8_t k, bool landscape);
int16_t faceKeyY(uint8_t k, bool landscape);
// Window size of the orientation.
int16_t faceWidth(bool landscape);
int16_t faceHeight(bool landscape);
