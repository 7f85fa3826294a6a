/*
 * Creates a top-level window and routes its messages to the object behind it. open() passes the
 * object's address to CreateWindowExW; windowProc stores it in the window at WM_NCCREATE and reads
 * it back for later messages, which go to the virtual handleMessage(). destroy() releases the view
 * before the window and is entered again through WM_DESTROY. The objects share one window class,
 * registered on first use, and a plain counter and flag track it without locking, so they belong
 * on one thread.
 */
#include "windows/win32_window.h"

#include "arayuz_motoru/arayuz_motoru.h"

#include <dwmapi.h>

namespace {

constexpr const wchar_t kWindowClassName[] = L"KAVROLA_YONETIM_PENCERESI";
constexpr int kIconResource = 101;
// Not in older SDK headers.
constexpr DWORD kUseImmersiveDarkMode = 20;
constexpr const wchar_t kThemeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t kLightThemeValue[] = L"AppsUseLightTheme";

// Counts Win32Window objects, not open windows. The destroy() at the start of open() therefore
// sees at least 1 and leaves the window class registered.
int activeWindowCount = 0;

using EnableNonClientDpiScalingFunction = BOOL(__stdcall *)(HWND);

// The fraction is cut off: at 120 DPI the scale is 1.25, and 10 becomes 12.
int scaled(unsigned int source, double scale)
{
    return static_cast<int>(source * scale);
}

// Title bars and borders follow the monitor's DPI, where the system offers it.
void enableFullDpiSupportIfAvailable(HWND window)
{
    // Looked up at run time, because a direct import would keep the program from starting on a
    // system whose User32 lacks the function.
    HMODULE user32 = LoadLibraryA("User32.dll");
    if (!user32)
        return;
    auto enable = reinterpret_cast<EnableNonClientDpiScalingFunction>(
        reinterpret_cast<void *>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable)
        enable(window);
    FreeLibrary(user32);
}

// Holds the registration state of the window class for the whole process, through the single
// object that instance() creates on first use.
class WindowClassRegistrar
{
public:
    static WindowClassRegistrar &instance()
    {
        static WindowClassRegistrar registrar;
        return registrar;
    }

    // The procedure counts only on the call that registers the class; later calls just return the
    // name.
    const wchar_t *windowClass(WNDPROC procedure)
    {
        if (!registered_) {
            WNDCLASSW windowClass{};
            windowClass.style = CS_HREDRAW | CS_VREDRAW;
            windowClass.lpfnWndProc = procedure;
            windowClass.cbClsExtra = 0;
            windowClass.cbWndExtra = 0;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(kIconResource));
            windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            // No background brush, so the system does not erase the client area, which the
            // embedded view covers.
            windowClass.hbrBackground = nullptr;
            windowClass.lpszMenuName = nullptr;
            windowClass.lpszClassName = kWindowClassName;
            RegisterClassW(&windowClass);
            registered_ = true;
        }
        return kWindowClassName;
    }

    void unregisterWindowClass()
    {
        UnregisterClassW(kWindowClassName, GetModuleHandleW(nullptr));
        // Lets a later open() register the class again.
        registered_ = false;
    }

private:
    bool registered_ = false;
};

} // namespace

Win32Window::Win32Window()
{
    ++activeWindowCount;
}

Win32Window::~Win32Window()
{
    // Lowered first, since destroy() gives up the window class only at zero. Virtual calls from
    // here on reach this class's own versions, so a derived class has to release its resources in
    // its own destructor.
    --activeWindowCount;
    destroy();
}

