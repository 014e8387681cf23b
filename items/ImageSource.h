// What items need of the skin's named images: lookup by exact name.
#pragma once

#include "Image.h"

class CSkinImageSource {
  public:
    // The image of that name (case-sensitive), or null.
    virtual qv::Image* Lookup(const char* name) const = 0;

  protected:
    ~CSkinImageSource() = default;
};
