// Reads what UI Automation tells a screen reader of a program's top-level
// window: its name, its AutomationId and its control type, one a line.
// Usage: uiaprobe TITLE
// Exits 1 when no window has that title or UI Automation does not answer.
//
// MinGW's headers lack the client side of UI Automation, so its node
// functions, which Windows and Wine both export, are looked up by name.
#include <cstdio>
#include <string>
#include <windows.h>

// After windows.h, which it builds on.
#include <shellapi.h>

namespace {

using Node = void *;
using NodeFromHandle = HRESULT(WINAPI *)(HWND, Node *);
using GetPropertyValue = HRESULT(WINAPI *)(Node, int, VARIANT *);
using NodeRelease = BOOL(WINAPI *)(Node);

// Property and control type identifiers, as UIAutomationClient.h numbers them.
constexpr int controlTypeProperty = 30003;
constexpr int nameProperty = 30005;
constexpr int automationIdProperty = 30011;
constexpr int windowControlType = 50032;

std::string utf8(const wchar_t *text) {
    if (!text)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

template <typename F> F function(HMODULE module, const char *name) {
    return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

} // namespace

int main() {
    // The title as given, whatever the code page of a narrow argv.
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 2) {
        std::fputs("usage: uiaprobe TITLE\n", stderr);
        return 2;
    }
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (!window) {
        std::fprintf(stderr, "uiaprobe: no window titled %s\n", utf8(argv[1]).c_str());
        return 1;
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    const auto fromHandle = function<NodeFromHandle>(core, "UiaNodeFromHandle");
    const auto property = function<GetPropertyValue>(core, "UiaGetPropertyValue");
    const auto release = function<NodeRelease>(core, "UiaNodeRelease");
    Node node = nullptr;
    if (!fromHandle || !property || !release || FAILED(fromHandle(window, &node)) || !node) {
        std::fputs("uiaprobe: UI Automation does not answer\n", stderr);
        return 1;
    }
    const auto text = [&](int id) {
        VARIANT value;
        VariantInit(&value);
        std::string out;
        if (SUCCEEDED(property(node, id, &value)) && value.vt == VT_BSTR)
            out = utf8(value.bstrVal);
        VariantClear(&value);
        return out;
    };
    VARIANT type;
    VariantInit(&type);
    const bool typed = SUCCEEDED(property(node, controlTypeProperty, &type)) && type.vt == VT_I4;
    std::printf("Name %s\nAutomationId %s\nControlType %s\n", text(nameProperty).c_str(),
                text(automationIdProperty).c_str(),
                !typed                           ? "?"
                : type.lVal == windowControlType ? "Window"
                                                 : std::to_string(type.lVal).c_str());
    release(node);
    CoUninitialize();
    return 0;
}
