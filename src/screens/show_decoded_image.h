// Decoding an accepted image onto the summary and load spectrum tabs, step by
// step in the order the user sees it: each failure message at the moment it
// is found, the labels set before it already in place.
#pragma once

#include "image/message_sink.h"
#include "screens/main_screen.h"

namespace em5 {

// Decodes the session's image into its records and the tabs' texts, and sets
// both viewers' positions on the way. An identification that fails in both
// copies blanks its labels.
void ShowDecodedImage(MainScreen& screen, const MessageSink& messages);

// The fifteen count fields and bars, and Label31.
void ShowLoadSpectrum(MainScreen& screen);

}  // namespace em5
