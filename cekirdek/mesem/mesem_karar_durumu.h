#pragma once

// What the decision summary tab and the class decision screen compute apart
// from their widgets: the requests they send, the decisions and reasons with
// the writes still under way, the suggestions and the batches that write
// them, the counts and texts on screen and the layout choice.

#include "cekirdek/mesem/mesem_modeli.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>

#include <optional>

namespace mesem_karar {

// The day's summary request.
QString ozetYolu(const QDateTime &gun);
// The distinct levels of the listed classes, ascending.
QList<int> seviyeler(const QList<MesemKararOzeti> &ozetler);
int seviyedekiSinif(const QList<MesemKararOzeti> &ozetler, int seviye);
// The notice over the summary: the holiday, or a day outside the MESEM
// days.
std::optional<QString> gunUyarisi(const MesemGunBilgisi &bilgi);

// The stored suggestion mode: "sor", "uygula" or "kapali"; anything else
// reads as "sor".
QString tercihOku(const std::optional<QString> &kayitli);

// Suggestions are written this many to a request.
inline constexpr int partiBoyu = 500;

} // namespace mesem_karar

// The state of the class decision screen of one day and one scope.
class MesemKararDurumu
{
public:
    // Exactly one of `sinif` and `kapsam` ("hepsi" or a level).
    MesemKararDurumu(QString tarih, std::optional<MesemSinif> sinif, std::optional<QString> kapsam);

    const QString &tarih() const { return tarih_; }
    const std::optional<MesemSinif> &sinif() const { return sinif_; }
    const std::optional<QString> &kapsam() const { return kapsam_; }
    // Whole classes, a level: classes without anybody to show are left out.
    bool coklu() const { return kapsam_.has_value(); }

    QString yol() const;
    // "Bütün sınıflar", "9. sınıflar" or the class's name.
    QString kapsamAdi() const;
    // The scope name and the day as "6 Mayıs 2024, Pazartesi".
    QString ozetBasligi() const;

    const std::optional<MesemTopluGun> &topluGun() const { return topluGun_; }
    const std::optional<QString> &hata() const { return hata_; }
    const QString &tercih() const { return tercih_; }
    bool yalnizYok() const { return yalnizYok_; }
    void yalnizYokAyarla(bool deger) { yalnizYok_ = deger; }
    void tercihAyarla(QString tercih) { tercih_ = std::move(tercih); }
    bool onerilerSunuldu() const { return onerilerSunuldu_; }
    // True the first time only: the suggestions are offered once an opening.
    bool onerileriSunmaliMi();

    // A successful load replaces the day and its decisions; the writes under
    // way and the filter stay.
    void al(MesemTopluGun gun, QString tercih);
    void yuklemeBasarisiz(const QString &metin) { hata_ = metin; }

    std::optional<QString> karar(const QString &ogrenciId) const;
    std::optional<QString> neden(const QString &ogrenciId) const;
    bool bekliyor(const QString &ogrenciId) const { return bekleyenler_.contains(ogrenciId); }
    bool bekleyenVar() const { return !bekleyenler_.isEmpty(); }

    // Suggestions for the students without a decision, in list order.
    QList<QPair<QString, QString>> oneriler() const;
    std::optional<QString> oneri(const MesemSinifGunu &gun, const Ogrenci &ogrenci) const;
    // The suggestions of a day for the students without a decision in
    // `kararlar`.
    static QList<QPair<QString, QString>> onerileri(const MesemTopluGun &gun, const QHash<QString, QString> &kararlar);
    // The decisions of all class-days of a day; a student listed twice takes
    // the later.
    static QHash<QString, QString> kararlari(const MesemTopluGun &gun);
    // The student's decision in the day as read (none inside: undecided);
    // none at all when the day does not list the student.
    static std::optional<std::optional<QString>> kayitliKarar(const MesemTopluGun &gun, const QString &ogrenciId);
    // The student's full name, or the id when the day does not list them.
    QString ogrenciAdi(const QString &ogrenciId) const;
    // A student's decision and reason as a write compares them: {"karar",
    // "neden"}, each null when there is none.
    static Json kararOzu(const std::optional<QString> &karar, const std::optional<QString> &neden);
    // The same as the day read gives them; null when it does not list the
    // student.
    static Json kayitliKararOzu(const MesemTopluGun &gun, const QString &ogrenciId);
    // Takes the student's decision and reason as the service has them
    // (`kararOzu`'s form).
    void kaydiAl(const QString &ogrenciId, const Json &oz);
    // The question about a student whose decision changed on the service
    // since the page showed it: by name, what it is now (`simdi`) and what
    // the write makes of it (`istenen`), both in `kararOzu`'s form.
    QString kararDegisimMetni(const QString &ogrenciId, const Json &simdi, const Json &istenen) const;

