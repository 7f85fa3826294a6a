/*
 * Hosts the engine's view in the program window. OnCreate() turns the project's paths and
 * arguments into the C structure the engine takes, creates the controller, registers the plug-ins
 * and embeds the view; the window stays hidden until the first frame shows it. This object owns
 * the controller: messages pass through it while it exists, and releaseView() or the destructor
 * destroys it.
 */
#include "windows/engine_window.h"

#include "windows/native_plugins.h"
#include "windows/utils.h"

#include <string>
#include <vector>

namespace {

void showOnFirstFrame(void *window)
{
    static_cast<EngineWindow *>(window)->show();
}

} // namespace

EngineWindow::EngineWindow(const EngineProject &project) : project_(project)
{
}

// When the base destructor calls destroy(), this class's releaseView() is already out of reach, so
// a controller still held goes here.
EngineWindow::~EngineWindow()
{
    if (controller_)
        MotorGorunumDenetleyicisiYokEt(controller_);
}

bool EngineWindow::OnCreate()
{
    if (!Win32Window::OnCreate())
        return false;

    const RECT frame = clientArea();

    // These strings and the pointer array back the raw pointers in project, so they must live
    // until the create call returns.
    const std::string assets = utf8FromWide(project_.assetsPath().c_str());
    const std::string icuData = utf8FromWide(project_.icuDataPath().c_str());
    const std::string library = utf8FromWide(project_.applicationLibraryPath().c_str());
    std::vector<const char *> arguments;
    for (const std::string &argument : project_.entryArguments())
        arguments.push_back(argument.c_str());
    const MotorProjesi project{assets.c_str(), icuData.c_str(), library.c_str(), static_cast<int>(arguments.size()),
                               arguments.data()};

    MotorGorunumDenetleyicisiRef controller =
        MotorGorunumDenetleyicisiOlustur(frame.right - frame.left, frame.bottom - frame.top, &project);
    if (controller_)
        MotorGorunumDenetleyicisiYokEt(controller_);
    controller_ = controller;

    MotorRef engine = MotorGorunumDenetleyicisiMotoru(controller_);
    MotorGorunumuRef view = MotorGorunumDenetleyicisiGorunumu(controller_);
    if (!engine || !view)
        return false;

    registerNativePlugins(engine);
    embedView(MotorGorunumuPenceresi(view));
    MotorSonrakiKareGeriCagrisi(engine, showOnFirstFrame, this);
    // Requested after the callback is set, so that the frame it brings finds the callback in
    // place.
    MotorGorunumDenetleyicisiYenidenCiz(controller_);
    return true;
}

void EngineWindow::releaseView()
{
    if (controller_) {
        // Forgotten before it is destroyed: a message that arrives during the destruction then
        // skips the controller in handleMessage(). A second call finds null and does nothing.
        MotorGorunumDenetleyicisiRef controller = controller_;
        controller_ = nullptr;
        MotorGorunumDenetleyicisiYokEt(controller);
    }
}

LRESULT EngineWindow::handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    // Windows is ending the session: the engine and the window go at once,
    // without the engine seeing the message.
    if (message == WM_ENDSESSION && wparam != 0) {
        destroy();
        return 0;
    }

    if (controller_) {
        MotorMesajSonucu result = 0;
        if (MotorGorunumDenetleyicisiMesajIsle(controller_, window, message, wparam, lparam, &result))
            return result;
    }

    if (message == WM_FONTCHANGE && controller_)
        MotorSistemYazitipleriniYenidenYukle(MotorGorunumDenetleyicisiMotoru(controller_));

    return Win32Window::handleMessage(window, message, wparam, lparam);
}
