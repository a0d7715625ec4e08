// Text on the graph screens: the line printer of the point list (a header
// padded with dots, number lines in an 8-pixel pitch 20 rows apart, text
// continued in line) and the one drawing call every graph text goes
// through, which a test may watch.
#pragma once

#include "core/typeDefinitions.h"
#include "core/fonts.h"

#include <cstdint>

extern int16_t  g_line_x;   // column and row of the next list line
extern int16_t  g_line_y;
extern uint32_t t_line_x;   // where in-line text continues
extern uint32_t t_line_y;

// Called with every text a graph screen draws, before it is drawn; null
// (the default) records nothing.
extern void (*graphTextRecorder)(const char *text, uint32_t x, int32_t y);

// Draws text as showStringEnhanced does (bold, measure-only as asked) after
// handing it to graphTextRecorder; answers the column after it.
uint32_t drawGraphText(const char *text, const font_t *font, uint32_t x, int32_t y, bool showLeadingCols, bool showEndingCols, bool bold);

// A header or text line padded with '.' to the right edge; line_init starts
// at row 20.
void print_linestr(const char *line1, bool line_init);
// A line drawn character by character in an 8-pixel pitch.
void print_numberstr(const char *line1, bool line_init);
// Text continued at the in-line position; endline moves to the next line.
void print_inlinestr(const char *line1, bool endline);
// The text form of register regist between before and after, by print_numberstr.
void print_Register_line(calcRegister_t regist, const char *before, const char *after, bool line_init);
