/*
 * Lists the pool of lesson names with a search field and lets the user add, rename or delete one.
 * getir() fetches the pool and havuzuAl() stores it; insa() draws cards from that stored copy,
 * filtered by the search text. Adding and editing first ask in a dialog, then pass a request body
 * and a success message to kaydet(). These steps are coroutines, so the tab may be gone after a
 * wait and is checked through a QPointer before it is used again.
 */
#include "ekranlar/mesem/mesem_havuz_ekrani.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_iskeleti.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "cekirdek/mesem/mesem_havuzu.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using mesem_renk::renk;

MesemDerslerSekmesi::MesemDerslerSekmesi(QWidget *ebeveyn)
    : MesemHavuzSekmesi(QStringLiteral("dersler_sekmesi"), ebeveyn)
{
    QWidget *sutun = liste()->sutun();
    QLabel *aciklama = ortak::etiket(QStringLiteral("Programda ders adı bu listeden seçilir. Programa yeni bir ad "
                                                    "yazarsanız buraya kendiliğinden eklenir."),
                                     AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, sutun);
    aciklama->setWordWrap(true);
    liste()->duzen()->addWidget(aciklama);
    auto *satir = new QHBoxLayout;
    satir->addWidget(aramaKur(QStringLiteral("Ders ara")), 1);
    auto *ekle = cizelge_ogeleri::dugme(QStringLiteral("Ders ekle"), DugmeRolu::birincil, CizelgeIkonu::ekle, sutun);
    ekle->setObjectName(QStringLiteral("ekle"));
    // The explicit this-> is needed because the local button `ekle` hides the method of the same
    // name.
    connect(ekle, &QPushButton::clicked, this, [this] { this->ekle(); });
    satir->addWidget(ekle);
    liste()->duzen()->addLayout(satir);
    // Comes last, when the search field that insa() reads is in place.
    baslat();
}

// Yields false when the tab was destroyed during the request, true once the pool is stored. Errors
// are not caught here and pass to the caller.
QCoro::Task<bool> MesemDerslerSekmesi::getir(Oturum &oturum)
{
    QPointer<MesemDerslerSekmesi> ben(this);
    auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/yonetim/mesem/dersler")); };
    const Json cevap = co_await oturum.istek(cagri);
    if (!ben)
        co_return false;
    ben->havuzuAl(cevap);
    co_return true;
}

void MesemDerslerSekmesi::havuzuAl(const Json &cevap)
{
    havuz_ = mesem_modeli::mesemDersHavuzu(cevap);
}

void MesemDerslerSekmesi::insa()
{
    // Past this check havuz_ is dereferenced, so a pool must have been stored by then.
    if (!icerigiBosalt())
        return;
    if (havuz_->isEmpty()) {
        bosEkle(QStringLiteral("Ders havuzu boş. \"Ders ekle\" ile ekleyin ya da programa ders yazın."));
        return;
    }
    // Counts the whole pool, not the matches: with 40 lessons and 3 hits it still says "40 ders".
    sayiEkle(QStringLiteral("%1 ders").arg(havuz_->size()));
    for (const MesemHavuzDersi &ders : mesem_havuzu::dersleriSuz(*havuz_, aramaAlani()->text())) {
        auto *kart = new mesem_havuz_ekrani::HavuzKarti(cizelge_ogeleri::cizici(CizelgeIkonu::kitap), renk(mesem_renk::mavi), ders.ad,
                                                        AppTheme::yazi(14.5, 700), 2, icerik());
        kart->setObjectName(QStringLiteral("ders_karti"));
        kart->setProperty("ad", ders.ad);
        ortak::kayitKimligi(kart, ders.ad);
        QLabel *alt = ortak::etiket(mesem_havuzu::dersAltSatiri(ders), AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, kart);
        alt->setObjectName(QStringLiteral("alt"));
        kart->metinler()->addWidget(alt);
        kart->satir()->addWidget(ortak::etiket(QStringLiteral("⋮"), AppTheme::yazi(18, 700), ortak::TemaRengi::ikincilYazi, kart));
        // `ders` is captured by value, since the filtered list it comes from is gone after the
        // loop.
        connect(kart, &TiklanirKart::tiklandi, this, [this, ders] { duzenle(ders); });
        icerik()->layout()->addWidget(kart);
    }
}

