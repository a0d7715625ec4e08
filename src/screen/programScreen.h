// The program screen: the listing of the program editor between the status
// bar and the softkeys, drawn by the screen refresh in program entry and
// while a question asked from program entry waits for its answer.
#pragma once

// Redraws the program screen: the softkeys when they must be redrawn or the
// mask leaves them open, the register area with the listing (and the
// question over it while one is asked), the shift indicator and argument
// line, and the status bar unless the mask keeps it; then flushes. Called by
// refreshScreen only; draws into the frame buffer of the calling thread.
void _refreshPemScreen(void);
