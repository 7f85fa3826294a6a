#pragma once

// What the e-MESEM transfer screen keeps and shows apart from its widgets:
// the range and its loads, the selection made on the first load, the
// unfolded cards, the results and the step lines of its runs, and the texts
// of its status line, cards and dialogs.

#include "cekirdek/mesem/emesem_web.h"

#include <QDateTime>
#include <QRgb>
#include <QSet>

class EmesemAktarimDurumu
{
public:
    // The 14 days up to the day's calendar day.
    explicit EmesemAktarimDurumu(const QDate &gun);

    const QDate &bas() const { return bas_; }
    const QDate &bit() const { return bit_; }
    QString yol() const { return emesem::aralikYolu(bas_, bit_); }
    // A picked range, cut to its last 31 days; the list loads anew and
    // selects by itself.
    void araligiAyarla(const QDate &bas, const QDate &bit);

    const std::optional<QList<EmesemGunu>> &gunler() const { return gunler_; }
    const std::optional<QString> &yuklemeHatasi() const { return yuklemeHatasi_; }
    void yuklemeBasladi(bool sessiz);
    void yuklendi(QList<EmesemGunu> gunler);
    void yuklemeBasarisiz(const QString &metin, bool sessiz);

    // Every class-day in day order, and the selected ones in that order.
    QList<EmesemSinifGunu> tumu() const;
    QList<EmesemSinifGunu> seciliGunler() const;
    // The class-days as the list loaded last holds them; those no longer in
    // it are left out.
    QList<EmesemSinifGunu> guncelleri(const QList<EmesemSinifGunu> &gunler) const;
    bool secili(const QString &anahtar) const { return secili_.contains(anahtar); }
    void secimiDegistir(const QString &anahtar, bool secili);
    bool acik(const QString &anahtar) const { return acik_.contains(anahtar); }
    void acikDegistir(const QString &anahtar);

    const QList<EmesemSonucu> &sonuclar() const { return sonuclar_; }
    // Newest first.
    void sonucEkle(const EmesemSonucu &sonuc) { sonuclar_.prepend(sonuc); }
    const QStringList &adimlar() const { return adimlar_; }
    // "HH:mm:ss  text"; the oldest line goes past 60.
    void adimEkle(const QDateTime &zaman, const QString &metin);

    static constexpr int enCokAdim = 60;

    // The number of students a run of the class-days writes.
    static int toplam(const QList<EmesemSinifGunu> &gunler);
    // The question before a run: how many class-days and students, and
    // which class-days.
    static QString onayMetni(const QList<EmesemSinifGunu> &gunler);
    // The status line's text for a snapshot of the page.
    static QString durumMetni(const EmesemDurum &durum);
    static QString girisBekleniyor();
    // "14 Mart 2025 Cuma", with the holiday.
    static QString gunBasligi(const EmesemGunu &gun);
    static QString gunBicimi(const QDate &gun);
    static QString aralikMetni(const QDate &bas, const QDate &bit);
    // The chips of a class card: text and colour.
    static QList<QPair<QString, QRgb>> cipler(const EmesemSinifGunu &gun);
    // The student lines of an unfolded card: number, name, the code's label
    // (or "karar yok (n ders yok)") and whether it has a code.
    struct OgrenciSatiri
    {
        QString numara;
        QString ad;
        QString deger;
        bool kodlu = false;
    };
    static QList<OgrenciSatiri> ogrenciSatirlari(const EmesemSinifGunu &gun);
    // A result card: its title, its lines and its frame colour.
    static QString sonucBasligi(const EmesemSonucu &sonuc);
    static QStringList sonucSatirlari(const EmesemSonucu &sonuc);
    static QRgb sonucRengi(const EmesemSonucu &sonuc);
    static QString durduMetni(const EmesemSinifGunu &gun, const QString &hata);
    // The two give the same codes to the same students.
    static bool ayniKodlar(const EmesemKodlari &a, const EmesemKodlari &b);
    // The question over a class-day whose decisions changed after the run
    // was confirmed: what it writes now.
    static QString degistiMetni(const EmesemSinifGunu &gun);

private:
    QDate bas_;
    QDate bit_;
    std::optional<QList<EmesemGunu>> gunler_;
    std::optional<QString> yuklemeHatasi_;
    QSet<QString> secili_;
    QSet<QString> acik_;
    bool otomatikSec_ = true;
    QList<EmesemSonucu> sonuclar_;
    QStringList adimlar_;
};
