#pragma once

// The exam session form's state without widgets: the initial values of the
// three modes, lesson periods, sections and their lessons, rooms, excluded
// students, the request bodies and the summary after a copy.

#include "cekirdek/kelebek/kelebek_modeli.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

struct DersSaatiAraligi
{
    QString bas;
    QString bit;
};

class SinavFormuDurumu
{
public:
    enum class Kip { yeni, kopya, duzenle };

    // One card of the form: the sections of a unit's level.
    struct Duzey
    {
        QString anahtar;
        QString birim;
        QString ad;
        QList<KelebekSubesi> subeler;
    };

    SinavFormuDurumu(KelebekVeri veri, std::optional<KelebekSinav> duzenlenen, std::optional<KelebekSinav> kopyalanan,
                     QDate bugun);

    static QString anahtar(const QString &birim, const QString &sinif);
    static QString duzeyAnahtari(const QString &birim, const QString &sinif);

    Kip kip() const { return kip_; }
    // The form saved `kayitli` and stays open with what was entered since:
    // from now on it edits that session, whatever it made before.
    void kaydedildi(KelebekSinav kayitli);
    const KelebekVeri &veri() const { return veri_; }
    // The session edited or copied.
    const std::optional<KelebekSinav> &kaynak() const { return kaynak_; }
    QDate bugun() const { return bugun_; }

    QString ad;
    QString bas;
    QString bit;
    std::optional<qint64> dersSaati;
    QSet<QString> seciliSubeler;
    QMap<QString, QString> ortakDers;
    QSet<QString> subeDersli;
    QMap<QString, QString> subeDersi;
    QStringList alinmayanSalonlar;
    QStringList haric;
    std::optional<QList<KelebekOgrenci>> ogrenciler;
    QString gozetmenAtama;
    bool ayniYerler = false;
    bool gozetmenKopyala = false;

    // The exam day; a source day that is no date is kept as written until
    // another day is picked.
    QDate tarih() const { return tarih_; }
    QString tarihMetni() const;
    // The date picker's range: today to the end of next year.
    QDate ilkGun() const { return bugun_; }
    QDate sonGun() const { return QDate(bugun_.year() + 1, 12, 31); }

    // Takes the lesson periods of GET /v1/okul/ders-programi; an answer that
    // cannot be read leaves them not loaded.
    void programiAl(const Json &yanit);
    bool programVar() const { return program_.has_value(); }
    QList<DersSaatiAraligi> gununDersleri() const;
    // The period the list shows; none shows "Elle".
    std::optional<qint64> gosterilenDersSaati() const;
    void dersSaatiSec(std::optional<qint64> numara);
    // A period number the new weekday lacks is dropped, so that the times
    // sent are the times shown.
    void tarihSec(const QDate &gun);

    QList<Duzey> duzeyler() const;
    // 0 none chosen, 1 some, 2 all.
    int duzeySecimi(const Duzey &d) const;
    void duzeyKutusu(const Duzey &d);
    void subeSec(const QString &subeAnahtari, bool secili);
    void ayriDersDegistir(const QString &duzey);
    // A section's own field starts with the level's lesson of the moment it
    // is first shown.
    void subeAlaniAc(const QString &subeAnahtari, const QString &duzey);
    QString subeDersiMetni(const KelebekSubesi &sube) const;

    // Room id and invigilators, in the order chosen.
    const QList<std::pair<QString, qint64>> &seciliSalonlar() const { return seciliSalonlar_; }
    bool salonSecili(const QString &id) const;
    qint64 salonGozetmeni(const QString &id) const;
    void salonSec(const QString &id, bool secili);
    void salonGozetmenAyarla(const QString &id, qint64 sayi);
    void tumSalonlar();

    qsizetype haricSayisi() const;
    qint64 seciliOgrenci() const;
    qint64 kapasite() const;
    QList<KelebekOgrenci> haricAdaylari() const;

    QString kopyaUyarisi() const;
    Json govde() const;
    // All that was entered, as typed: the body and what it does not carry,
    // such as a lesson typed for a level none of whose sections is chosen.
    Json girilenler() const;
    // What a save of the form writes of a session, as the session holds it:
    // the name, day and times, the sections with their lessons, the rooms
    // with their invigilator counts, the excluded students and the
    // invigilator mode, each list in an order of its own. Seats and
    // invigilators, which the form does not write, are left out.
    static Json yazilanlar(const KelebekSinav &sinav);
    // What a save compares of the service's copy of the session edited
    // (the answer of its read): what the form writes of it.
    static Json ozu(const Json &okunan);
    // Whether the copy's second step is sent, and with what.
    bool yerlerIstendi() const;
    bool ikinciAdim() const;
    Json ikinciAdimGovdesi() const;
    static QString ikinciAdimHatasi(bool yerler, const QString &hata);

private:
    // Chooses a room not chosen yet with `sayi` invigilators.
    void salonEkle(const QString &id, qint64 sayi);

    Kip kip_;
    KelebekVeri veri_;
    std::optional<KelebekSinav> kaynak_;
    QDate bugun_;
    QDate tarih_;
    QString hamTarih_;
    std::optional<std::array<QList<DersSaatiAraligi>, 7>> program_;
    QList<std::pair<QString, qint64>> seciliSalonlar_;
    // The same choice by id: a school may have thousands of rooms, and every
    // change of the form asks about each.
    QHash<QString, qint64> salonGozetmenleri_;
};

namespace kelebek_ekrani {

// The notice after a copy's second step: seats kept and moved, and the rooms
// that lost their invigilator; empty when neither was copied.
QString kelebekKopyaOzeti(const KelebekSinav &kaynak, const KelebekSinav &kopya, bool gozetmenler, bool yerler);

} // namespace kelebek_ekrani
