// What items need of the skin's named images: lookup by exact name, and a
// generation that changes whenever images are added, replaced or removed.
#pragma once

#include "Image.h"

class CSkinImageSource {
  public:
    // The image of that name (case-sensitive), or null.
    virtual qv::Image* Lookup(const char* name) const = 0;
    // Changes with every change to the set of images; image pointers looked up
    // at one generation may be gone at the next. Never 0: it starts at 1.
    virtual unsigned Generation() const = 0;

  protected:
    ~CSkinImageSource() = default;
};
