#pragma once

// The report screen as the report tests open it, and what they read of it.

#include "ekranlar/raporlar/baski_onizleme.h"
#include "ekranlar/raporlar/rapor_parcalari.h"
#include "ekranlar/raporlar/raporlar_ekrani.h"
#include "yardimci_ortam.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

// The report screen signed in on Wednesday 8 January 2025, the week of the
// fixture weeks.
struct RaporOrtami
{
    EkranOrtami o;
    std::unique_ptr<RaporlarEkrani> ekran;
    QTemporaryDir dizin;
    QString kayitYolu;

    // `buyuk`: the generated school of real size.
    explicit RaporOrtami(const char *modulSeti = "tam", const char *bugun = "2025-01-08", bool buyuk = false)
    {
        if (buyuk)
            o.sunucu.buyukOkulYukle();
        o.sunucu.veri()["okul"]["moduller"] = o.sunucu.veri()["ana_sayfa"]["modul_setleri"][modulSeti];
        o.sunucu.veri()["okul"]["mudur_yardimcilari"]["tasimali"] = "Selin Yardımcı";
        o.sunucu.veri()["bugun"] = bugun;
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        o.yoneticiGirisi();
        Yonlendirme::kapat(QStringLiteral("raporlar"), false);
        dosya_kaydi::kayitPenceresi() = [this](QWidget *, QString, QString ad, QString, QString)
            -> QCoro::Task<std::optional<QString>> {
            kayitYolu = dizin.filePath(ad);
            // A copy: the compiler would move the member out.
            co_return QString(kayitYolu);
        };
    }
    ~RaporOrtami()
    {
        ekran.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    RaporlarEkrani *ac()
    {
        ekran = std::make_unique<RaporlarEkrani>();
        ekran->resize(1000, 800);
        ekran->show();
        return ekran.get();
    }

    int istekSayisi(const QString &yol) const
    {
        int n = 0;
        for (const SahteSunucu::Kayit &k : o.sunucu.kayitlar())
            n += k.yol.startsWith(yol) ? 1 : 0;
        return n;
    }

    SahteSunucu::Json sonIndirme() { return o.sunucu.veri()["excel_indirmeleri"].back(); }

    // The queries of the GETs of exactly this path, in order.
    QStringList sorgular(const QString &yol) const
    {
        QStringList s;
        for (const SahteSunucu::Kayit &k : o.sunucu.kayitlar())
            if (k.yontem == QLatin1String("GET") && k.yol == yol)
                s.append(k.sorgu);
        return s;
    }
};

// The texts of the labels named `ad` that show.
inline QStringList gorunenMetinler(const QWidget *w, const QString &ad)
{
    QStringList s;
    for (const QLabel *l : w->findChildren<QLabel *>(ad))
        if (l->isVisibleTo(w->window()))
            s.append(l->text());
    return s;
}

// The body of the tab shown, the list a refresh must keep.
inline RaporSekmesi *gorunenGovde(const QWidget *w)
{
    for (RaporSekmesi *s : w->findChildren<RaporSekmesi *>())
        if (s->isVisibleTo(w->window()))
            return s;
    return nullptr;
}

// The print preview open on the screen, if any.
inline BaskiOnizleme *acikOnizleme()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *o = qobject_cast<BaskiOnizleme *>(w))
            return o;
    return nullptr;
}

