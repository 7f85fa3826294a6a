#pragma once

class QWidget;

extern "C" {

// Exported by the application library for the engine: runs the application's
// entry on the running application object and gives its root view, or none.
QWidget *kavrola_uygulama_girisi();
}

// The name under which the engine looks the entry up.
inline constexpr char kUygulamaGirisiAdi[] = "kavrola_uygulama_girisi";
