#include "ekranlar/pansiyon/pansiyon_denetimi.h"

#include "cekirdek/ortak/oturum.h"

#include <QCoro/QCoroSignal>

namespace {

// Runs to its end whatever becomes of the screen that asked: the checks
// waiting for it, and the read waiting its turn behind it, go on.
QCoro::Task<> pansiyonOkumasiniGonder(std::shared_ptr<PansiyonOkumasi> okuma)
{
    okuma->gonderildi = true;
    try {
        auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/pansiyon")); };
        const nlohmann::ordered_json cevap = co_await OturumKapsami::oku().istek(cagri);
        okuma->gun = PansiyonGunu::json(cevap);
    } catch (...) {
        okuma->hata = std::current_exception();
    }
    okuma->bitti = true;
    if (okuma->sonraki)
        pansiyonOkumasiniGonder(std::exchange(okuma->sonraki, {}));
    Q_EMIT okuma->okundu();
}

} // namespace

QCoro::Task<PansiyonGunu> PansiyonDenetimi::oku()
{
    const std::shared_ptr<PansiyonOkumasi> son = son_.lock();
    std::shared_ptr<PansiyonOkumasi> okuma = son;
    if (!son || son->gonderildi) {
        okuma = std::make_shared<PansiyonOkumasi>();
        son_ = okuma;
        // A read sent before this check may not see what changed just
        // before it: this one waits for the next.
        if (son && !son->bitti)
            son->sonraki = okuma;
        else
            pansiyonOkumasiniGonder(okuma);
    }
    if (!okuma->bitti)
        co_await qCoro(okuma.get(), &PansiyonOkumasi::okundu);
    if (okuma->hata)
        std::rethrow_exception(okuma->hata);
    co_return *okuma->gun;
}