QCoro::Task<> MesemDerslerSekmesi::ekle()
{
    QPointer<MesemDerslerSekmesi> ben(this);
    const std::optional<QString> ad = co_await mesem_havuz_ekrani::adSor(
        this, QStringLiteral("Ders ekle"), QStringLiteral("Ders adı"), 60, QString(), QStringLiteral("ör. Meslek Dersleri"));
    // Without a name nothing is sent.
    if (!ad || !ben)
        co_return;
    co_await ben->kaydet(mesem_havuzu::dersEkle(*ad), QLatin1Char('"') + *ad + QStringLiteral("\" eklendi."));
}

// Takes the lesson by value so that the coroutine keeps its own copy while dialogs are open and
// the list may be redrawn.
QCoro::Task<> MesemDerslerSekmesi::duzenle(MesemHavuzDersi ders)
{
    QPointer<MesemDerslerSekmesi> ben(this);
    // 10 and 11 stay clear of QDialog's own results, 0 for rejected and 1 for accepted. A dialog
    // that is dismissed therefore matches neither branch below.
    enum Sonuc { yok = 0, ad = 10, sil = 11 };
    PencereIskeleti p(this, QStringLiteral("ders_secenekleri"), ders.ad, false, 420);
    p.yazi(mesem_havuzu::dersAyrintisi(ders), QStringLiteral("ayrinti"), 400, true);
    QDialog *pencere = p.pencere;
    // The parameter `renk` hides the colour function inside this lambda only. The click handler
    // copies `pencere` and `sonuc`, because the parameters no longer exist when the button is
    // pressed.
    const auto secenek = [&](const QString &adi, const QString &baslik, const QString &alt, Ikon ikon,
                             std::optional<QColor> renk, int sonuc, bool etkin) {
        auto *b = new SecenekDugmesi(baslik, alt, ikon, renk, p.ic());
        b->setObjectName(adi);
        b->setEnabled(etkin);
        QObject::connect(b, &QPushButton::clicked, pencere, [pencere, sonuc] { pencere->done(sonuc); });
        p.govde->addWidget(b);
        return b;
    };
    secenek(QStringLiteral("adlandir"), QStringLiteral("Adını değiştir"),
            QStringLiteral("Programdaki yerleri de değişir; başka bir dersin adını verirseniz ikisi birleşir."), Ikon::kalem,
            std::nullopt, ad, true);
    // Deleting is offered for a lesson with no hours in the programme. With `saat` at 3 the button
    // is disabled and its subtitle gives the reason.
    secenek(QStringLiteral("sil"), QStringLiteral("Sil"),
            ders.saat == 0 ? QStringLiteral("Ders havuzdan çıkar.")
                           : QStringLiteral("Programda geçtiği için silinemez; önce programdan çıkarın."),
            Ikon::cop, renk(mesem_renk::kirmizi), sil, ders.saat == 0);
    const int sonuc = co_await ortak::pencereSonucu(p.pencere);
    if (!ben)
        co_return;
    if (sonuc == sil) {
        co_await ben->kaydet(mesem_havuzu::dersSil(ders.ad), QLatin1Char('"') + ders.ad + QStringLiteral("\" silindi."));
    } else if (sonuc == ad) {
        // The dialog starts with the current name. The old name is sent along with the new one, as
        // it identifies the lesson to rename.
        const std::optional<QString> yeni = co_await mesem_havuz_ekrani::adSor(ben, QStringLiteral("Ders adını değiştir"),
                                                                                QStringLiteral("Ders adı"), 60, ders.ad);
        if (!yeni || !ben)
            co_return;
        co_await ben->kaydet(mesem_havuzu::dersAdlandir(ders.ad, *yeni),
                             QStringLiteral("Ders adı \"") + *yeni + QStringLiteral("\" oldu."));
    }
}

// Adding, renaming and deleting share this path; the body built by mesem_havuzu tells them apart.
QCoro::Task<> MesemDerslerSekmesi::kaydet(Json govde, QString mesaj)
{
    co_await yaz(QStringLiteral("/v1/yonetim/mesem/ders"), std::move(govde), std::move(mesaj));
}
