#pragma once

// What the roster's and the duty places' tests share: a slow account list,
// the count of a dialog on screen, the roster screen on a fixed Wednesday and
// its seats.

#include "bilesenler/yonlendirme.h"
#include "cekirdek/ortak/yonlendirme_durumu.h"
#include "ekranlar/nobet/nobet_cizelgesi_ekrani.h"
#include "ekranlar/nobet/nobet_koltuklari.h"
#include "sahte_sunucu.h"
#include "yardimci_ortam.h"

#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <memory>

// Answers the account list `gecikmeMs` late, as a slow line does.
inline void kisileriGeciktir(SahteSunucu &sunucu, int gecikmeMs)
{
    sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/kullanicilar"),
                  [gecikmeMs](const SahteSunucu::Istek &, SahteSunucu &s) {
                      auto y = SahteSunucu::Yanit::json(SahteSunucu::Json{{"kullanicilar", s.veri()["kullanicilar"]}});
                      y.gecikmeMs = gecikmeMs;
                      return y;
                  });
}

// How many dialogs of that name show over the window of `w`.
inline int acikPencereSayisi(QWidget *w, const QString &ad)
{
    int n = 0;
    for (QDialog *p : w->window()->findChildren<QDialog *>(ad))
        n += p->isVisible() ? 1 : 0;
    return n;
}

// The texts of a picker's rows that show (a search hides the others).
inline QStringList gorunenSatirlar(const QListWidget *liste)
{
    QStringList s;
    for (int i = 0; i < liste->count(); ++i) {
        if (!liste->isRowHidden(i))
            s << liste->item(i)->text();
    }
    return s;
}

// The fake service's today and the roster screen's clock on a Wednesday,
// 10 September 2025, the administrator signed in, the tours closed.
struct NobetCizelgesiOrtami
{
    EkranOrtami o;

    // `buyuk`: the generated school of real size.
    explicit NobetCizelgesiOrtami(bool buyuk = false)
    {
        using namespace std::chrono_literals;
        if (buyuk)
            o.sunucu.buyukOkulYukle();
        o.sunucu.veri()["bugun"] = "2025-09-10";
        HaftalikNobetEkrani::saat = [] { return QDateTime(QDate(2025, 9, 10), QTime(10, 0)); };
        HaftalikNobetEkrani::kaydirmaSuresi = 0ms;
        Surukleyen::uzunBasma = 10ms;
        Yonlendirme::kapat(QStringLiteral("nobet_cizelgesi"), false);
        Yonlendirme::kapat(QStringLiteral("pansiyon_cizelgesi"), false);
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        o.yoneticiGirisi();
    }

    // A screen of its own window, loaded with its people.
    std::unique_ptr<HaftalikNobetEkrani> ac(bool pansiyon = false, int genislik = 1300)
    {
        auto e = std::make_unique<HaftalikNobetEkrani>(pansiyon);
        e->resize(genislik, 900);
        e->show();
        hazir(*e);
        return e;
    }

    static void hazir(HaftalikNobetEkrani &e)
    {
        QTRY_VERIFY(e.durum().cizelge && !e.durum().ogretmenler.empty());
        QTest::qWait(1);
        QCoreApplication::processEvents();
    }
};

// The seat of that key on screen (one of an earlier build may wait for its
// deletion).
inline KoltukKutusu *cizelgeKoltugu(HaftalikNobetEkrani &e, const QString &anahtar)
{
    for (KoltukKutusu *k : e.findChildren<KoltukKutusu *>()) {
        if (k->anahtar().metin() == anahtar && k->isVisible())
            return k;
    }
    return nullptr;
}
