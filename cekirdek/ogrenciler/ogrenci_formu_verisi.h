#pragma once

// The student form's answers and what its questions follow from them: which
// questions show, what is checked and the body that is sent.

#include "cekirdek/ortak/modeller.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QCoro/QCoroTask>

#include <optional>

class Oturum;

class OgrenciFormuVerisi
{
public:
    // The eight text fields.
    struct Alanlar
    {
        QString numara;
        QString ad;
        QString soyad;
        QString sinif;
        QString dal;
        QString koy;
        QString oda;
        QString kurum;
    };

    OgrenciFormuVerisi(QList<Ogrenci::Liste> listeler, QStringList birimler, bool mesemAcik,
                       std::optional<Ogrenci> ogrenci, QString hazirBirim = {}, QString hazirSinif = {});

    const QList<Ogrenci::Liste> &listeler() const { return listeler_; }
    const QStringList &birimler() const { return birimler_; }
    const std::optional<Ogrenci> &ogrenci() const { return ogrenci_; }
    // The fields as the form starts with them.
    Alanlar ilkAlanlar() const;

    // The answers the pills, switches and choices change.
    QString birim;
    std::optional<QString> cinsiyet;
    QMap<QString, bool> listede;
    QString ekleListe;

    bool yeni() const { return !ogrenci_; }
    bool kurumDisi() const;
    QStringList digerBirimler() const;
    QString kurumDisiBirimAdi() const;
    bool kurumDisiSorulur() const;
    bool kurumSorulur() const;
    bool dalSorulur() const;
    // The bus and boarding questions: the list chosen for a new student, the
    // list switches of an edited one.
    bool tasimali() const;
    bool pansiyon() const;
    // The outside-school switch: on puts the student in the outside-school
    // unit, off in the main unit.
    void kurumDisiAyarla(bool acik);

    // The error text when the number or the first name is missing.
    std::optional<QString> eksik(const Alanlar &alanlar) const;
    // The whole body: the student's keys, then `liste` for a new student or
    // one flag per offered list for an edited one.
    Json govde(const Alanlar &alanlar) const;
    // Saving first adds the outside-school unit to the school.
    bool birimEklenmeli() const;

    // What a save writes of a student, the texts and the offered lists'
    // flags: only that is compared with the service's copy before a save.
    Json yazilanlar(const Ogrenci &ogrenci) const;
    // The same of the edited student in an answer of the student list. A
    // student no longer there counts as the form's own copy: the save's
    // answer tells that it is gone. Raises what reading the list raises.
    Json ozu(const Json &ogrenciler) const;
    // The edited student in an answer of the student list, if there.
    std::optional<Ogrenci> servistekiOgrenci(const Json &ogrenciler) const;
    // Whether the service's copy of the edited student differs from the one
    // the form started from in anything a save writes (a colleague saved
    // it meanwhile): a save would put those values back.
    bool baskaYerdeDegisti(const Ogrenci &taze) const;
    // Starts again from the service's copy: the answers are its values.
    void yenidenBasla(Ogrenci taze);
    // The edited student's save `govde` went through: the student is as it
    // was sent, and the answers stay as they stand (changed meanwhile).
    void kaydedildi(const Json &govde);

private:
    // The unit, the sex and the list switches as the student has them.
    void cevaplariAl();
    bool listeSunuluyor(const QString &anahtar) const;
    bool secili(const QString &anahtar) const;

    QList<Ogrenci::Liste> listeler_;
    QStringList birimler_;
    bool mesemAcik_;
    std::optional<Ogrenci> ogrenci_;
    QString hazirSinif_;
};

namespace okul_birimleri {

// Adds a unit to the school's units unless it is there. The list is taken
// from a freshly loaded profile, so a unit added elsewhere meanwhile is not
// dropped; the profile is loaded again afterwards. Raises what the PUT
// raises.
QCoro::Task<> ekle(Oturum &oturum, QString birim);

} // namespace okul_birimleri