bool Win32Window::open(const std::wstring &title, const Point &origin, const Size &size)
{
    destroy();

    const wchar_t *windowClass = WindowClassRegistrar::instance().windowClass(windowProc);

    const POINT target{static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
    HMONITOR monitor = MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    // 96 DPI is a scale of 1. At 144 DPI it is 1.5, and a size of 1360 by 860 becomes 2040 by 1290
    // physical pixels. The monitor is chosen by the unscaled origin.
    const double scale = MotorEkranDpi(monitor) / 96.0;

    HWND window = CreateWindowExW(0, windowClass, title.c_str(), WS_OVERLAPPEDWINDOW, scaled(origin.x, scale),
                                  scaled(origin.y, scale), scaled(size.width, scale), scaled(size.height, scale),
                                  nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window)
        return false;

    applySystemTheme(window);
    // The window is still hidden here. If OnCreate() returns false it stays in window_ until the
    // next open() or the destructor calls destroy().
    return OnCreate();
}

void Win32Window::show()
{
    ShowWindow(window_, SW_SHOWNORMAL);
}

void Win32Window::destroy()
{
    // Can run twice for one window, because DestroyWindow sends WM_DESTROY before it returns and
    // that handler calls destroy() again. An override must accept the second call.
    releaseView();
    if (window_) {
        DestroyWindow(window_);
        window_ = nullptr;
    }
    if (activeWindowCount == 0)
        WindowClassRegistrar::instance().unregisterWindowClass();
}

void Win32Window::setQuitOnClose(bool quitOnClose)
{
    quitOnClose_ = quitOnClose;
}

RECT Win32Window::clientArea()
{
    RECT frame{};
    // Left and top are 0 in client coordinates, so right and bottom are the width and height.
    GetClientRect(window_, &frame);
    return frame;
}

void Win32Window::embedView(HWND content)
{
    content_ = content;
    SetParent(content, window_);
    // Fits the content at once; later changes of size reach it through WM_SIZE.
    const RECT frame = clientArea();
    MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    SetFocus(content_);
}

HWND Win32Window::handle() const
{
    return window_;
}

void Win32Window::applySystemTheme(HWND window)
{
    DWORD lightTheme = 0;
    DWORD size = sizeof(lightTheme);
    const LSTATUS result = RegGetValueW(HKEY_CURRENT_USER, kThemeKey, kLightThemeValue, RRF_RT_REG_DWORD, nullptr,
                                        &lightTheme, &size);
    if (result != ERROR_SUCCESS)
        return;
    // The value says whether apps are light, so it is turned round: 0 gives TRUE, 1 gives FALSE.
    // The attribute takes a four-byte BOOL, not a bool.
    const BOOL darkMode = lightTheme == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &darkMode, sizeof(darkMode));
}

LRESULT Win32Window::handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    switch (message) {
    case WM_DESTROY:
        // Cleared before destroy() so that it skips DestroyWindow: the window is already going,
        // whether the user closed it or destroy() began it.
        window_ = nullptr;
        destroy();
        if (quitOnClose_)
            PostQuitMessage(0);
        return 0;

    case WM_DPICHANGED: {
        // Windows proposes a rectangle already scaled for the new DPI. Applying it brings a
        // WM_SIZE when the size changes, which resizes the content too.
        const auto *suggested = reinterpret_cast<const RECT *>(lparam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }

    case WM_SIZE:
        // Null until embedView() has run, while WM_SIZE can arrive as early as window creation.
        if (content_) {
            const RECT frame = clientArea();
            MoveWindow(content_, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
        }
        return 0;

    case WM_ACTIVATE:
        // Keyboard input goes to the window with the focus, so the frame hands it on to the
        // content.
        if (content_)
            SetFocus(content_);
        return 0;

    case WM_DWMCOLORIZATIONCOLORCHANGED:
        applySystemTheme(window);
        return 0;
    }
    // The handle passed in rather than window_, which is already forgotten
    // for the messages that follow WM_DESTROY.
    return DefWindowProcW(window, message, wparam, lparam);
}

bool Win32Window::OnCreate()
{
    return true;
}

void Win32Window::releaseView()
{
}

LRESULT CALLBACK Win32Window::windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lparam);
        auto *that = static_cast<Win32Window *>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(that));
        enableFullDpiSupportIfAvailable(window);
        // Set here because CreateWindowExW has not returned yet, while messages sent during
        // creation already reach methods that use window_.
        that->window_ = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    // Still null for messages that precede WM_NCCREATE, such as WM_GETMINMAXINFO; these get the
    // default handling.
    if (auto *that = reinterpret_cast<Win32Window *>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return that->handleMessage(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}
