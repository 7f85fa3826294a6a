#pragma once

// The e-MESEM page in the web engine: scripts run in the page's own world
// with a time limit, after checking the page's address at that moment.
// Only this file's source includes the web engine's headers.

#include "cekirdek/mesem/emesem_web.h"

#include <QPointer>

#include <chrono>

class QWebEnginePage;

class WebviewEmesemSayfasi : public EmesemBetikSayfasi
{
public:
    WebviewEmesemSayfasi(QWebEnginePage *sayfa, EmesemSaati saat,
                         std::chrono::milliseconds sinir = std::chrono::milliseconds(8000),
                         QString kok = emesem::kokAdres());

    // The result of a script that answers within the limit; a late answer
    // is dropped and the access marked `yanitsiz`.
    QCoro::Task<std::optional<Json>> calistir(QString betik) override;

private:
    QPointer<QWebEnginePage> sayfa_;
    std::chrono::milliseconds sinir_;
};
