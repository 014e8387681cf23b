/*
 * Rewrites two entries of the executable's import table so that calls to LoadImageA and
 * DestroyCursor pass through counting functions, which forward them to the real ones. The
 * constructor finds both slots, opens a set of cursor handles and swaps the functions in; the
 * destructor swaps them back and drops the set. The hooks are plain functions without an object,
 * so the set and the saved addresses are globals, which is why a second ledger is refused while
 * one is alive.
 */
#include "CursorLedger.h"

#include <cstring>
#include <set>
#include <stdexcept>

namespace test {

namespace {

using LoadImageFn = HANDLE(WINAPI*)(HINSTANCE, LPCSTR, UINT, int, int, UINT);
using DestroyCursorFn = BOOL(WINAPI*)(HCURSOR);

LoadImageFn g_loadImage = nullptr;
DestroyCursorFn g_destroyCursor = nullptr;
// Doubles as the sign that a ledger is alive: null before the constructor and after the
// destructor.
std::set<HCURSOR>* g_held = nullptr;

HANDLE WINAPI CountingLoadImage(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy,
                                UINT flags) {
    HANDLE loaded = g_loadImage(module, name, type, cx, cy, flags);
    // Failed loads, icons and bitmaps stay off the books.
    if (loaded != nullptr && type == IMAGE_CURSOR && g_held != nullptr)
        g_held->insert(static_cast<HCURSOR>(loaded));
    return loaded;
}

BOOL WINAPI CountingDestroyCursor(HCURSOR cursor) {
    // Erasing a cursor that was loaded before the ledger opened does nothing, so the count cannot
    // go below zero.
    if (g_held != nullptr)
        g_held->erase(cursor);
    return g_destroyCursor(cursor);
}

// The program's import slot of that function of user32.dll.
void** ImportSlot(const char* function) {
    // A null name means the executable itself, so calls made from other modules are not counted.
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         module->Name != 0; ++module) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + module->Name), "user32.dll") != 0)
            continue;
        // The loader has overwritten FirstThunk with addresses; the names remain in
        // OriginalFirstThunk, entry for entry in the same order.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            // An import by ordinal has no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    throw std::runtime_error(std::string("the program does not import ") + function);
}

void* Swap(void** slot, void* replacement) {
    DWORD protection = 0;
    // The import table may lie in read-only pages, so the slot is opened for the write and its old
    // protection put back.
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    void* previous = *slot;
    *slot = replacement;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return previous;
}

} // namespace

CursorLedger::CursorLedger() {
    if (g_held != nullptr)
        throw std::logic_error("one cursor ledger at a time");
    // Both slots are looked up before anything changes, so a missing import throws with the table
    // and g_held untouched.
    void** loadImage = ImportSlot("LoadImageA");
    void** destroyCursor = ImportSlot("DestroyCursor");
    g_held = new std::set<HCURSOR>;
    g_loadImage =
        reinterpret_cast<LoadImageFn>(Swap(loadImage, reinterpret_cast<void*>(&CountingLoadImage)));
    g_destroyCursor = reinterpret_cast<DestroyCursorFn>(
        Swap(destroyCursor, reinterpret_cast<void*>(&CountingDestroyCursor)));
}

CursorLedger::~CursorLedger() {
    Swap(ImportSlot("LoadImageA"), reinterpret_cast<void*>(g_loadImage));
    Swap(ImportSlot("DestroyCursor"), reinterpret_cast<void*>(g_destroyCursor));
    delete g_held;
    g_held = nullptr;
}

std::size_t CursorLedger::Held() const {
    return g_held->size();
}

bool CursorLedger::Holds(HCURSOR cursor) const {
    return g_held->count(cursor) != 0;
}

} // namespace test
