// The check of the key captions before they reach their widgets: a caption
// that is not well-formed UTF-8 is reported on standard output with its
// bytes (and, for a key, the alpha items behind it) and is not shown.
//
// Called by the key captions of the face (keyCaptions.cpp) on the GTK main
// thread; they only print and never keep a pointer.
#pragma once

#include <gtk/gtk.h>

#include <cstddef>

// The first length bytes of label as hexadecimal, as characters (a dot for
// the unprintable) and as decimal numbers, on one line.
void print_label_bytes(const char *label, size_t length);
// 0 for an empty or well-formed caption of any length; 1 after reporting a
// null caption or an ill-formed one (the offset of its first bad sequence,
// its bytes) in context.
int  check_label_consistency(const char *label, const char *context);
// Whether the caption label of key k (0..36; -1 none) is to be refused:
// false when it passes the check; true otherwise, after the report of the
// key (its first 16 bytes, the widget's name when showBtn and button are
// given, the key's alpha items).
bool debugLabelConsistency(const char *label, int k, GtkWidget *button, bool showBtn, const char *context);
