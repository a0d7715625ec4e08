// ttf2RasterFonts: builds the calculator's three LCD bitmap fonts as C++ data.
//
//   ttf2RasterFonts OUTPUT_FOLDER RECIPES PIXEL_ART COLLATION ROLE=FONT_FILE...
//
// writes OUTPUT_FOLDER/rasterFonts.cpp with numericFont (32-row lines),
// standardFont (20-row lines) and tinyFont (8-row lines). The roles name the
// font files the glyphs are rasterised from with FreeType:
//   sansBold, sans, monoBold, mono   numeric and standard fonts (DejaVu, narrowed to 90 %)
//   fixed5x8, fixed4x6               tiny font, its small forms and those of the standard font
//
// Rules of this file:
//  1. The code lists of the fonts below are the calculator's; every count is
//     checked before anything is written.
//  2. A glyph is the font's rendering of the code's Unicode character (the code
//     with bit 15 cleared) unless RECIPES gives it a recipe: a composition of
//     rendered characters, a shape drawn here, or a PIXEL_ART picture. Every
//     glyph that is not a plain rendering is listed on standard output.
//  3. Every glyph gets its font's full height; a glyph too wide or too high for
//     its font is rendered again, narrower or smaller, until it fits.
//  4. The standard font carries collation ranks from COLLATION: one group per
//     line; the ranks count up from 1 over all glyphs in file order, and every
//     glyph's rank1 is the rank of the first glyph of its group.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void fail(const char *format, ...) {
  va_list args;
  va_start(args, format);
  fprintf(stderr, "ttf2RasterFonts: ");
  vfprintf(stderr, format, args);
  fprintf(stderr, "\n");
  va_end(args);
  exit(1);
}

// ---------------------------------------------------------------- the fonts

// The codes of each font, ranges inclusive.
const char *numericCodes =
  "0020..005F, 0061..007A, 007C, 007E..007F, 80A1..80A3, 80A5, 80A7, 80B0..80B1, 80B5, 80B7, 80BF, "
  "80D7..80D8, 80EE, 80F7, 8135, 8137, 8175, 8177, 8232..8233, 82B0, 82B3, 82BC, 82E3, 8378..8379, "
  "837F..8383, 838B, 838D, 8391..83A9, 83B1..83C1, 83C3..83C9, 83D1, 83D5, 83D8..83D9, 83DC..83DD, "
  "83E0..83E1, 9D40, 9D4D, 9DA0, 9E9D, 9E9F, A003, A005, A007..A008, A00A, A018..A019, A01C..A01D, "
  "A024, A073, A080..A08B, A08F, A09E..A09F, A0AC, A102, A10E..A110, A113, A115, A11A, A11D, "
  "A124..A125, A145, A147..A149, A160..A16B, A190..A193, A1C0, A1C4, A1C8, A1CA, A1D2, A1D4, A205, "
  "A20F, A211, A219..A21C, A21E, A221, A22B, A248, A260, A264..A265, A295..A298, A29A, A2C5, A393, "
  "A399, A3A1..A3A6, A3E6, A3F1, A427..A429, A42D..A42E, A460..A46F, A473..A47D, A482..A4EA, "
  "A4F5..A4FF, A67A, A788..A789, A9D6, AB60..AB63, AC64..AC66, AC6F";

const char *standardCodes =
  "0020..005F, 0061..007F, 80A1..80A3, 80A5, 80A7, 80A9, 80AB..80AC, 80B0..80B1, 80B5, 80B7, "
  "80BB..80BD, 80BF..80DD, 80DF..80FD, 80FF, 8101..8107, 810C..811B, 811E..811F, 8127, 812A..8131, "
  "8135, 8137, 8139..813A, 813D..813E, 8141..8144, 8147..8148, 814C..814F, 8152..8155, 8158..815B, "
  "815E..8165, 8168..816F, 8172..817F, 8232..8233, 82B0, 82B3, 82BC, 82E3, 8378..8379, 837F..8383, "
  "838B, 838D, 8390..83CE, 83D1, 83D5, 83D8..83D9, 83DC..83DD, 83E0..83E1, 8450..8458, 9D40, 9D4D, "
  "9DA0, 9E9D, 9E9F, A003..A008, A00A, A018..A01F, A026..A027, A073, A080..A08B, A08F, A09E..A09F, "
  "A0AC, A102, A10E..A110, A113, A115, A11A, A11D, A124..A125, A138, A145, A147..A149, A160..A16B, "
  "A190..A195, A1B5, A1C0, A1C4, A1C9, A1CB..A1CC, A1D2, A1D4, A1E0..A1E3, A1E7, A1E9, A201..A209, "
  "A20B..A20C, A20E..A20F, A211, A213, A218..A230, A236, A243, A248, A254, A258..A259, A260..A261, "
  "A264..A265, A26A..A26B, A282, A284, A295..A29A, A2A2, A2A4..A2A5, A2BB..A2BD, A2C5, A31A..A31B, "
  "A38C, A393, A399, A3A1..A3A6, A3B5, A3E6, A3F1, A3FB, A421..A423, A425..A435, A460..A46F, A47D, "
  "A482..A4EA, A5A2, A5A6, A5C7..A5C8, A5ED..A5EF, A610, A612, A67A..A67B, A67E, A713, A788..A789, "
  "A9BF, A9D6, A9F0..A9F1, AB60..AB63, AC64..AC66, AC6F";

