// The timing of a softkey between its press and its release: the hold
// preview that steps from the unshifted item to the f item, the g item and
// NOP, the optional double tap that runs the g item, and the dotted
// underlines of the previewed softkey and of the rows a pending shift
// reaches. Driven by the key-timer slots TO_FN_LONG and TO_FN_EXEC.
#pragma once

#include "core/keySettings.h"

#include <cstdint>

// Durations in milliseconds
#define Zorb_TO_FN_LONG           280   // 400 x 0.7
#define TIME_FN_12XX_TO_F         476   // first preview after a first press
#define TIME_FN_DOUBLE_G_TO_NOP   448   // first preview after a second press
#define TIME_FN_1234_F_TO_G       560
#define TIME_FN_124_F_TO_NOP      560
#define TIME_FN_1234_G_TO_NOP     504
#define Zorb_FN_DOUBLE_TIMER      150
#define TIME_FN_DOUBLE_RELEASE    Zorb_FN_DOUBLE_TIMER

extern uint8_t  FN_state;                         // 0 none, 1 down, 2 up, 3 down again while a tap waits, 4 up after that
extern int16_t  FN_key_pressed_last;              // softkey code of the last first press
extern bool     FN_timeouts_in_progress;          // the hold preview runs
extern bool     FN_timed_out_to_NOP_or_Executed;  // the preview reached NOP or the item ran
extern bool     FN_timed_out_to_RELEASE_EXEC;     // the preview stepped to the f or g item
extern bool     FN_handle_timed_out_to_EXEC;      // the release may wait for a double tap
extern uint16_t yUnderlined;                      // softkey row underlined (0..2), 3 or more none

// Puts the softkey state back as at start (called with the key timers' set-up).
void    resetSoftkeyState(void);

void    btnFnPressed_StateMachine(void *notUsed, const char *softkeyString);
void    btnFnReleased_StateMachine(void *notUsed, const char *softkeyString);

// Determines the item of softkey 1..6 in the shift state, keeps it in
// lastKeyItemDetermined and answers its absolute value.
int16_t nameFunction(int16_t softkeyNumber, bool shiftF, bool shiftG);
// One step of the hold preview (TO_FN_LONG expired).
void    FN_handler(void);
void    FN_handler_StepToF(uint32_t ms);
void    FN_handler_StepToG(uint32_t ms);
void    FN_handler_StepToNOP(void);
void    FN_cancel(void);
// Callback of TO_FN_EXEC: param = softkey code + 0, 6 or 12 for the row.
void    execFnTimeout(uint16_t param);

// Underlines the softkeys of mask (bit i = softkey i) in row 0..2 of the
// window picture (never the frame buffer); row 3 removes the underline.
void    underline_softkey(int16_t softkeyMask, int16_t row);
void    toggle6UnderLines(int16_t row);
void    show_f_zorb(void);
void    show_g_zorb(void);
void    clear_fg_zorb(void);
// The bit of pixel x counted from the start of a frame-buffer row.
int     getLine_buffer_bit(int x);
