#pragma once

// The forms name the font families they were laid out with and place their
// texts by pixel. Where those families are missing (on Linux), Qt takes the
// metric-compatible free families in their place, so the texts keep the
// widths the layout was made for. Call once, after the application object
// exists and before any form is made.
void installFontSubstitutes();
