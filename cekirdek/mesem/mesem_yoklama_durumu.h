#pragma once

// What the MESEM day tab, its date bar and the attendance sheet of a lesson
// hour compute, apart from their widgets: the texts they show, the sheet's
// working absent set with its unsaved flag, and the requests they send.

#include "cekirdek/mesem/mesem_modeli.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <optional>

namespace mesem_gunu {

// The request of a day's lessons.
QString yol(const QDateTime &gun);
// At most one notice over the lessons: the holiday, a day outside the
// MESEM days, or no lessons at all.
std::optional<QString> uyari(const MesemGunu &gun);
// "3 ders, yoklaması bekleyen 2"; `hepsiAlindi` when none is pending.
QString ozet(const MesemGunu &gun, bool *hepsiAlindi = nullptr);

// A lesson card's state chip.
struct KartDurumu
{
    enum class Simge { alindi, kismen, bekliyor };
    QRgb renk;
    QString metin;
    Simge simge;
};
KartDurumu kartDurumu(const MesemDersi &ders);
// The card's title: the lesson's name, or "4. ders" without one.
QString kartBasligi(const MesemDersi &ders);
QString kartAltBasligi(const MesemDersi &ders);

// "05.03.2024 Salı", followed by " (bugün)" from today on.
QString tarihMetni(const QDateTime &gun, const QDateTime &bugun);
// The date picker's range, from 1 January 2024 (or today, should the
// server's day be earlier) to today, and the shown day held into it: the
// previous-day button can take the shown day before the first date.
struct SeciciAraligi
{
    QDate ilk;
    QDate son;
    QDate baslangic;
};
SeciciAraligi seciciAraligi(const QDateTime &gun, const QDateTime &bugun);

} // namespace mesem_gunu

// The attendance sheet of one lesson hour: the loaded sheet and the absent
// students the user has marked so far.
class MesemYoklamaDurumu
{
public:
    MesemYoklamaDurumu(QString tarih, int saat, QList<MesemSinif> siniflar);

    const QString &tarih() const { return tarih_; }
    int saat() const { return saat_; }
    const QList<MesemSinif> &siniflar() const { return siniflar_; }

    // The sheet's request: the classes as one JSON query value.
    QString yol() const;

    const std::optional<MesemYoklama> &yoklama() const { return yoklama_; }
    const std::optional<QString> &hata() const { return hata_; }
    const QStringList &yoklar() const { return yoklar_; }
    bool degisti() const { return degisti_; }
    bool kaydediliyor() const { return kaydediliyor_; }

    // A load began: a normal one clears the shown error. Gives the moment
    // the request leaves, for `al`.
    quint64 yuklemeBasladi(bool sessiz);
    // An answer read at `istekAni` (of `yuklemeBasladi`, or `an`): the sheet
    // and a fresh copy of its absences, where the students tapped since
    // keep the user's marks, unsaved.
    void al(MesemYoklama yoklama, quint64 istekAni);
    quint64 an() const { return dokunus_; }
    // A normal load, or any load before a sheet is shown, shows its error.
    void yuklemeBasarisiz(const QString &metin, bool sessiz);
    void kaydediliyorAyarla(bool deger) { kaydediliyor_ = deger; }
    // Leaving without saving drops the marks.
    void degisikligiBirak() { degisti_ = false; }

    bool yazilabilir() const { return yoklama_ && yoklama_->duzenlenebilir; }
    bool dokunulabilir() const { return yazilabilir() && !kaydediliyor_; }
    // The refresh never replaces unsaved marks nor runs under a write.
    bool tazelenebilir() const { return !degisti_ && !kaydediliyor_; }
    bool silinebilir(const QString &rol) const;

    bool yokMu(const QString &ogrenciId) const { return yoklar_.contains(ogrenciId); }
    // Marks the student absent, or present again.
    void degistir(const QString &ogrenciId);

    struct Dugme
    {
        enum class Simge { ilerleme, onay, kayitli };
        QString metin;
        bool etkin;
        Simge simge;
    };
    Dugme kaydetDugmesi() const;
    QString kaydedildiMesaji() const;
    Json kaydetGovdesi() const;
    Json silGovdesi() const;
    // What a save or a removal writes over: which classes have a record and
    // who is absent (in one order). A colleague's change to it since the
    // sheet loaded asks before the write.
    static Json kayitOzu(const MesemYoklama &yoklama);

    // ---- texts of the loaded sheet
    QString baslik() const;
    QString ogretmenler() const;
    QString tarihSatiri() const;
    int ogrenciSayisi() const;
    enum class Uyari { saltOkunur, bugun, gecmis };
    Uyari uyari() const;
    QString gecmisMetni() const;
    // A class has a record though the lesson is no longer in the programme.
    bool eskiKayit() const;

    struct KayitSatiri
    {
        enum class Durum { alinmadi, tam, kismi };
        Durum durum;
        QString metin;
    };
    KayitSatiri kayitSatiri() const;

    static QString grupBasligi(const YoklamaGrubu &grup);
    // The group's chip: the count, with the absent ones while there are.
    QString grupCipi(const YoklamaGrubu &grup, bool *yokVar = nullptr) const;
    static QString ogrenciAltSatiri(const Ogrenci &ogrenci, bool sinifDisi);

private:
    // The working set equals the sheet's saved absences.
    bool kayitliGibi() const;

    QString tarih_;
    int saat_;
    QList<MesemSinif> siniflar_;
    std::optional<MesemYoklama> yoklama_;
    std::optional<QString> hata_;
    QStringList yoklar_;
    bool degisti_ = false;
    bool kaydediliyor_ = false;
    // The taps so far, and the latest of each student.
    quint64 dokunus_ = 0;
    QHash<QString, quint64> sonDokunus_;
};
