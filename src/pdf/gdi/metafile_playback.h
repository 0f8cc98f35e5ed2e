#pragma once

#include "pdf/gdi/metafile.h"

namespace loxera::pdf {

class TPdfCanvas;

// Plays a recorded drawing into the content of the canvas's current page, after what the page
// holds, as PDF operators inside one "q" ... "Q" group. Surface units are mapped to points by
// the canvas's base factor times `scale`, shifted by the offsets (points).
//
// A selection of an object that does not exist stops the playback quietly (the rest of the
// drawing is lost, the group is closed). More than 10 nested saved states, a restore with none
// saved, and font failures ("SetFont <name>", "SetFontSize") throw after the group is closed.
// The canvas must belong to a TPdfDocumentGDI.
void RenderMetaFile(TPdfCanvas& canvas, const gdi::MetaFile& metafile, float scale, float x_offset,
                    float y_offset);

}  // namespace loxera::pdf
