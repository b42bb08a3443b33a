#pragma once

// An indexed-colour PNG made in memory, for the places without libpng (the page)
// and for pictures that go into a document rather than a file of their own.

#include <string>

#include "platform/pictures/written_picture.h"

// The picture as the bytes of an 8-bit palette PNG of 16 entries: each pixel's
// value its attribute. The image data is deflated with the fixed codes and
// repeats of the pixel before or of the row above, which is what the lesson's
// flat colours and scaled rows are made of.
std::string encode_png(const IndexedPicture& picture);
