#pragma once

#include <windows.h>

#include <string>

// A top-level window of the program with one child window as its content;
// created hidden, sized for the DPI of its monitor.
class Win32Window
{
public:
    // Logical pixels: 1/96 inch.
    struct Point
    {
        unsigned int x;
        unsigned int y;
    };
    struct Size
    {
        unsigned int width;
        unsigned int height;
    };

    Win32Window();
    virtual ~Win32Window();

    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    bool open(const std::wstring &title, const Point &origin, const Size &size);
    void show();
    void destroy();
    void setQuitOnClose(bool quitOnClose);
    RECT clientArea();
    void embedView(HWND content);
    HWND handle() const;

    static void applySystemTheme(HWND window);

protected:
    virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    // Called once the window exists; false makes open() fail.
    virtual bool OnCreate();
    // Run first by destroy(), before the window goes.
    virtual void releaseView();

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

    bool quitOnClose_ = false;
    HWND window_ = nullptr;
    HWND content_ = nullptr;
};
