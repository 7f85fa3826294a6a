#pragma once

// The boarding roll-call screen of the fixture school in a section's page
// stack, with what its tests read and press.

#include "bilesenler/bolum_yigini.h"
#include "cekirdek/ortak/yonlendirme_durumu.h"
#include "ekranlar/pansiyon/pansiyon_ekrani.h"
#include "ekranlar/pansiyon/pansiyon_listesi.h"
#include "sahte_ortak.h"
#include "yardimci_basma.h"
#include "yardimci_ortam.h"
#include "yardimci_pencere.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QWindow>

#include <functional>

// The next press of a hand that pressed `araMs` before, at a point of `w`:
// it does not wait for what it aims at to settle. With `araMs` 0 after
// `yerlesmesiniBekle`, the first press of a run.
inline void sonrakiBasis(QWidget *w, QPoint yer, int araMs)
{
    QTest::qWait(elMs(araMs));
    // QTest moves its clock past the double-click time after each release.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - elMs(araMs);
    const QPoint p = w->mapTo(w->window(), yer);
    QTest::mousePress(w->window()->windowHandle(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(w->window()->windowHandle(), Qt::LeftButton, {}, p);
}

// The fixture school's boarding day on Friday 7 March 2025 (see
// pansiyon.json): Sabah marked for o-3 (var), o-8 (yok) and o-13 (izinli,
// Hastane); o-18 on a weekend leave back at today's Etüt, o-22 (another
// institution) on an open-ended report, o-5 (off the list) on a weekend
// leave until tomorrow.
struct Pansiyon
{
    OgrenciOrtami o;
    BolumYigini *yigin = nullptr;
    PansiyonEkrani *ekran = nullptr;

    explicit Pansiyon(std::function<void(SahteSunucu &)> hazirla = {})
    {
        Yonlendirme::kapat(QStringLiteral("pansiyon"), false);
        o.sunucu.veri()["bugun"] = "2025-03-07";
        if (hazirla)
            hazirla(o.sunucu);
        ekran = new PansiyonEkrani;
        yigin = new BolumYigini(ekran, o.pencere.get());
        yigin->resize(1000, 840);
        yigin->show();
        (void)QTest::qWaitFor([this] { return !ekran->yukleniyor(); }, 5000);
    }

    QString tur(const QString &ad) const
    {
        for (const PansiyonTuru &t : ekran->gun()->turler) {
            if (t.ad == ad)
                return t.id;
        }
        qFatal("yoklama yok: %s", qPrintable(ad));
    }

    Ogrenci ogrenci(const QString &id) const
    {
        for (const Ogrenci &og : ekran->gun()->ogrenciler) {
            if (og.id == id)
                return og;
        }
        qFatal("öğrenci yok: %s", qPrintable(id));
    }

    QStringList satirIdleri() const
    {
        QStringList s;
        for (const PansiyonSatiri &r : ekran->liste()->satirlar())
            s.append(r.ogrenciId);
        return s;
    }

    const PansiyonSatiri &satir(const QString &id) const
    {
        for (const PansiyonSatiri &r : ekran->liste()->satirlar()) {
            if (r.ogrenciId == id)
                return r;
        }
        qFatal("satır yok: %s", qPrintable(id));
    }

    // Presses a row's button as the user does.
    void bas(const QString &id, const QString &durum)
    {
        const qsizetype i = satirIdleri().indexOf(id);
        QVERIFY(i >= 0);
        const QPoint yer = ekran->liste()->dugmeAlani(i, durum).center();
        // Aimed: the rows shown or changed a moment ago have settled.
        yerlesmesiniBekle(ekran->liste(), yer);
        QTest::mouseClick(ekran->liste(), Qt::LeftButton, {}, yer);
    }

    // Where a row's button is in the list, scrolled into view.
    QPoint dugmeYeri(const QString &id, const QString &durum) const
    {
        PansiyonListesi *liste = ekran->liste();
        const qsizetype i = satirIdleri().indexOf(id);
        // The row is laid out where the pointer goes.
        [&] { QTRY_VERIFY(i >= 0 && liste->height() > liste->satirAlani(i).bottom()); }();
        const QPoint dugme = liste->dugmeAlani(i, durum).center();
        for (QWidget *w = liste->parentWidget(); w; w = w->parentWidget()) {
            if (auto *k = qobject_cast<QScrollArea *>(w)) {
                const QPoint icerde = liste->mapTo(k->widget(), dugme);
                k->ensureVisible(icerde.x(), icerde.y(), 60, 60);
                break;
            }
        }
        return dugme;
    }

    QString durum(const QString &id, const QString &turAdi) const
    {
        return ekran->gun()->durum(id, tur(turAdi)).value_or(QString());
    }

    // "Hepsi var" at Giriş, confirmed and done: the undo it offers.
    QPointer<QPushButton> giristeHepsiVar()
    {
        ekran->turSec(tur(QStringLiteral("Giriş")));
        ekran->kalanlariVarYap();
        tikla(pencereyiBekle(QStringLiteral("ortak_soru")), QStringLiteral("onay"));
        [this] {
            QTRY_VERIFY(o.pencere->findChild<QPushButton *>(QStringLiteral("bildirim_eylemi")));
            QTRY_VERIFY(ekran->tazelenebilir());
        }();
        return o.pencere->findChild<QPushButton *>(QStringLiteral("bildirim_eylemi"));
    }

    // The hand mark of today on the service, "" for none.
    QString servisteki(const QString &id, const QString &turAdi)
    {
        for (const SahteSunucu::Json &y : o.sunucu.veri()["pansiyon"]["yoklamalar"]) {
            if (y.value("tarih", "") == "2025-03-07" && y.value("ogrenci_id", "") == id.toStdString()
                && y.value("tur_id", "") == tur(turAdi).toStdString())
                return QString::fromStdString(y.value("durum", ""));
        }
        return {};
    }

    // Another administrator marks a student of today on the service; this
    // screen has not loaded it.
    void baskasiIsaretler(const QString &id, const QString &turAdi, const char *durum)
    {
        SahteSunucu::Json &l = o.sunucu.veri()["pansiyon"]["yoklamalar"];
        for (auto it = l.begin(); it != l.end(); ++it) {
            if ((*it).value("tarih", "") == "2025-03-07" && (*it).value("ogrenci_id", "") == id.toStdString()
                && (*it).value("tur_id", "") == tur(turAdi).toStdString()) {
                l.erase(it);
                break;
            }
        }
        l.push_back({{"tarih", "2025-03-07"}, {"ogrenci_id", id.toStdString()}, {"tur_id", tur(turAdi).toStdString()},
                     {"durum", durum}});
    }

    // Another administrator gives a student a weekend leave from today's
    // roll call `turAdi` on, with no return day; this screen has not
    // loaded it.
    void baskasiIzinVerir(const QString &id, const QString &turAdi)
    {
        o.sunucu.veri()["pansiyon"]["izinler"].push_back({{"id", "izin-b"},
                                                           {"ogrenci_id", id.toStdString()},
                                                           {"izin_tur_id", "iz-2"},
                                                           {"bas_tarih", "2025-03-07"},
                                                           {"bas_tur_id", tur(turAdi).toStdString()},
                                                           {"veren", "Zeynep Şahin"}});
    }

    QList<SahteSunucu::Kayit> yazmalar() const { return o.istekler("PUT", "/v1/pansiyon/yoklama"); }
    QList<SahteSunucu::Kayit> toplular() const { return o.istekler("PUT", "/v1/pansiyon/yoklama/toplu"); }
    int yuklemeler() const { return int(o.istekler("GET", "/v1/pansiyon").size()); }
    QString sonYazma() const { return QString::fromStdString(o.govde(yazmalar().last()).dump()); }

    // The next single write answers so, after `gecikmeMs`.
    void yazmaCevabi(int durum, bool kes = false, int gecikmeMs = 0)
    {
        o.sunucu.oncele("PUT", "/v1/pansiyon/yoklama", [=](const SahteSunucu::Istek &, SahteSunucu &) {
            SahteSunucu::Yanit y = durum == 200 ? SahteSunucu::Yanit::json(SahteSunucu::Json{{"ok", true}})
                                                : SahteSunucu::Yanit::hata(durum, QStringLiteral("kapali"),
                                                                           QStringLiteral("Yoklama kapandı."));
            y.kes = kes;
            y.gecikmeMs = gecikmeMs;
            return y;
        });
    }
};
