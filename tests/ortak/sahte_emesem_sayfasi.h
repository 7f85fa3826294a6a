/*
 * Keeps the classes, rows and knobs in plain members that a test sets and reads back; the
 * coroutines finish without suspending. The selecting actions and the save go through eylem, which
 * logs them, advances the postback counter and says whether they may change the page. A mark is
 * first held as a pick, and only a save stores it, so tests can tell the two apart. Opening the
 * screen clears the chosen class, so sinifSec must follow it before degerSec can find a row or
 * kaydet can store one.
 */
#pragma once

// An e-MESEM attendance page in memory for the transfer's tests: it answers
// every action at once with a partial postback, and its knobs make it fail
// the ways the real one can.

#include "cekirdek/mesem/emesem_web.h"

#include <QMap>
#include <functional>
#include <QSet>

namespace {

class SahteSayfa : public EmesemSayfasi
{
public:
    struct Satir
    {
        QString no;
        // In both fields -1 means no mark. The page shows the pick when there is one: with kayitli
        // 1 and secili 0 the row reads 0.
        int kayitli = -1;
        int secili = -1;
    };

    QStringList sinifAdlari{QStringLiteral("9-B"), QStringLiteral("10 – a")};
    QMap<QString, QList<Satir>> satirlar;
    QString donem = QStringLiteral("2024 - 2025 I. Dönem");
    QString sekme = QStringLiteral("0");
    QDate acilisAyi{2025, 2, 1};
    QList<QDate> acilisTakvimi;
    bool kaydetVar = true;
    bool kaydetEtkin = true;
    QString hata;

    // Knobs.
    std::optional<QString> menuCevabi;
    bool acilmaz = false;
    bool cevapsiz = false;
    QSet<QString> sessizEylemler;
    QString hataliEylem;
    // Rows listed here make degerSec return an error; rows in gorunmeyen make it report success
    // while the pick stays as it was.
    QSet<QString> secilemeyen;
    QSet<QString> gorunmeyen;
    QString kayitHatasi;
    bool kaliciHata = false; // the error notification outlives a reload
    QSet<QString> kaydetmeyen;
    QSet<QString> birKezKaydetmeyen;

    QStringList cagrilar;
    int kaydetme = 0;
    // Called at every status read (a test looks at its screen meanwhile).
    std::function<void()> okununca;

    QCoro::Task<EmesemDurum> durum() override
    {
        if (okununca)
            okununca();
        EmesemDurum d;
        if (cevapsiz) {
            d.yanitsiz = true;
            co_return d;
        }
        d.sayfa = acik_;
        d.sayfaKimligi = QString::number(kimlik_);
        d.sayac = sayac_;
        d.istekHatasi = istekHatasi_;
        d.donem = donem;
        d.sekme = sekme;
        d.siniflar = sinifAdlari;
        d.takvim = takvim_;
        d.takvimAy = odak_;
        if (sinif_ >= 0) {
            d.baslik = sinifAdlari[sinif_];
            // The date joins the title only when exactly one day is picked, without zero padding:
            // 9-B with 3 February 2025 reads "9-B (3.2.2025)".
            if (takvim_.size() == 1)
                d.baslik += QStringLiteral(" (%1.%2.%3)").arg(takvim_[0].day()).arg(takvim_[0].month()).arg(takvim_[0].year());
            for (const Satir &s : satirlar.value(sinifAdlari[sinif_]))
                d.satirlar.append({s.no, s.secili >= 0 ? s.secili : s.kayitli});
        }
        d.kaydet = kaydetVar;
        d.kaydetEtkin = kaydetVar && kaydetEtkin;
        d.ok = ok_;
        d.hata = hata;
        co_return d;
    }

    QCoro::Task<std::optional<QString>> devamsizlikEkraninaGit() override
    {
        cagrilar << QStringLiteral("menu");
        if (menuCevabi) {
            const std::optional<QString> cevap = menuCevabi;
            co_return cevap;
        }
        // With acilmaz set the caller still gets nullopt, as on success, so only durum reveals
        // that the page did not open.
        if (!acilmaz) {
            // The new identity lets a reader of durum notice the reload; the postback counter
            // carries on.
            ++kimlik_;
            acik_ = true;
            sinif_ = -1;
            takvim_ = acilisTakvimi;
            odak_ = acilisAyi;
            ok_.clear();
            if (!kaliciHata)
                hata.clear();
            // A reload drops picks that were not saved; stored marks survive it.
            for (QList<Satir> &l : satirlar) {
                for (Satir &s : l)
                    s.secili = -1;
            }
        }
        co_return std::nullopt;
    }

