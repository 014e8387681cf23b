// The ways an item puts its image into a rectangle of a DC.
#pragma once

#include "Image.h"

#include <windows.h>

// Copies the image (bw x bh, selected into imageDC) into r, leaving the
// destination visible where the image has the key colour. The image is
// stretched to r when the sizes differ.
void TransparentImageBlt(HDC dest, const RECT& r, HDC imageDC, int bw, int bh, COLORREF key);

// Lays copies of the whole image side by side from r's top-left corner, the
// last column and row cut to r.
void TileBlt(HDC dest, const RECT& r, HDC imageDC, int bw, int bh);

// Draws the whole image into r the way an item draws its own image: through
// the key colour when transparent, else copied, stretched or tiled. An alpha
// image is blended over the destination in the same three ways, and its key
// colour is not used.
void DrawImageInto(HDC dc, const qv::Image& image, const RECT& r, bool transparent, COLORREF key,
                   bool stretch);

// Fills r with the colour, leaving the DC's background colour as it was.
void FillSolidRect(HDC dc, const RECT& r, COLORREF color);
