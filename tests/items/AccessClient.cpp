// A screen reader in a process of its own: it reads and drives the accessible
// objects of another process's window and listens to its events, as the
// commands on its command line say, one after the other, and prints what it
// finds, one line a result.
//
//   access_client <window> <ready event> <go event> <command>...
//
// object           takes the window's client object (its first WM_GETOBJECT)
// hook             listens to the window's client events, out of context
// wait             sets the ready event (with a hook, once it heard the test's
//                  probe), then pumps until the go event is set
// tree             prints the tree, as acc::Format lines
// count            prints "count <hr> <n>" for the object taken
// click:<id>       prints "click <hr>" for the child's default action
// select:<id>:<r>  prints "select <hr>" for taking the selection of row r of
//                  the object child id
// events           pumps until the sentinel event, then prints "event <name>
//                  <child id>" for each event heard before it
#include "AccessibleReader.h"

#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The test's marks: the probe, sent until the hook hears it, and the sentinel
// after the events it waits for.
constexpr DWORD kProbe = EVENT_OEM_DEFINED_START;
constexpr DWORD kSentinel = EVENT_OEM_DEFINED_START + 1;

HWND g_window = nullptr;
std::vector<std::string> g_events;
bool g_sawSentinel = false;
HANDLE g_ready = nullptr;

const char* EventName(DWORD event) {
    switch (event) {
    case EVENT_OBJECT_SHOW:
        return "show";
    case EVENT_OBJECT_HIDE:
        return "hide";
    case EVENT_OBJECT_REORDER:
        return "reorder";
    case EVENT_OBJECT_FOCUS:
        return "focus";
    case EVENT_OBJECT_SELECTION:
        return "selection";
    case EVENT_OBJECT_STATECHANGE:
        return "state";
    case EVENT_OBJECT_NAMECHANGE:
        return "name";
    case EVENT_OBJECT_VALUECHANGE:
        return "value";
    default:
        return nullptr;
    }
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                      DWORD) {
    if (window != g_window || object != OBJID_CLIENT)
        return;
    if (event == kProbe) {
        SetEvent(g_ready);
        return;
    }
    if (event == kSentinel) {
        g_sawSentinel = true;
        return;
    }
    if (const char* name = EventName(event))
        g_events.push_back(std::string("event ") + name + " " + std::to_string(child));
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void WaitPumping(HANDLE event) {
    while (MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
        Pump();
}

void PrintEvents() {
    while (!g_sawSentinel) {
        WaitMessage();
        Pump();
    }
    for (const std::string& line : g_events)
        std::printf("%s\n", line.c_str());
}

acc::Object ListChild(const acc::Object& client, long id) {
    return client ? acc::ChildObject(client, id) : acc::Object();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return 2;
    CoInitialize(nullptr);
    g_window = reinterpret_cast<HWND>(std::strtoul(argv[1], nullptr, 10));
    g_ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
    HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, argv[3]);
    DWORD process = 0;
    GetWindowThreadProcessId(g_window, &process);
    acc::Object client;
    HWINEVENTHOOK hook = nullptr;
    for (int i = 4; i < argc; ++i) {
        const std::string command = argv[i];
        long id = 0;
        long row = 0;
        if (command == "object") {
            client = acc::ClientObject(g_window);
        } else if (command == "hook") {
            hook = SetWinEventHook(EVENT_MIN, EVENT_OBJECT_END, nullptr, &OnEvent, process, 0,
                                   WINEVENT_OUTOFCONTEXT);
        } else if (command == "wait") {
            if (hook == nullptr)
                SetEvent(g_ready);
            WaitPumping(go);
        } else if (command == "tree") {
            std::printf("%s", client ? acc::Format(acc::ReadTree(client)).c_str() : "");
        } else if (command == "count") {
            long count = -1;
            const HRESULT hr = client ? client->get_accChildCount(&count) : E_POINTER;
            std::printf("count 0x%08lx %ld\n", static_cast<unsigned long>(hr), count);
        } else if (std::sscanf(command.c_str(), "click:%ld", &id) == 1) {
            const HRESULT hr = client ? client->accDoDefaultAction(acc::Child(id)) : E_POINTER;
            std::printf("click 0x%08lx\n", static_cast<unsigned long>(hr));
        } else if (std::sscanf(command.c_str(), "select:%ld:%ld", &id, &row) == 2) {
            const acc::Object list = ListChild(client, id);
            const HRESULT hr =
                list ? list->accSelect(SELFLAG_TAKESELECTION, acc::Child(row)) : E_POINTER;
            std::printf("select 0x%08lx\n", static_cast<unsigned long>(hr));
        } else if (command == "events") {
            PrintEvents();
        } else {
            std::printf("unknown %s\n", command.c_str());
        }
        std::fflush(stdout);
    }
    if (hook != nullptr)
        UnhookWinEvent(hook);
    client = acc::Object();
    CoUninitialize();
    return 0;
}
