// The interaction layer's side of the core presentation (core/presentation.h):
// what the screen, the printer trace and the key timers do around each item
// the dispatcher runs, for each error recorded and for the fault screen, and
// what the interaction layer does for the core items that reach it.
#pragma once

// Fills the core's presentation table with this file's functions. Called
// once at start-up (startInteractionLayer).
void installItemPresentation(void);