    QCoro::Task<> donemSec(QString d) override
    {
        if (eylem(QStringLiteral("donemSec")))
            donem = d;
        co_return;
    }
    QCoro::Task<> sekmeSec(QString d) override
    {
        if (eylem(QStringLiteral("sekmeSec")))
            sekme = d;
        co_return;
    }
    QCoro::Task<> sinifSec(int sira) override
    {
        if (eylem(QStringLiteral("sinifSec")))
            sinif_ = sira;
        co_return;
    }
    QCoro::Task<> ayaGit(QDate t) override
    {
        if (eylem(QStringLiteral("ayaGit")))
            odak_ = QDate(t.year(), t.month(), 1);
        co_return;
    }
    QCoro::Task<> gunSec(QDate t) override
    {
        // The action is logged and counted even for a day already picked, but the day is not added
        // twice.
        if (eylem(QStringLiteral("gunSec")) && !takvim_.contains(t))
            takvim_.append(t);
        co_return;
    }
    QCoro::Task<> gunleriBirak() override
    {
        if (eylem(QStringLiteral("gunleriBirak")))
            takvim_.clear();
        co_return;
    }
    QCoro::Task<> kaydet() override
    {
        if (!kaydetVar || !eylem(QStringLiteral("kaydet")))
            co_return;
        ++kaydetme;
        // A refused save counts in kaydetme yet returns before the rows, so the picks stay and ok_
        // keeps its earlier text.
        if (!kayitHatasi.isEmpty()) {
            hata = kayitHatasi;
            co_return;
        }
        for (Satir &s : satirlar[sinifAdlari[sinif_]]) {
            // The remove call is true only while the number is in the set, so such a row misses
            // one save and is stored by the next. Being last in the condition, it is not used up
            // by a row without a pick.
            if (s.secili >= 0 && !kaydetmeyen.contains(s.no) && !birKezKaydetmeyen.remove(s.no))
                s.kayitli = s.secili;
            s.secili = -1;
        }
        ok_ = QStringLiteral("Kaydedildi");
    }

    QCoro::Task<std::optional<QString>> degerSec(QString no, int kod) override
    {
        cagrilar << QStringLiteral("degerSec ") + no;
        if (sinif_ < 0)
            co_return QStringLiteral("satır yok");
        for (Satir &s : satirlar[sinifAdlari[sinif_]]) {
            if (s.no != no)
                continue;
            if (secilemeyen.contains(no))
                co_return QStringLiteral("seçilemedi");
            if (!gorunmeyen.contains(no))
                s.secili = kod;
            co_return std::nullopt;
        }
        co_return QStringLiteral("satır yok");
    }

    // Returns -1 for a row with no stored mark and -2 when the class or row does not exist.
    int kayitli(const QString &sinif, const QString &no) const
    {
        for (const Satir &s : satirlar.value(sinif)) {
            if (s.no == no)
                return s.kayitli;
        }
        return -2;
    }

private:
    // One action with its postback; false when the page ignores it.
    bool eylem(const QString &ad)
    {
        cagrilar << ad;
        // An ignored action is in the log but leaves the counter still, unlike a failed one, which
        // advances it and sets istekHatasi_.
        if (sessizEylemler.contains(ad))
            return false;
        ++sayac_;
        istekHatasi_.reset();
        // A failed postback changes nothing on the page.
        if (ad == hataliEylem) {
            istekHatasi_ = QStringLiteral("Sunucu hatası");
            return false;
        }
        return true;
    }

    bool acik_ = false;
    int kimlik_ = 0;
    qint64 sayac_ = 0;
    std::optional<QString> istekHatasi_;
    int sinif_ = -1;
    QList<QDate> takvim_;
    QDate odak_;
    QString ok_;
};


} // namespace
