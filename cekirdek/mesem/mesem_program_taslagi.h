#pragma once

// What the MESEM programme tab, its week grid, its two editors with their
// lesson dialogs and the settings compute apart from their widgets: the
// drafts of a teacher's and a class's week, the choices of the dialogs with
// their clash rules and checks, the grid's cells and the request bodies.

#include "cekirdek/mesem/mesem_programi.h"
#include "ders_motoru/src/sirali_harita.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace mesem_program {

using Yuva = QPair<int, int>; // weekday, lesson hour

// The search key of the programme's lists: I to ı and İ to i, lower case,
// trimmed.
QString anahtar(const QString &metin);
// The entries whose key contains the typed text's key; all for an empty one.
QStringList suz(const QStringList &girdiler, const QString &metin);
// A typed name: trimmed, every run of white space one blank.
QString adTemizle(const QString &metin);
inline constexpr int dersAdiEnCok = 60;

// "MESEM günleri: Pazartesi, … · Günlük ders saati: 14 · Öğle arası: …".
QString ozetSatiri(const MesemProgrami &program);
// The teachers whose name's key contains the search text's key.
QList<MesemOgretmen> ogretmenleriSuz(const MesemProgrami &program, const QString &arama);
// "3 ders saati · yönetici", or "MESEM dersi yok".
QString ogretmenAltSatiri(const MesemProgrami &program, const MesemOgretmen &ogretmen);
// The classes the class view offers: the MESEM units' classes and those
// others that already have entries; every class when no unit is a MESEM one.
QList<MesemSinifKaydi> sunulanSiniflar(const MesemProgrami &program);
// From this width on, the teacher list and the editor stand side by side.
inline constexpr int genisEsik = 900;

// ---- week grid

using Hucreler = SiraliHarita<Yuva, QList<MesemProgramDersi>>;
// The entries of the given days by slot, in entry order.
Hucreler hucreler(const QList<int> &gunler, const QList<MesemProgramDersi> &dersler);
// The grid's rows: the hours per day, or the latest hour used when later.
int satirSayisi(int saatSayisi, const Hucreler &hucreler);
struct HucreMetni
{
    QString ust; // the lesson names
    QString alt; // the classes, or the teachers
};
HucreMetni hucreMetni(const QList<MesemProgramDersi> &dersler, bool siniflar);
// The table needs 112 per day and 64 for the hours; narrower gets day cards.
bool tabloMu(int genislik, int gunSayisi);

} // namespace mesem_program

// A teacher's week being edited: by slot, the classes or branches taught and
// the lesson name.
class OgretmenTaslagi
{
public:
    using Hucre = SiraliHarita<MesemSinif, QString>;

    // The teacher's entries on the MESEM days; a later entry of a slot and
    // class overwrites the earlier name.
    static OgretmenTaslagi kur(const MesemProgrami &program, const QString &ogretmenId);

    const Hucre *hucre(int gun, int saat) const { return hucreler_.bul({gun, saat}); }
    // An empty cell leaves the draft; a present one keeps its place.
    void ayarla(int gun, int saat, const Hucre &hucre);
    int saatSayisi() const { return int(hucreler_.size()); }
    QList<MesemProgramDersi> dersler(const MesemOgretmen &ogretmen) const;
    // {"dersler": [...]} of the teacher's week.
    Json govde() const;

    bool operator==(const OgretmenTaslagi &) const = default;

private:
    SiraliHarita<mesem_program::Yuva, Hucre> hucreler_;
};

// The choices of the teacher editor's lesson dialog for one slot.
class DersSecimi
{
public:
    DersSecimi(MesemProgrami program, QString ogretmenId, int gun, int saat,
               std::optional<OgretmenTaslagi::Hucre> mevcut);

    const QList<MesemSinifKaydi> &anaSiniflar() const { return ana_; }
    const QList<MesemSinifKaydi> &oburSiniflar() const { return obur_; }
    bool oburAcik() const { return oburAcik_; }
    void oburAc(bool acik) { oburAcik_ = acik; }
    const QString &ilkAd() const { return ilkAd_; }
    bool farkliAdlar() const { return farkliAdlar_; }
    bool doluydu() const { return doluydu_; }
    const std::optional<QString> &hata() const { return hata_; }
    void hataTemizle() { hata_.reset(); }
    QString baslik() const;
    const QList<MesemSinif> &secili() const { return secili_; }

    // The entry of another teacher in the slot that the class or branch
    // would collide with.
    std::optional<MesemProgramDersi> baskasi(const MesemSinif &sinif) const;
    bool serbest(const MesemSinif &sinif) const { return !baskasi(sinif); }
    bool sinifSecili(const MesemSinif &sinif) const;

    bool cipEtkin(const MesemSinifKaydi &kayit) const;
    QString cipEtiketi(const MesemSinifKaydi &kayit) const;
    QString cipIpucu(const MesemSinifKaydi &kayit) const;
    // The classes whose branch row shows: chosen classes with branches.
    QList<MesemSinifKaydi> dalSatirlari() const;
    QString dalBasligi(const MesemSinifKaydi &kayit) const;
    QString butunEtiketi(const MesemSinifKaydi &kayit) const;
    QString dalEtiketi(const MesemSinifKaydi &kayit, const MesemDal &dal) const;

    void sinifSec(const MesemSinifKaydi &kayit, bool secildi);
    void butunSec(const MesemSinifKaydi &kayit);
    void dalSec(const MesemSinif &dal, bool secildi);
    // The new content of the cell, every chosen class with the typed name,
    // in list order; none with `hata` set when something is missing.
    std::optional<OgretmenTaslagi::Hucre> tamam(const QString &ad);

private:
    void cikar(const MesemSinif &butun);