const char *tinyCodes =
  "0020..007E, 80A1..80FF, 8101..8131, 8139..813A, 813D..813E, 8141..8144, 8147..8148, 814C..814F, "
  "8152..8155, 8158..815B, 815E..8165, 8168..816F, 8172..817F, 8192, 8232..8233, 8378..8379, 837F, "
  "8390..83A1, 83A3..83CE, 83D8..83D9, 83DC..83DD, 83E0..83E1, A004..A005, A007, A018..A01F, "
  "A026..A027, A073, A080..A08B, A08F, A09E..A09F, A0AC, A102, A10E..A10F, A115, A11A, A11D, A124, "
  "A148..A149, A160..A16B, A190..A193, A195, A1C0, A1C4, A1C9, A1CB..A1CC, A1D2, A1E0..A1E3, A1E7, "
  "A1E9, A200..A209, A20B..A20C, A20E..A20F, A213, A218..A230, A236, A243, A248, A254, A258..A259, "
  "A260..A261, A264..A265, A26A..A26B, A295..A29A, A2A2, A2A4..A2A5, A2BB..A2BD, A2C5, A31A..A31B, "
  "A38C, A399, A3A1..A3A6, A3B5, A3F1, A421..A423, A425..A434, A460..A46F, A47D, A482..A4E9, "
  "A67A..A67B, A67E, A713, A788..A789, AB60..AB63, AC64..AC66, AC6F";

enum chain_t { CHAIN_MAIN, CHAIN_BOLD, CHAIN_SMALL };

struct fontSpec_t {
  const char *name;
  char        letter;           // N, S or T in the recipe and pixel-art files
  int         id;
  const char *codes;
  int         numberOfGlyphs;
  int         oneByteGlyphs;
  int         height;           // full height of every glyph
  int         ascent;           // rows above the baseline
  int         maxWidth;         // largest bitmap width
  double      size;             // pixel size of the outline faces, 0 for bitmap faces
  double      hscale;           // width of the outline faces' glyphs
  bool        ranks;
  std::vector<std::string> chains[3];  // face roles tried in turn
  // Small forms (sup, sub, mini) come from the small chain, else from the main
  // chain at smallScale of the size; superscripts are raised and subscripts
  // lowered by rows.
  double      smallScale;
  int         supRaise;
  int         subLower;
};

std::vector<fontSpec_t> fontSpecs = {
  {"numericFont", 'N', 0, numericCodes, 441, 93, 32, 25, 23, 26.0, 0.9, false,
   {{"sansBold", "sans", "monoBold", "mono"}, {"sansBold", "monoBold"}, {}},
   0.62, 10, 4},
  {"standardFont", 'S', 1, standardCodes, 693, 95, 20, 15, 16, 14.0, 0.9, true,
   {{"sans", "mono"}, {"sansBold", "monoBold"}, {"fixed5x8"}},
   0.64, 5, 3},
  {"tinyFont", 'T', 2, tinyCodes, 664, 95, 8, 7, 6, 0.0, 1.0, false,
   {{"fixed5x8"}, {"fixed5x8"}, {"fixed4x6"}},
   1.0, 2, 1},
};

std::vector<uint16_t> expandCodes(const char *list) {
  std::vector<uint16_t> codes;
  std::string text(list);
  std::stringstream stream(text);
  std::string item;
  while(std::getline(stream, item, ',')) {
    unsigned first, last;
    if(sscanf(item.c_str(), " %x..%x", &first, &last) == 2) {
    }
    else if(sscanf(item.c_str(), " %x", &first) == 1) {
      last = first;
    }
    else {
      fail("bad code list item \"%s\"", item.c_str());
    }
    for(unsigned code = first; code <= last; code++) {
      codes.push_back((uint16_t)code);
    }
  }
  return codes;
}

void checkCodes(const fontSpec_t &spec, const std::vector<uint16_t> &codes) {
  int oneByte = 0, twoBytes = 0;
  for(size_t i = 0; i < codes.size(); i++) {
    uint16_t code = codes[i];
    if(i > 0 && code <= codes[i - 1]) {
      fail("%s: codes not strictly ascending at %04X", spec.name, code);
    }
    if(code < 0x80) {
      if(code < 0x20) {
        fail("%s: control code %04X", spec.name, code);
      }
      oneByte++;
    }
    else {
      int block = code >> 8;
      bool inBlocks = (block >= 0x80 && block <= 0x84) || block == 0x9D || block == 0x9E || (block >= 0xA0 && block <= 0xAC);
      if(!inBlocks) {
        fail("%s: code %04X outside the two-byte blocks", spec.name, code);
      }
      twoBytes++;
    }
  }
  if((int)codes.size() != spec.numberOfGlyphs || oneByte != spec.oneByteGlyphs || twoBytes != spec.numberOfGlyphs - spec.oneByteGlyphs) {
    fail("%s: %zu glyphs (%d one-byte, %d two-byte), expected %d (%d, %d)", spec.name, codes.size(), oneByte, twoBytes,
         spec.numberOfGlyphs, spec.oneByteGlyphs, spec.numberOfGlyphs - spec.oneByteGlyphs);
  }
  if(codes.front() != 0x20 || codes.back() != 0xAC6F) {
    fail("%s: the first glyph must be the space and the last 0xAC6F", spec.name);
  }
}

// ---------------------------------------------------------------- sprites

// A glyph under construction: dark pixels around the pen position. x grows to
// the right, y is the row counted upwards from the baseline (row 0 is the first
// row above it, row -1 the first below).
struct sprite_t {
  std::set<std::pair<int, int>> pixels;  // (x, y)
  int advance = 0;

  bool empty() const { return pixels.empty(); }
  int minX() const { int m = 1 << 20; for(auto &p : pixels) m = std::min(m, p.first); return m; }
  int maxX() const { int m = -(1 << 20); for(auto &p : pixels) m = std::max(m, p.first); return m; }
  int minY() const { int m = 1 << 20; for(auto &p : pixels) m = std::min(m, p.second); return m; }
  int maxY() const { int m = -(1 << 20); for(auto &p : pixels) m = std::max(m, p.second); return m; }
  bool has(int x, int y) const { return pixels.count({x, y}) != 0; }
  void set(int x, int y) { pixels.insert({x, y}); }
  void unset(int x, int y) { pixels.erase({x, y}); }
};

sprite_t shifted(const sprite_t &s, int dx, int dy) {
  sprite_t r;
  for(auto &p : s.pixels) {
    r.set(p.first + dx, p.second + dy);
  }
  r.advance = s.advance + dx;
  return r;
}