    // ---- writes
    struct Geri
    {
        QString id;
        std::optional<QString> karar;
        std::optional<QString> neden;
    };
    // Tapping a code: the new value, or none when it is the current one. No
    // change while the student's write is under way.
    std::optional<Geri> kararVer(const QString &ogrenciId, const QString &deger);
    Json kararGovdesi(const QString &ogrenciId) const;
    // A failed decision write: the old decision and reason come back.
    void kararGeriAl(const Geri &geri);
    // Choosing a reason (none: without reason); nothing without a decision,
    // under a write, or when nothing changes.
    std::optional<Geri> nedenVer(const QString &ogrenciId, const std::optional<QString> &neden);
    Json nedenGovdesi(const QString &ogrenciId) const;
    void nedenGeriAl(const Geri &geri);
    // The write of the student ended, either way.
    void yazildi(const QString &ogrenciId) { bekleyenler_.remove(ogrenciId); }
    // The student's decision as the service holds it: none removes the
    // reason with it, a value keeps the reason.
    void kararYaz(const QString &id, const std::optional<QString> &karar);

    static QList<QList<QPair<QString, QString>>> partiler(const QList<QPair<QString, QString>> &oneriler);
    Json partiGovdesi(const QList<QPair<QString, QString>> &parti) const;
    void partiYazildi(const QList<QPair<QString, QString>> &parti);
    // The suggestions as the day read again (`taze`) gives them: from its
    // attendance, for the students without a decision there, none given
    // here meanwhile and no write of theirs under way.
    QList<QPair<QString, QString>> guncelOneriler(const MesemTopluGun &taze) const;
    // Of the suggestions now (`guncel`), those offered as they are, and
    // those that changed or are new since they were offered (`sunulan`).
    struct Ayrim
    {
        QList<QPair<QString, QString>> yazilacak;
        QList<QPair<QString, QString>> degisen;
    };
    static Ayrim ayir(const QList<QPair<QString, QString>> &sunulan, const QList<QPair<QString, QString>> &guncel);
    static QString oneriSorusu(const QList<QPair<QString, QString>> &oneriler);

    // ---- what is shown
    // The students of a class-day the filter shows.
    QList<Ogrenci> gorunen(const MesemSinifGunu &gun) const;
    // A class-day left out of a many-class scope: nobody to show.
    bool disarida(const MesemSinifGunu &gun) const;
    // "\"Yok\" yazılan öğrencisi olmayan sınıflar: ..." when the filter left
    // classes out.
    std::optional<QString> disaridakiler() const;
    QString sayimMetni() const;
    QString kararSayilari() const;
    int kararSayisi(const QString &deger) const;

    // The status line of a student's card; `kirmizi` for absent hours.
    static std::optional<QString> durumMetni(const MesemSinifGunu &gun, const Ogrenci &ogrenci, bool *kirmizi = nullptr);
    // Tables need 46 per hour and 460 besides; narrower bodies get cards.
    int enCokSaat() const;
    static bool tabloMu(int govdeGenisligi, int enCokSaat);
    static int icerikGenisligi(int enCokSaat);

private:
    QString tarih_;
    std::optional<MesemSinif> sinif_;
    std::optional<QString> kapsam_;
    std::optional<MesemTopluGun> topluGun_;
    QHash<QString, QString> kararlar_;
    QHash<QString, QString> nedenler_;
    QSet<QString> bekleyenler_;
    QString tercih_ = QStringLiteral("sor");
    bool onerilerSunuldu_ = false;
    std::optional<QString> hata_;
    bool yalnizYok_;
};