    MesemProgrami program_;
    QString ogretmenId_;
    int gun_;
    int saat_;
    QList<MesemSinifKaydi> ana_;
    QList<MesemSinifKaydi> obur_;
    QList<MesemSinif> secili_;
    bool oburAcik_ = false;
    QString ilkAd_;
    bool farkliAdlar_ = false;
    bool doluydu_ = false;
    std::optional<QString> hata_;
};

// A class's week being edited: by slot, per branch key ("" for the whole
// class) the lesson name and the teacher.
class SinifTaslagi
{
public:
    struct Ders
    {
        QString ders;
        QString ogretmenId;
        bool operator==(const Ders &) const = default;
    };
    using Hucre = SiraliHarita<QString, Ders>;

    static SinifTaslagi kur(const MesemProgrami &program, const MesemSinif &sinif);

    const Hucre *hucre(int gun, int saat) const { return hucreler_.bul({gun, saat}); }
    void ayarla(int gun, int saat, const Hucre &hucre);
    int saatSayisi() const { return int(hucreler_.size()); }
    QList<MesemProgramDersi> dersler(const MesemProgrami &program, const MesemSinif &sinif) const;
    // {"birim", "sinif", "dersler": [...]} of the class's week.
    Json govde(const MesemSinif &sinif) const;

    bool operator==(const SinifTaslagi &) const = default;

private:
    SiraliHarita<mesem_program::Yuva, Hucre> hucreler_;
};

// The inputs of one row of the class editor's lesson dialog.
struct SinifSatiri
{
    bool isaretli = false;
    QString ogretmenMetni;
    QString ders;
    std::optional<QString> ogretmenId; // the teacher last picked from the list
};

// The choices of the class editor's lesson dialog for one slot.
class SinifDersSecimi
{
public:
    SinifDersSecimi(MesemProgrami program, MesemSinifKaydi kayit, int gun, int saat,
                    std::optional<SinifTaslagi::Hucre> mevcut);

    const QStringList &dallar() const { return dallar_; }
    const QList<MesemOgretmen> &ogretmenler() const { return ogretmenler_; }
    QStringList ogretmenAdlari() const;
    bool dalDal() const { return dalDal_; }
    bool doluydu() const { return doluydu_; }
    const std::optional<QString> &hata() const { return hata_; }
    void hataTemizle() { hata_.reset(); }
    QString baslik() const;
    QString butunEtiketi() const;
    int dalOgrencisi(const QString &dal) const;

    // The rows: "" for the whole class, then each branch.
    SinifSatiri &satir(const QString &anahtar) { return *satirlar_.bul(anahtar); }
    const SinifSatiri &satir(const QString &anahtar) const { return *satirlar_.bul(anahtar); }
    // Picking from the list chooses that teacher.
    void ogretmenSec(const QString &anahtar, const MesemOgretmen &ogretmen);

    // The teacher a row's text names: the picked one while the text still
    // names it, else the first of that name.
    std::optional<QString> ogretmenId(const SinifSatiri &satir) const;
    // The teacher's lessons of other classes in this slot.
    QList<MesemProgramDersi> oburDersleri(const std::optional<QString> &ogretmenId) const;
    // "Bu saatte 10-B dersi de var; birleşik ders olur." when there are.
    std::optional<QString> birlesikNotu(const SinifSatiri &satir) const;

    void dalAc(const QString &dal, bool isaretli);
    void dalDalYap(bool dalDal);
    // The cell's new lessons; none with `hata` set at the first row that
    // lacks something.
    std::optional<SinifTaslagi::Hucre> tamam();

private:
    SinifSatiri satirKur(const QString &anahtar, const std::optional<SinifTaslagi::Hucre> &mevcut) const;

    MesemProgrami program_;
    MesemSinifKaydi kayit_;
    int gun_;
    int saat_;
    QStringList dallar_;
    QList<MesemOgretmen> ogretmenler_;
    bool dalDal_ = false;
    bool doluydu_ = false;
    SiraliHarita<QString, SinifSatiri> satirlar_;
    std::optional<QString> hata_;
};

// The programme settings dialog's choices.
class ProgramAyarlari
{
public:
    explicit ProgramAyarlari(const MesemProgrami &program);

    struct Secenek
    {
        int deger;
        QString metin;
        bool etkin;
    };

    const QSet<int> &gunler() const { return gunler_; }
    int saat() const { return saat_; }
    int ogle() const { return ogle_; }
    int enGec() const { return enGec_; }

    void gunSec(int gun, bool secili);
    // A lunch break no longer before the last hour is dropped.
    void saatSec(int saat);
    void ogleSec(int ogle) { ogle_ = ogle; }
    QList<Secenek> saatSecenekleri() const;
    QList<Secenek> ogleSecenekleri() const;
    Json govde() const;

private:
    QSet<int> gunler_;
    int saat_;
    int ogle_;
    int enGec_;
};

namespace mesem_program {
// Days as sent: ascending.
QList<int> siraliGunler(const QSet<int> &gunler);
Json gunlerJson(const QSet<int> &gunler);

// What of the service's programme each save writes over, in one order
// whatever order the service keeps its entries in. Before a save the
// editors compare only this of the copy they loaded with the service's
// copy: a colleague's change to another teacher or class asks nothing.
// A teacher's week on the MESEM days, as the teacher editor sends it.
Json ogretmenOzu(const MesemProgrami &program, const QString &ogretmenId);
// A class's week on the MESEM days, as the class editor sends it.
Json sinifOzu(const MesemProgrami &program, const MesemSinif &sinif);
// The days, the hours per day and the lunch break.
Json ayarOzu(const MesemProgrami &program);
// The days alone.
Json gunlerOzu(const QSet<int> &gunler);
} // namespace mesem_program