void paint(sprite_t &into, const sprite_t &s, int dx, int dy) {
  for(auto &p : s.pixels) {
    into.set(p.first + dx, p.second + dy);
  }
}

void fillRect(sprite_t &s, int x0, int y0, int x1, int y1) {  // inclusive corners
  for(int x = std::min(x0, x1); x <= std::max(x0, x1); x++) {
    for(int y = std::min(y0, y1); y <= std::max(y0, y1); y++) {
      s.set(x, y);
    }
  }
}

// ---------------------------------------------------------------- faces

FT_Library library;

struct face_t {
  std::string role;
  std::string path;
  FT_Face     face = nullptr;
  bool        bitmap = false;
};

std::map<std::string, face_t> faces;

void openFace(const std::string &role, const std::string &path) {
  face_t f;
  f.role = role;
  f.path = path;
  if(FT_New_Face(library, path.c_str(), 0, &f.face)) {
    fail("cannot open the font file %s", path.c_str());
  }
  f.bitmap = !FT_IS_SCALABLE(f.face);
  if(f.bitmap && FT_Select_Size(f.face, 0)) {
    fail("cannot select the bitmap size of %s", path.c_str());
  }
  faces[role] = f;
}

face_t &faceOf(const std::string &role) {
  auto it = faces.find(role);
  if(it == faces.end()) {
    fail("no font file given for the role %s", role.c_str());
  }
  return it->second;
}

bool faceHas(face_t &f, uint32_t cp) {
  return FT_Get_Char_Index(f.face, cp) != 0;
}

