/*
 * Fetches three functions from the system's accessibility and automation libraries at the first
 * call of OleAcc, and builds BSTRs with one of them.
 */
#include "OleAcc.h"

#include <vector>

namespace {

template <typename Function> bool Resolve(HMODULE module, const char* name, Function& out) {
    out = module != nullptr
              ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
              : nullptr;
    return out != nullptr;
}

bool Load(COleAcc& acc) {
    // Never freed: objects handed to clients keep using them.
    HMODULE oleacc = LoadLibraryA("oleacc.dll");
    HMODULE oleaut = LoadLibraryA("oleaut32.dll");
    return Resolve(oleacc, "LresultFromObject", acc.lresultFromObject) &&
           Resolve(oleacc, "AccessibleObjectFromWindow", acc.objectFromWindow) &&
           Resolve(oleaut, "SysAllocStringLen", acc.allocString);
}

} // namespace

const COleAcc* OleAcc() {
    static COleAcc acc{};
    // Initialised once, even with several threads calling; a failed load is remembered too and not
    // tried again.
    static const bool loaded = Load(acc);
    return loaded ? &acc : nullptr;
}

BSTR AnsiToBstr(const std::string& text) {
    const COleAcc* acc = OleAcc();
    if (acc == nullptr)
        return nullptr;
    const int length = static_cast<int>(text.size());
    const int wide = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    // The extra element keeps the buffer from being empty, so data() is usable for an empty text,
    // which becomes an empty BSTR. The length is passed on explicitly and leaves that element out.
    std::vector<wchar_t> chars(static_cast<std::size_t>(wide) + 1);
    MultiByteToWideChar(CP_ACP, 0, text.data(), length, chars.data(), wide);
    return acc->allocString(chars.data(), static_cast<UINT>(wide));
}
