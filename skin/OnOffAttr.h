// The on/off attributes of the skin's newer dialect: "1", "true" or "on" in
// any case turn one on; anything else, or no attribute, leaves it off.
#pragma once

#include "AttrReaders.h"
#include "XmlNode.h"
#include "mbstring.h"

#include <string>

inline bool IsOn(const XmlNode& element, const char* attribute) {
    std::string value;
    return GetAttr(element, attribute, value) &&
           (value == "1" || MbsEqualNoCase(value, "true") || MbsEqualNoCase(value, "on"));
}
