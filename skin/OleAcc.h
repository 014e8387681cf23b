// The parts of oleacc and oleaut32 that the accessible objects use, loaded at
// the first request of an accessibility client, so that a skin nobody reads
// loads neither library.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

struct COleAcc {
    decltype(&LresultFromObject) lresultFromObject;
    decltype(&AccessibleObjectFromWindow) objectFromWindow;
    decltype(&SysAllocStringLen) allocString;
};

// The loaded functions, loaded once for the process; null when a library or
// function is missing.
const COleAcc* OleAcc();

// The text, in the ANSI code page, as a new BSTR; null when memory ran out or
// the libraries are missing.
BSTR AnsiToBstr(const std::string& text);
