/* The public header as a host's only include, in whatever language level the
 * build gives: every declaration must compile without a warning. */
#include "Quorva.h"

/* The function-pointer types match the declarations: a mismatch (a missing
 * WINAPI, a wrong argument) is an incompatible-pointer diagnostic. */
struct QuorvaExportTable {
    PFN_QuorvaInitialize initialize;
    PFN_QuorvaFinalize finalize;
    PFN_QuorvaCreate create;
    PFN_QuorvaDestroy destroy;
    PFN_QuorvaReload reload;
    PFN_QuorvaWindowProc windowProc;
    PFN_QuorvaSendCommand sendCommand;
    PFN_QuorvaShowLayout showLayout;
    PFN_QuorvaLastErrorMessage lastErrorMessage;
};

struct QuorvaExportTable quorvaExportTable = {
    QuorvaInitialize, QuorvaFinalize,    QuorvaCreate,     QuorvaDestroy,         QuorvaReload,
    QuorvaWindowProc, QuorvaSendCommand, QuorvaShowLayout, QuorvaLastErrorMessage};

/* A notification handler's reading of its message. */
DWORD quorvaFirstValue(UINT message, LPARAM lParam) {
    const SkinNotifyInfo* info = (const SkinNotifyInfo*)lParam;
    return message == WM_SKINNOTIFY ? info->a : 0;
}

/* The version: numbers that the preprocessor compares, and a string literal. */
#if QUORVA_VERSION_MAJOR < 0 || QUORVA_VERSION_MINOR < 0 || QUORVA_VERSION_PATCH < 0
#error "the version numbers are not numbers"
#endif
const char quorvaVersion[] = QUORVA_VERSION_STRING;
