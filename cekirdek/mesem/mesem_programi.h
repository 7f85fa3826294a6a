#pragma once

// The weekly MESEM programme, the lesson-name pool and the class pool, with
// the queries the programme editors use to count hours, list a teacher's or
// a class's entries and find collisions.

#include "cekirdek/mesem/mesem_modeli.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One programme entry: a teacher's lesson for a class or branch in a slot.
struct MesemProgramDersi
{
    int gun = 0;
    int saat = 0;
    MesemSinif sinif;
    QString ders;
    QString ogretmenId;
    QString ogretmen;

    static MesemProgramDersi json(const Json &nesne);

    bool operator==(const MesemProgramDersi &) const = default;
};

struct MesemDal
{
    QString dal;
    int ogrenci = 0;

    bool operator==(const MesemDal &) const = default;
};

// A class of the programme or of the class pool.
struct MesemSinifKaydi
{
    MesemSinif sinif;
    int ogrenci = 0;
    QList<MesemDal> dallar;
    // Pool only: the class's programme entries, added by hand.
    int program = 0;
    bool elle = false;

    static MesemSinifKaydi json(const Json &nesne);

    bool operator==(const MesemSinifKaydi &) const = default;
};

struct MesemOgretmen
{
    QString id;
    QString adSoyad;
    QString rol = QStringLiteral("ogretmen");

    static MesemOgretmen json(const Json &nesne);

    bool operator==(const MesemOgretmen &) const = default;
};

struct MesemProgrami
{
    QList<int> gunler{1, 2, 3, 4, 5};
    int saatSayisi = 14;
    int ogleArasi = 5;
    QList<MesemProgramDersi> program;
    QList<MesemSinifKaydi> siniflar;
    QStringList dersler;
    QList<MesemOgretmen> ogretmenler;

    static MesemProgrami json(const Json &nesne);

    // Distinct slots of the teacher on the MESEM days.
    int dersSaati(const QString &ogretmenId) const;
    QList<MesemProgramDersi> ogretmeninDersleri(const QString &ogretmenId) const;
    // The teacher list followed by teachers who hold entries but are not in
    // it any more.
    QList<MesemOgretmen> programdakiOgretmenler() const;
    // The slot's entries of the class: the whole class and all its branches.
    QList<MesemProgramDersi> sinifinDersleri(int gun, int saat, const MesemSinif &sinif) const;
    // The first entry of another teacher in the slot that the class or
    // branch would collide with.
    std::optional<MesemProgramDersi> cakisan(int gun, int saat, const MesemSinif &sinif,
                                             const QString &ogretmenId) const;
    // The latest lesson hour any entry uses; 0 without entries.
    int enGec() const;

    bool operator==(const MesemProgrami &) const = default;
};

// The class pool with the unit that holds the MESEM classes.
struct MesemSinifHavuzu
{
    QString birim;
    QList<MesemSinifKaydi> siniflar;

    static MesemSinifHavuzu json(const Json &nesne);
    // The entry of a class, when the pool has it.
    const MesemSinifKaydi *kayit(const MesemSinif &sinif) const;
};

// A name of the lesson-name pool with its use in the programme.
struct MesemHavuzDersi
{
    QString ad;
    int saat = 0;
    int ogretmen = 0;
};

namespace mesem_modeli {

// The lesson-name pool of an answer's `dersler`.
QList<MesemHavuzDersi> mesemDersHavuzu(const Json &cevap);

} // namespace mesem_modeli
