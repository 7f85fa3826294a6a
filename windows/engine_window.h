#pragma once

#include "arayuz_motoru/arayuz_motoru.h"
#include "windows/engine_project.h"
#include "windows/win32_window.h"

// The program's window: its content is the engine's view, and every window
// message goes to the engine first.
class EngineWindow : public Win32Window
{
public:
    explicit EngineWindow(const EngineProject &project);
    ~EngineWindow() override;

protected:
    LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;
    bool OnCreate() override;
    void releaseView() override;

private:
    EngineProject project_;
    MotorGorunumDenetleyicisiRef controller_ = nullptr;
};
