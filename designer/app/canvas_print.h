// Printing the form canvas: every form's cell as the canvas draws it, on as many pages as the
// forms need at the printer's resolution.
#pragma once

class CDravikView;
class QPrinter;

// The canvas's pixels per inch on paper: a cell prints as large as a screen shows it.
inline constexpr double kCanvasPixelsPerInch = 96.0;

// Prints the view's forms on printer, cut into pages along cell edges; pages that no form
// stands on are left out (an empty canvas prints one empty page). The pages printed, 0 when
// the printer could not be started.
int PrintCanvas(CDravikView& view, QPrinter& printer);