// Renders one character, monochrome, at the pixel size, narrowed by hscale.
sprite_t renderChar(face_t &f, uint32_t cp, double size, double hscale) {
  if(!f.bitmap) {
    if(FT_Set_Char_Size(f.face, 0, (FT_F26Dot6)std::lround(size * 64.0), 72, 72)) {
      fail("cannot set size %.2f of %s", size, f.path.c_str());
    }
    FT_Matrix matrix = {(FT_Fixed)std::lround(hscale * 65536.0), 0, 0, 0x10000};
    FT_Set_Transform(f.face, &matrix, nullptr);
  }
  if(FT_Load_Char(f.face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) {
    fail("cannot render U+%04X from %s", cp, f.path.c_str());
  }
  FT_GlyphSlot slot = f.face->glyph;
  const FT_Bitmap &bitmap = slot->bitmap;
  sprite_t s;
  for(unsigned row = 0; row < bitmap.rows; row++) {
    for(unsigned col = 0; col < bitmap.width; col++) {
      const uint8_t *line = bitmap.buffer + (ptrdiff_t)row * bitmap.pitch;
      bool dark = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (line[col / 8] & (0x80 >> (col % 8))) != 0 : line[col] >= 128;
      if(dark) {
        s.set(slot->bitmap_left + (int)col, slot->bitmap_top - 1 - (int)row);
      }
    }
  }
  s.advance = (int)((slot->advance.x + 32) >> 6);
  if(!f.bitmap) {
    FT_Set_Transform(f.face, nullptr, nullptr);
  }
  return s;
}

// ---------------------------------------------------------------- recipes

struct expr_t {
  bool                isList = false;
  bool                isString = false;
  std::string         atom;
  std::vector<expr_t> items;
};

struct recipe_t {
  std::string fonts;   // letters of the fonts it applies to
  uint16_t    first, last;
  expr_t      expr;
  std::string text;
  int         line;
};

std::vector<recipe_t> recipes;

struct art_t {
  std::vector<std::string> rows;
};
std::map<std::pair<std::string, char>, art_t> pixelArt;  // (name, font letter)

void tokenize(const std::string &text, std::vector<std::string> &tokens, int line) {
  size_t i = 0;
  while(i < text.size()) {
    char c = text[i];
    if(isspace((unsigned char)c)) {
      i++;
    }
    else if(c == '#') {
      break;
    }
    else if(c == '(' || c == ')') {
      tokens.push_back(std::string(1, c));
      i++;
    }
    else if(c == '"') {
      size_t end = text.find('"', i + 1);
      if(end == std::string::npos) {
        fail("recipes line %d: unterminated string", line);
      }
      tokens.push_back(text.substr(i, end - i + 1));
      i = end + 1;
    }
    else {
      size_t start = i;
      while(i < text.size() && !isspace((unsigned char)text[i]) && text[i] != '(' && text[i] != ')') {
        i++;
      }
      tokens.push_back(text.substr(start, i - start));
    }
  }
}

expr_t parseExpr(const std::vector<std::string> &tokens, size_t &pos, int line) {
  if(pos >= tokens.size()) {
    fail("recipes line %d: expression expected", line);
  }
  expr_t e;
  const std::string &t = tokens[pos++];
  if(t == "(") {
    e.isList = true;
    while(pos < tokens.size() && tokens[pos] != ")") {
      e.items.push_back(parseExpr(tokens, pos, line));
    }
    if(pos >= tokens.size()) {
      fail("recipes line %d: missing )", line);
    }
    pos++;
    if(e.items.empty() || e.items[0].isList || e.items[0].isString) {
      fail("recipes line %d: a list starts with an operation", line);
    }
  }
  else if(t == ")") {
    fail("recipes line %d: unexpected )", line);
  }
  else if(t[0] == '"') {
    e.isString = true;
    e.atom = t.substr(1, t.size() - 2);
  }
  else {
    e.atom = t;
  }
  return e;
}

std::vector<std::string> readLines(const std::string &path) {
  std::ifstream in(path);
  if(!in) {
    fail("cannot read %s", path.c_str());
  }
  std::vector<std::string> lines;
  std::string line;
  while(std::getline(in, line)) {
    lines.push_back(line);
  }
  return lines;
}

void readRecipes(const std::string &path) {
  std::vector<std::string> lines = readLines(path);
  for(size_t n = 0; n < lines.size(); n++) {
    int lineNumber = (int)n + 1;
    std::vector<std::string> tokens;
    tokenize(lines[n], tokens, lineNumber);
    if(tokens.empty()) {
      continue;
    }
    if(tokens.size() < 3) {
      fail("recipes line %d: fonts, code and recipe expected", lineNumber);
    }
    recipe_t r;
    r.fonts = tokens[0];
    for(char c : r.fonts) {
      if(c != 'N' && c != 'S' && c != 'T') {
        fail("recipes line %d: unknown font letter %c", lineNumber, c);
      }
    }
    unsigned first, last;
    if(sscanf(tokens[1].c_str(), "%x..%x", &first, &last) == 2) {
    }
    else if(sscanf(tokens[1].c_str(), "%x", &first) == 1) {
      last = first;
    }
    else {
      fail("recipes line %d: bad code %s", lineNumber, tokens[1].c_str());
    }
    r.first = (uint16_t)first;
    r.last = (uint16_t)last;
    size_t pos = 2;
    r.expr = parseExpr(tokens, pos, lineNumber);
    if(pos != tokens.size()) {
      fail("recipes line %d: text after the recipe", lineNumber);
    }
    r.line = lineNumber;
    for(size_t k = 2; k < tokens.size(); k++) {
      r.text += (k > 2 && tokens[k] != ")" && tokens[k - 1] != "(" ? " " : "") + tokens[k];
    }
    recipes.push_back(r);
  }
}

void readPixelArt(const std::string &path) {
  std::vector<std::string> lines = readLines(path);
  std::string kind, name, fonts;
  std::vector<std::string> rows;
  auto finish = [&]() {
    if(name.empty()) {
      return;
    }
    for(char letter : fonts) {
      const fontSpec_t *spec = nullptr;
      for(auto &s : fontSpecs) {
        if(s.letter == letter) {
          spec = &s;
        }
      }
      if(spec == nullptr) {
        fail("pixel art %s: unknown font letter %c", name.c_str(), letter);
      }
      if(rows.empty() || (kind == "art" && (int)rows.size() != spec->height)) {
        fail("pixel art %s: %zu rows, the %s needs %d", name.c_str(), rows.size(), spec->name, spec->height);
      }
      pixelArt[{kind + " " + name, letter}].rows = rows;
    }
    name.clear();
    rows.clear();
  };
  for(size_t n = 0; n < lines.size(); n++) {
    const std::string &line = lines[n];
    if(line.rfind("art ", 0) == 0 || line.rfind("mark ", 0) == 0) {
      finish();
      std::stringstream s(line);
      s >> kind >> name >> fonts;
      if(name.empty() || fonts.empty()) {
        fail("pixel art line %zu: art (or mark) NAME FONTS expected", n + 1);
      }
    }
    else if(!line.empty() && line.find_first_not_of(".#") == std::string::npos && !name.empty()) {
      const std::string &row = line;
      if(!rows.empty() && row.size() != rows[0].size()) {
        fail("pixel art line %zu: rows of different lengths", n + 1);
      }
      rows.push_back(row);
    }
    else {
      finish();
    }
  }
  finish();
}

const recipe_t *recipeFor(const fontSpec_t &spec, uint16_t code) {
  const recipe_t *found = nullptr;
  for(auto &r : recipes) {
    if(code >= r.first && code <= r.last && r.fonts.find(spec.letter) != std::string::npos) {
      if(found != nullptr) {
        fail("%s: code %04X has recipes on lines %d and %d", spec.name, code, found->line, r.line);
      }
      found = &r;
    }
  }
  return found;
}

// ---------------------------------------------------------------- evaluation

struct context_t {
  const fontSpec_t *spec;
  double            scale = 1.0;   // of the font's pixel size
  double            hscale = 1.0;
  chain_t           chain = CHAIN_MAIN;
  std::string       onlyFace;      // a single face role instead of the chain
  int               index = 0;     // position of the code in its recipe's range
  std::set<std::string> *facesUsed;
};

sprite_t evaluate(const expr_t &e, const context_t &ctx);

double number(const expr_t &e) {
  if(e.isList || e.isString) {
    fail("number expected");
  }
  char *end;
  double v = strtod(e.atom.c_str(), &end);
  if(*end != 0) {
    fail("number expected, not %s", e.atom.c_str());
  }
  return v;
}

void needArgs(const expr_t &e, size_t n) {
  if(e.items.size() != n + 1) {
    fail("operation %s takes %zu arguments", e.items[0].atom.c_str(), n);
  }
}

sprite_t renderCodePoint(uint32_t cp, const context_t &ctx) {
  std::vector<std::string> roles;
  if(!ctx.onlyFace.empty()) {
    roles.push_back(ctx.onlyFace);
  }
  else {
    roles = ctx.spec->chains[ctx.chain];
  }
  if(ctx.onlyFace.empty() && ctx.chain == CHAIN_SMALL) {  // small forms a small face lacks: the font's own, smaller
    for(auto &role : ctx.spec->chains[CHAIN_MAIN]) {
      roles.push_back(role);
    }
  }
  for(auto &role : roles) {
    face_t &f = faceOf(role);
    if(faceHas(f, cp)) {
      ctx.facesUsed->insert(role);
      return renderChar(f, cp, ctx.spec->size * ctx.scale, ctx.hscale);
    }
  }
  fail("%s: no font of the chain has U+%04X", ctx.spec->name, cp);
}

int emPixels(const context_t &ctx, double em) {
  return (int)std::lround(em * ctx.spec->size * ctx.scale);
}

// Cap height in pixels at the context's size (the height of "H").
int capHeight(const context_t &ctx) {
  context_t plain = ctx;
  plain.chain = CHAIN_MAIN;
  plain.onlyFace.clear();
  sprite_t h = renderCodePoint('H', plain);
  return h.maxY() + 1;
}

// Side by side, by advance (gap < 0) or with gap blank columns between the inks.
sprite_t concatenate(const std::vector<sprite_t> &parts, int gap) {
  sprite_t r;
  int pen = 0;
  for(size_t i = 0; i < parts.size(); i++) {
    const sprite_t &p = parts[i];
    int dx = pen;
    if(gap >= 0 && i > 0 && !p.empty() && !r.empty()) {
      dx = r.maxX() + 1 + gap - p.minX();
    }
    paint(r, p, dx, 0);
    pen = dx + p.advance;
  }
  r.advance = pen;
  return r;
}

// A small form of arg, raised (shiftSign 1), lowered (-1) or on the baseline (0).
sprite_t small(const expr_t &arg, const context_t &ctx, int shiftSign) {
  context_t c = ctx;
  c.chain = CHAIN_SMALL;
  c.scale = ctx.scale * ctx.spec->smallScale;
  sprite_t s = evaluate(arg, c);
  int dy = shiftSign > 0 ? ctx.spec->supRaise : shiftSign < 0 ? -ctx.spec->subLower : 0;
  return shifted(s, 0, dy);
}

// Seven-segment digits of the classic look: segments a (top), b (top right),
// c (bottom right), d (bottom), e (bottom left), f (top left), g (middle),
// p a point, m a vertical bar through the middle (the plus sign).
sprite_t sevenSegments(const std::string &segments, const context_t &ctx) {
  int h = capHeight(ctx);
  int w = emPixels(ctx, 0.46);
  int t = std::max(2, emPixels(ctx, 0.085));
  int mid = h / 2;
  sprite_t s;
  auto horizontal = [&](int yTop) { fillRect(s, 1, yTop, w - 2, yTop - t + 1); };
  for(char c : segments) {
    switch(c) {
      case 'a': horizontal(h - 1); break;
      case 'g': horizontal(mid + t / 2); break;
      case 'd': horizontal(t - 1); break;
      case 'f': fillRect(s, 0, h - 2, t - 1, mid + 1); break;
      case 'b': fillRect(s, w - t, h - 2, w - 1, mid + 1); break;
      case 'e': fillRect(s, 0, mid - 1, t - 1, 1); break;
      case 'c': fillRect(s, w - t, mid - 1, w - 1, 1); break;
      case 'm': fillRect(s, w / 2 - t / 2, mid + w / 2 - 1, w / 2 - t / 2 + t - 1, mid - w / 2 + t); break;
      case 'p': fillRect(s, 0, t, t, 0); break;
      default: fail("unknown segment %c", c);
    }
  }
  int before = emPixels(ctx, 0.08);
  s = shifted(s, before, 0);
  s.advance = (segments == "p" ? t + 1 : w) + 2 * before;
  return s;
}

// A piece of a tall bracket of matrices: side l or r, part t (top), m, b (bottom).
sprite_t bracketPiece(const std::string &side, const std::string &part, const context_t &ctx) {
  const fontSpec_t &spec = *ctx.spec;
  int top = spec.ascent - 1, bottom = spec.ascent - spec.height;
  int stem = spec.letter == 'N' ? 2 : 1;
  int hook = spec.letter == 'N' ? 5 : spec.letter == 'S' ? 3 : 2;
  int margin = spec.letter == 'T' ? 0 : 1;
  sprite_t s;
  int y0 = part == "t" ? top - margin : top;
  int y1 = part == "b" ? bottom + margin : bottom;
  fillRect(s, 0, y0, stem - 1, y1);
  if(part == "t") {
    fillRect(s, 0, y0, hook - 1, y0 - stem + 1);
  }
  if(part == "b") {
    fillRect(s, 0, y1, hook - 1, y1 + stem - 1);
  }
  if(side == "r") {
    sprite_t m;
    for(auto &p : s.pixels) {
      m.set(hook - 1 - p.first, p.second);
    }
    s = m;
  }
  s = shifted(s, 1, 0);
  s.advance = hook + 2;
  return s;
}

sprite_t evaluate(const expr_t &e, const context_t &ctx) {
  if(e.isString) {
    std::vector<sprite_t> parts;
    for(char c : e.atom) {
      parts.push_back(renderCodePoint((unsigned char)c, ctx));
    }
    return concatenate(parts, -1);
  }
  if(!e.isList) {
    unsigned cp;
    char plus[8] = {0};
    if(sscanf(e.atom.c_str(), "u+%x%7s", &cp, plus) >= 1) {
      if(plus[0] != 0) {
        if(strcmp(plus, "+i") != 0) {
          fail("bad character %s", e.atom.c_str());
        }
        cp += (unsigned)ctx.index;
      }
      return renderCodePoint(cp, ctx);
    }
    fail("unknown atom %s", e.atom.c_str());
  }

  const std::string &op = e.items[0].atom;
  std::vector<expr_t> args(e.items.begin() + 1, e.items.end());
  if(op == "sup" || op == "sub" || op == "mini") {
    needArgs(e, 1);
    return small(args[0], ctx, op == "sup" ? 1 : op == "sub" ? -1 : 0);
  }
  if(op == "embolden") {  // every dark pixel also one column to the right
    needArgs(e, 1);
    sprite_t s = evaluate(args[0], ctx);
    sprite_t r = s;
    for(auto &p : s.pixels) {
      r.set(p.first + 1, p.second);
    }
    r.advance = s.advance + 1;
    return r;
  }
  if(op == "scale") {  // (scale FACTOR X): X at a fraction of the size, on the baseline
    needArgs(e, 2);
    context_t c = ctx;
    c.scale *= number(args[0]);
    return evaluate(args[1], c);
  }
  if(op == "hscale") {  // (hscale FACTOR X): X narrowed
    needArgs(e, 2);
    context_t c = ctx;
    c.hscale *= number(args[0]);
    return evaluate(args[1], c);
  }
  if(op == "bold") {
    needArgs(e, 1);
    context_t c = ctx;
    c.chain = CHAIN_BOLD;
    return evaluate(args[0], c);
  }
  if(op == "face") {  // (face ROLE X)
    needArgs(e, 2);
    context_t c = ctx;
    c.onlyFace = args[0].atom;
    return evaluate(args[1], c);
  }
  if(op == "cat" || op == "tcat" || op == "join") {  // side by side: by advance, one blank column apart, or GAP apart
    std::vector<sprite_t> parts;
    size_t first = op == "join" ? 1 : 0;
    for(size_t k = first; k < args.size(); k++) {
      parts.push_back(evaluate(args[k], ctx));
    }
    return concatenate(parts, op == "cat" ? -1 : op == "tcat" ? 1 : (int)number(args[0]));
  }
  if(op == "overlay") {  // all at the same pen position
    sprite_t r;
    for(auto &a : args) {
      sprite_t s = evaluate(a, ctx);
      paint(r, s, 0, 0);
      r.advance = std::max(r.advance, s.advance);
    }
    return r;
  }
  if(op == "over" || op == "under") {  // (over BASE MARK): the mark centred above (below) the base, one row apart
    needArgs(e, 2);
    sprite_t base = evaluate(args[0], ctx);
    sprite_t mark = evaluate(args[1], ctx);
    int dx = (base.minX() + base.maxX()) / 2 - (mark.minX() + mark.maxX()) / 2;
    int dy = op == "over" ? base.maxY() + 2 - mark.minY() : base.minY() - 2 - mark.maxY();
    paint(base, mark, dx, dy);
    return base;
  }
  if(op == "raise") {  // (raise PIXELS X)
    needArgs(e, 2);
    sprite_t s = evaluate(args[1], ctx);
    sprite_t r = shifted(s, 0, (int)number(args[0]));
    r.advance = s.advance;
    return r;
  }
  if(op == "pad") {  // (pad BEFORE AFTER X): blank columns added
    needArgs(e, 3);
    sprite_t s = evaluate(args[2], ctx);
    int before = (int)number(args[0]);
    sprite_t r = shifted(s, before, 0);
    r.advance = s.advance + before + (int)number(args[1]);
    return r;
  }
  if(op == "mirror" || op == "rot180" || op == "flip") {
    needArgs(e, 1);
    sprite_t s = evaluate(args[0], ctx);
    if(s.empty()) {
      return s;
    }
    int x0 = s.minX(), x1 = s.maxX(), y0 = s.minY(), y1 = s.maxY();
    sprite_t r;
    for(auto &p : s.pixels) {
      int x = op == "flip" ? p.first : x0 + x1 - p.first;
      int y = op == "mirror" ? p.second : y0 + y1 - p.second;
      r.set(x, y);
    }
    r.advance = s.advance;
    return r;
  }
  if(op == "invert") {  // (invert PAD X): X light in a dark box with rounded corners
    needArgs(e, 2);
    sprite_t s = evaluate(args[1], ctx);
    int pad = (int)number(args[0]);
    int x0 = s.minX() - pad, x1 = s.maxX() + pad, y0 = s.minY() - pad, y1 = s.maxY() + pad;
    sprite_t r;
    for(int x = x0; x <= x1; x++) {
      for(int y = y0; y <= y1; y++) {
        bool corner = (x == x0 || x == x1) && (y == y0 || y == y1);
        if(!corner && !s.has(x, y)) {
          r.set(x, y);
        }
      }
    }
    r = shifted(r, 1 - x0, 0);
    r.advance = x1 - x0 + 3;
    return r;
  }
  if(op == "outline") {  // hollow: the pixels next to X, without X
    needArgs(e, 1);
    sprite_t s = evaluate(args[0], ctx);
    sprite_t r;
    for(auto &p : s.pixels) {
      for(int dx = -1; dx <= 1; dx++) {
        for(int dy = -1; dy <= 1; dy++) {
          if(!s.has(p.first + dx, p.second + dy)) {
            r.set(p.first + dx, p.second + dy);
          }
        }
      }
    }
    r = shifted(r, 1, 0);
    r.advance = s.advance + 2;
    return r;
  }
  if(op == "bar" || op == "ubar") {  // (bar [GAP] X): X with a bar as wide as its ink over (under) it, GAP (1) rows apart
    if(args.size() != 1 && args.size() != 2) {
      fail("operation %s takes 1 or 2 arguments", op.c_str());
    }
    sprite_t s = evaluate(args.back(), ctx);
    int gap = args.size() == 2 ? (int)number(args[0]) : 1;
    int thick = ctx.spec->letter == 'N' ? 2 : 1;
    int y = op == "bar" ? s.maxY() + 1 + gap : s.minY() - 1 - gap - (thick - 1);
    fillRect(s, s.minX(), y, s.maxX(), y + thick - 1);
    return s;
  }
  if(op == "strike") {  // (strike X): a second vertical stem right of X's first dark column (double-struck)
    needArgs(e, 1);
    sprite_t s = evaluate(args[0], ctx);
    int x = s.minX();
    sprite_t r = s;
    for(auto &p : s.pixels) {
      if(p.first == x) {
        r.set(x + 2, p.second);
      }
    }
    return r;
  }
  if(op == "blank") {  // (blank WIDTH)
    needArgs(e, 1);
    sprite_t s;
    s.advance = (int)number(args[0]);
    return s;
  }
  if(op == "rect") {  // (rect X0 Y0 X1 Y1 ADVANCE), y counted upwards from the baseline
    needArgs(e, 5);
    sprite_t s;
    fillRect(s, (int)number(args[0]), (int)number(args[1]), (int)number(args[2]), (int)number(args[3]));
    s.advance = (int)number(args[4]);
    return s;
  }
  if(op == "dottedbox") {  // a dotted square as high as a capital: a glyph of no agreed shape
    needArgs(e, 0);
    int h = ctx.spec->size == 0 ? 6 : capHeight(ctx);
    int w = std::max(4, h * 2 / 3);
    sprite_t s;
    for(int x = 0; x < w; x++) {
      for(int y = 0; y < h; y++) {
        bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        if(border && (x + y) % 2 == 0) {
          s.set(x + 1, y);
        }
      }
    }
    s.advance = w + 2;
    return s;
  }
  if(op == "seg7") {
    needArgs(e, 1);
    return sevenSegments(args[0].atom, ctx);
  }
  if(op == "bracket") {  // (bracket l|r t|m|b)
    needArgs(e, 2);
    return bracketPiece(args[0].atom, args[1].atom, ctx);
  }
  if(op == "art" || op == "mark") {  // a picture of the pixel-art file: a full-height glyph, or a mark standing on the baseline
    needArgs(e, 1);
    auto it = pixelArt.find({op + " " + args[0].atom, ctx.spec->letter});
    if(it == pixelArt.end()) {
      fail("no pixel %s %s for the %s", op.c_str(), args[0].atom.c_str(), ctx.spec->name);
    }
    const auto &rows = it->second.rows;
    int topY = op == "art" ? ctx.spec->ascent - 1 : (int)rows.size() - 1;
    sprite_t s;
    for(size_t r = 0; r < rows.size(); r++) {
      for(size_t c = 0; c < rows[r].size(); c++) {
        if(rows[r][c] == '#') {
          s.set((int)c, topY - (int)r);
        }
      }
    }
    s.advance = (int)rows[0].size();
    return s;
  }
  fail("unknown operation %s", op.c_str());
}

// ---------------------------------------------------------------- glyphs

struct glyph_t {
  uint16_t code;
  int colsBefore, colsGlyph, colsAfter, rowsAbove, rowsGlyph, rowsBelow;
  int rank1 = 0, rank2 = 0;
  std::vector<uint8_t> data;
  std::string how;        // empty for a plain rendering, else the recipe
  bool blank = false;
};

glyph_t makeGlyph(const fontSpec_t &spec, uint16_t code) {
  const recipe_t *recipe = recipeFor(spec, code);
  expr_t plain;
  char atom[16];
  snprintf(atom, sizeof(atom), "u+%04X", code & 0x7FFF);
  plain.atom = atom;
  const expr_t &expr = recipe != nullptr ? recipe->expr : plain;

  std::set<std::string> facesUsed;
  context_t ctx;
  ctx.spec = &spec;
  ctx.hscale = spec.hscale;
  ctx.index = recipe != nullptr ? code - recipe->first : 0;
  ctx.facesUsed = &facesUsed;
  sprite_t s;
  for(int attempt = 0; ; attempt++) {
    facesUsed.clear();
    s = evaluate(expr, ctx);
    if(s.empty()) {
      break;
    }
    int width = s.maxX() - s.minX() + 1;
    int height = s.maxY() - s.minY() + 1;
    bool tooWide = width > spec.maxWidth;
    bool tooHigh = height > spec.height;
    if(!tooWide && !tooHigh) {
      break;
    }
    if(spec.size == 0 || attempt > 12) {
      fail("%s: glyph %04X (%d x %d) does not fit", spec.name, code, width, height);
    }
    if(tooWide) {
      ctx.hscale *= std::max(0.5, (spec.maxWidth - 0.3) / width);
    }
    if(tooHigh) {
      ctx.scale *= std::max(0.5, (spec.height - 0.3) / height);
    }
  }

  glyph_t g;
  g.code = code;
  if(recipe != nullptr) {
    g.how = recipe->text;
  }
  else {
    for(auto &role : facesUsed) {
      if(role != spec.chains[CHAIN_MAIN][0]) {
        g.how = "from the " + role + " face";
      }
    }
  }
  if(s.empty()) {
    g.blank = true;
    g.colsBefore = 0;
    g.colsGlyph = s.advance;
    g.colsAfter = 0;
    g.rowsAbove = 0;
    g.rowsGlyph = spec.height;
    g.rowsBelow = 0;
    g.data.assign((size_t)((g.colsGlyph + 7) / 8 * g.rowsGlyph), 0);
    return g;
  }

  // Vertical placement: a glyph reaching above or below its line moves into it.
  int top = spec.ascent - 1 - s.maxY();
  int bottom = spec.ascent - 1 - s.minY();
  if(top < 0) {
    s = shifted(s, 0, top);
  }
  else if(bottom > spec.height - 1) {
    s = shifted(s, 0, bottom - (spec.height - 1));
  }
  int advance = s.advance;
  int minX = s.minX();
  if(minX < 0) {  // ink left of the pen: the glyph moves right
    s = shifted(s, -minX, 0);
    advance = s.advance;
    minX = 0;
  }
  g.colsBefore = minX;
  g.colsGlyph = s.maxX() - minX + 1;
  g.colsAfter = std::max(0, advance - s.maxX() - 1);
  g.rowsAbove = spec.ascent - 1 - s.maxY();
  g.rowsGlyph = s.maxY() - s.minY() + 1;
  g.rowsBelow = spec.height - g.rowsAbove - g.rowsGlyph;
  if(g.rowsAbove < 0 || g.rowsBelow < 0 || g.colsGlyph > spec.maxWidth) {
    fail("%s: glyph %04X does not fit its line", spec.name, code);
  }
  int bytesPerRow = (g.colsGlyph + 7) / 8;
  g.data.assign((size_t)(bytesPerRow * g.rowsGlyph), 0);
  for(auto &p : s.pixels) {
    int col = p.first - minX;
    int row = s.maxY() - p.second;
    g.data[(size_t)(row * bytesPerRow + col / 8)] |= (uint8_t)(0x80 >> (col % 8));
  }
  return g;
}

// ---------------------------------------------------------------- ranks

void assignRanks(const std::string &path, std::vector<glyph_t> &glyphs) {
  std::map<uint16_t, glyph_t *> byCode;
  for(auto &g : glyphs) {
    byCode[g.code] = &g;
  }
  std::set<uint16_t> ranked;
  int rank = 1;
  std::vector<std::string> lines = readLines(path);
  for(size_t n = 0; n < lines.size(); n++) {
    std::string line = lines[n].substr(0, lines[n].find('#'));
    std::stringstream s(line);
    std::string item;
    int rank1 = rank;
    while(s >> item) {
      unsigned code;
      if(sscanf(item.c_str(), "%x", &code) != 1 || byCode.count((uint16_t)code) == 0) {
        fail("collation line %zu: %s is not a glyph of the standard font", n + 1, item.c_str());
      }
      if(!ranked.insert((uint16_t)code).second) {
        fail("collation line %zu: %s ranked twice", n + 1, item.c_str());
      }
      byCode[(uint16_t)code]->rank1 = rank1;
      byCode[(uint16_t)code]->rank2 = rank++;
    }
  }
  for(auto &g : glyphs) {
    if(ranked.count(g.code) == 0) {
      fail("collation: the glyph %04X of the standard font has no rank", g.code);
    }
  }
}

// ---------------------------------------------------------------- output

void writeFont(FILE *out, const fontSpec_t &spec, const std::vector<glyph_t> &glyphs) {
  fprintf(out, "\n// %s: %zu glyphs, %d rows high\n", spec.name, glyphs.size(), spec.height);
  fprintf(out, "static const uint8_t %sData[] = {\n", spec.name);
  std::vector<size_t> offsets;
  size_t offset = 0;
  for(auto &g : glyphs) {
    offsets.push_back(offset);
    fprintf(out, "  /* %04X */", g.code);
    for(uint8_t b : g.data) {
      fprintf(out, " 0x%02x,", b);
    }
    fprintf(out, "\n");
    offset += g.data.size();
  }
  fprintf(out, "};\n\n");
  fprintf(out, "static const glyph_t %sGlyphs[%zu] = {\n", spec.name, glyphs.size());
  for(size_t i = 0; i < glyphs.size(); i++) {
    const glyph_t &g = glyphs[i];
    fprintf(out, "  {0x%04X, %2d, %2d, %2d, %2d, %2d, %2d, %4d, %4d, %sData + %zu},\n", g.code, g.colsBefore, g.colsGlyph,
            g.colsAfter, g.rowsAbove, g.rowsGlyph, g.rowsBelow, g.rank1, g.rank2, spec.name, offsets[i]);
  }
  fprintf(out, "};\n\n");
  fprintf(out, "const font_t %s = {%d, %zu, %sGlyphs};\n", spec.name, spec.id, glyphs.size(), spec.name);
}

}  // namespace

