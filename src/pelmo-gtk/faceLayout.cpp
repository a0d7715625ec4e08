/*
 * Works out key positions and window sizes for both face orientations from one portrait table: a
 * key's row picks its y, its dx is added to the key origin, and landscape adds a constant shift to
 * each.
 */
#include "pelmo-gtk/faceLayout.h"

#define W47  47
#define W56  56

// Order matters, since lookups index by key code. Key 12 spans two columns (78 + 47 = 125), so its
// neighbour starts at 156. Both column grids end at the same right edge: 390 + 47 = 381 + 56 =
// 437.
const faceKey_t faceKeys[FACE_KEY_COUNT] = {
  {"00", 2, 1,   0, W47, W47}, {"01", 2, 2,  78, W47, W47}, {"02", 2, 3, 156, W47, W47},
  {"03", 2, 4, 234, W47, W47}, {"04", 2, 5, 312, W47, W47}, {"05", 2, 6, 390, W47, W47},
  {"06", 3, 1,   0, W47, W47}, {"07", 3, 2,  78, W47, W47}, {"08", 3, 3, 156, W47, W47},
  {"09", 3, 4, 234, W47, W47}, {"10", 3, 5, 312, W47, W47}, {"11", 3, 6, 390, W47, W47},
  {"12", 4, 1,   0, 125,   0}, {"13", 4, 2, 156, W47, W47}, {"14", 4, 3, 234, W47, W47},
  {"15", 4, 4, 312, W47, W47}, {"16", 4, 5, 390, W47,   0},
  {"17", 5, 1,   0, W47,   0}, {"18", 5, 2,  96, W56, W56}, {"19", 5, 3, 191, W56, W56},
  {"20", 5, 4, 286, W56, W56}, {"21", 5, 5, 381, W56, W56},
  {"22", 6, 1,   0, W47,   0}, {"23", 6, 2,  96, W56, W56}, {"24", 6, 3, 191, W56, W56},
  {"25", 6, 4, 286, W56, W56}, {"26", 6, 5, 381, W56, W56},
  {"27", 7, 1,   0, W47, W47}, {"28", 7, 2,  96, W56, W56}, {"29", 7, 3, 191, W56, W56},
  {"30", 7, 4, 286, W56, W56}, {"31", 7, 5, 381, W56, W56},
  {"32", 8, 1,   0, W47,   0}, {"33", 8, 2,  96, W56, W56}, {"34", 8, 3, 191, W56, W56},
  {"35", 8, 4, 286, W56, W56}, {"36", 8, 5, 381, W56, W56},
};

// Tabulated because the row steps are uneven, 74 then 75 pixels; rows outside 2 to 8 give 0.
int16_t faceRowPortraitY(uint8_t row) {
  static const int16_t rowY[7] = {450, 524, 598, 673, 748, 823, 898};
  return (row >= 2 && row <= 8) ? rowY[row - 2] : 0;
}

int16_t faceKeyX0(bool landscape) {
  return landscape ? 45 + FACE_LANDSCAPE_KEY_DX : 45;
}

int16_t faceRowY(uint8_t row, bool landscape) {
  return (int16_t)(faceRowPortraitY(row) + (landscape ? FACE_LANDSCAPE_KEY_DY : 0));
}

// Key 13 stands at x 45 + 156 = 201, in landscape at 700; codes past the table give 0.
int16_t faceKeyX(uint8_t k, bool landscape) {
  return k < FACE_KEY_COUNT ? (int16_t)(faceKeyX0(landscape) + faceKeys[k].dx) : 0;
}

int16_t faceKeyY(uint8_t k, bool landscape) {
  return k < FACE_KEY_COUNT ? faceRowY(faceKeys[k].row, landscape) : 0;
}

int16_t faceWidth(bool landscape) {
  return landscape ? FACE_LANDSCAPE_WIDTH : FACE_PORTRAIT_WIDTH;
}

int16_t faceHeight(bool landscape) {
  return landscape ? FACE_LANDSCAPE_HEIGHT : FACE_PORTRAIT_HEIGHT;
}