int main(int argc, char **argv) {
  if(argc < 6) {
    fprintf(stderr, "usage: ttf2RasterFonts OUTPUT_FOLDER RECIPES PIXEL_ART COLLATION ROLE=FONT_FILE...\n");
    return 2;
  }
  if(FT_Init_FreeType(&library)) {
    fail("cannot start FreeType");
  }
  std::string outFolder = argv[1];
  readRecipes(argv[2]);
  readPixelArt(argv[3]);
  std::string collation = argv[4];
  for(int i = 5; i < argc; i++) {
    const char *eq = strchr(argv[i], '=');
    if(eq == nullptr) {
      fail("ROLE=FONT_FILE expected, not %s", argv[i]);
    }
    openFace(std::string(argv[i], (size_t)(eq - argv[i])), eq + 1);
  }

  std::string outPath = outFolder + "/rasterFonts.cpp";
  std::string tmpPath = outPath + ".tmp";
  FILE *out = fopen(tmpPath.c_str(), "w");
  const std::string synthesisedPath = std::string(argv[1]) + "/synthesisedGlyphs.txt";
  FILE *synthesised = fopen(synthesisedPath.c_str(), "w");
  if(synthesised == nullptr) {
    fail("cannot write %s", synthesisedPath.c_str());
  }
  if(out == nullptr) {
    fail("cannot write %s", tmpPath.c_str());
  }
  fprintf(out, "// Generated by ttf2RasterFonts from the font files and the recipes of the folder\n");
  fprintf(out, "// ttf2RasterFonts; do not edit.\n\n#include \"core/fonts.h\"\n");

  int glyphRows = 0;  // rows of 16 consecutive codes over the three fonts
  for(auto &spec : fontSpecs) {
    std::vector<uint16_t> codes = expandCodes(spec.codes);
    checkCodes(spec, codes);
    std::vector<glyph_t> glyphs;
    for(uint16_t code : codes) {
      glyphs.push_back(makeGlyph(spec, code));
    }
    if(spec.ranks) {
      assignRanks(collation, glyphs);
    }
    int largest = 0;
    for(auto &g : glyphs) {
      largest = std::max(largest, g.colsGlyph * !g.blank);
    }
    int made = 0;
    for(auto &g : glyphs) {
      made += !g.how.empty() && !g.blank;
    }
    // The glyphs made otherwise than from the main face are listed in a
    // file beside the generated source; the build shows one line per font.
    printf("%s: %zu glyphs, largest bitmap width %d, %d not rendered directly from the %s face (see synthesisedGlyphs.txt)\n", spec.name,
           glyphs.size(), largest, made, spec.chains[CHAIN_MAIN][0].c_str());
    fprintf(synthesised, "%s: %d glyphs not rendered directly from the %s face:\n", spec.name, made, spec.chains[CHAIN_MAIN][0].c_str());
    for(auto &g : glyphs) {
      if(!g.how.empty() && !g.blank) {
        fprintf(synthesised, "  %04X %s\n", g.code, g.how.c_str());
      }
    }
    writeFont(out, spec, glyphs);
    for(size_t i = 0; i < glyphs.size(); i++) {
      glyphRows += i == 0 || (glyphs[i].code & 0xFFF0) != (glyphs[i - 1].code & 0xFFF0);
    }
  }
  // The font browser keeps one entry per glyph row; fonts with more rows
  // than its table stop the build here rather than the calculator later.
  fprintf(out, "\nstatic_assert(%d <= NUMBER_OF_GLYPH_ROWS, \"the fonts have %d glyph rows: NUMBER_OF_GLYPH_ROWS must be increased to %d\");\n",
          glyphRows, glyphRows, glyphRows);
  fclose(synthesised);
  if(fclose(out) != 0 || rename(tmpPath.c_str(), outPath.c_str()) != 0) {
    fail("cannot write %s", outPath.c_str());
  }
  return 0;
}
