#pragma once

// What the exam-seating screen's tabs and pages work out without widgets:
// the exams tab's order and card texts, the rooms tab's working list, the
// settings tab's edited lists, the gender entry and the student picker.

#include "cekirdek/kelebek/kelebek_modeli.h"

#include <QDate>
#include <QLocale>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

struct ExcelListesi;

namespace kelebek_ekrani {

// The tr_TR formatter of the long dates, made once.
const QLocale &gunFormati();
// "5 Mart 2026, Perşembe"; a text that is no "yyyy-MM-dd" day shows as it is.
QString tarihMetni(const QString &gun);
// A date as the cards and the form write it.
QString tarihMetni(const QDate &gun);

// Upcoming sessions by day and start time (a one-digit hour read as two
// digits, so "9:05" comes before "10:10"); past ones in the server's order.
struct SinavListesi
{
    QList<KelebekOturumOzeti> yaklasan;
    QList<KelebekOturumOzeti> gecmis;
};
SinavListesi sinavlariSirala(const QList<KelebekOturumOzeti> &oturumlar);

struct DurumEtiketi
{
    QString metin;
    QRgb renk;
};
DurumEtiketi durumEtiketi(const KelebekOturumOzeti &oturum);
// "5 Mart 2026, Perşembe · 3. ders · 10:40 – 11:20".
QString kartZamani(const KelebekOturumOzeti &oturum);
// "9-A, 9-B  ·  56 öğrenci, 2 salon".
QString kartAyrintisi(const KelebekOturumOzeti &oturum);
// What a session's card shows, as the key its card is kept by while the
// list refreshes: a card is built again only when this changes.
QByteArray kartAnahtari(const KelebekOturumOzeti &oturum);

// The rooms tab's identity: the room ids joined with a separator that no id
// holds, so ("1", "23") and ("12", "3") differ.
QString salonKimligi(const QList<KelebekSalon> &salonlar);

} // namespace kelebek_ekrani

// The rooms tab's working copy: the rooms, one fixed key per row so that a
// row keeps its fields when rows before it go, and the unsaved mark.
class SalonListesi
{
public:
    explicit SalonListesi(QList<KelebekSalon> salonlar = {});

    const QList<KelebekSalon> &salonlar() const { return salonlar_; }
    const QList<int> &anahtarlar() const { return anahtarlar_; }
    bool degisti() const { return degisti_; }
    void kaydedildi() { degisti_ = false; }

    // The rows as a save sends them, each with its key.
    struct Gonderim
    {
        QList<KelebekSalon> salonlar;
        QList<int> anahtarlar;
    };
    Gonderim gonderim() const { return {salonlar_, anahtarlar_}; }
    // The save of `gonderilen` was answered with the rooms `kaydedilen`. A
    // list unchanged since is saved. One edited while the save travelled
    // keeps those edits, unsaved, on top of the saved rooms: the new rooms
    // that went take the ids the service gave them, so the next save does
    // not make them twice.
    void kaydedildi(const Gonderim &gonderilen, const QList<KelebekSalon> &kaydedilen);

    // The rooms the server sent on a reload. A list without unsaved edits
    // takes them row for row when they are the same rooms in the same order
    // (each row keeps its key) and gives true; unsaved edits are never
    // replaced.
    bool sunucudan(QList<KelebekSalon> salonlar);
    // The list holds unsaved edits and the server's rooms are no longer the
    // ones the edits started from: a save writes this list over them.
    bool sunucuDegisti() const { return degisti_ && sunucudaki_ != taban_; }
    // The server's rooms as last seen, and the ids of those the list
    // started from (`kelebek_ekrani::salonKimligi`).
    const QList<KelebekSalon> &sunucudakiler() const { return sunucudaki_; }
    // The server's rooms the edits started from.
    const QList<KelebekSalon> &taban() const { return taban_; }
    QString kimlik() const;

    void degistir(qsizetype satir, KelebekSalon salon);
    // A new room: no id, no name, 3 × 5 × 2, no closed seats.
    void ekle();
    void sil(qsizetype satir);
    qint64 toplamKapasite() const;
    // {"salonlar": [written form of every row]}.
    Json kayitGovdesi() const;
    // The same of any rooms: what a save carries of them.
    static Json govde(const QList<KelebekSalon> &salonlar);
    // What a save compares of the setup as the service answers it.
    static Json ozu(const Json &kurulum);

private:
    QList<KelebekSalon> salonlar_;
    QList<int> anahtarlar_;
    int sonrakiAnahtar_ = 1000;
    bool degisti_ = false;
    // The server's rooms the working list started from, and as last sent.
    QList<KelebekSalon> taban_;
    QList<KelebekSalon> sunucudaki_;
};

// The settings tab's edited lists: the exempt teachers and the special
// cases, each with its unsaved mark. New data replaces a list only while it
// has no unsaved edits.
class AyarlarDurumu
{
public:
    QStringList muaflar;
    QList<KelebekOzelDurum> ozel;
    bool muafDegisti = false;
    bool ozelDegisti = false;
    // The data's lists that the edits started from: a save compares the
    // service's with them, not with what a refresh brought meanwhile.
    QStringList muafTabani;
    QList<KelebekOzelDurum> ozelTabani;

    void veriAl(const KelebekVeri &veri);
    void muafSec(const QString &id, bool secili);
    void ozelDegistir(qsizetype satir, const KelebekOzelDurum::Degisiklik &d);
    void ozelCikar(qsizetype satir);
    // The students the picker offers: those without a special case yet.
    QList<KelebekOgrenci> adaylar(const QList<KelebekOgrenci> &ogrenciler) const;
    // Appends the student in the front row, not alone, in no fixed room.
    void ozelEkle(const KelebekOgrenci &ogrenci);

    // PUT /v1/yonetim/kelebek/ayarlar: the saved list of the data, and the
    // invigilator default only when it is the one changed.
    static Json ayarGovdesi(const QString &cinsiyet, const QStringList &muaflar,
                            const std::optional<QString> &gozetmen = std::nullopt);
    Json ozelGovdesi() const;
    // What of the setup a settings write carries, the exempt teachers as a
    // set: compared before the write. The invigilator default is left out:
    // of its two values a write always sets the one not shown, which a
    // colleague's change can only have set already.
    static Json ayarOzu(const QString &cinsiyet, const QStringList &muaflar);
    // What a write of the special cases carries, in list order.
    static Json ozelOzu(const QList<KelebekOzelDurum> &ozel);
    // The same of the setup as the service answers it.
    static Json okunanAyarOzu(const Json &kurulum);
    static Json okunanOzelOzu(const Json &kurulum);
    // Students of the sections that have no gender entered yet.
    static qint64 cinsiyetsiz(const KelebekVeri &veri);
};

// The gender entry page's state: the students, the unsaved changes in the
// order of first change, the shown class.
class CinsiyetDurumu
{
public:
    using Sinif = std::pair<QString, QString>; // unit, class

    std::optional<QList<KelebekOgrenci>> ogrenciler;
    std::optional<Sinif> seciliSinif;

    // Student id to the gender set, in the order the students were first
    // changed.
    using Degisiklikler = QList<std::pair<QString, std::optional<QString>>>;
    const Degisiklikler &degisiklikler() const { return degisiklikler_; }
    // The save of `gonderilen` was answered with the students `kaydedilen`,
    // which replace the list. A change sent and not touched since is saved;
    // one made, changed or taken back while the save travelled stays as the
    // user set it, unsaved, measured against what the service holds now.
    void kaydedildi(const Degisiklikler &gonderilen, QList<KelebekOgrenci> kaydedilen);

    std::optional<QString> cinsiyet(const KelebekOgrenci &ogrenci) const;
    // A value equal to the stored one removes the student's change.
    void ayarla(const KelebekOgrenci &ogrenci, const std::optional<QString> &yeni);

    // Distinct (unit, class) pairs by unit, then class order.
    QList<Sinif> siniflar() const;
    std::optional<Sinif> gosterilenSinif() const;
    QList<KelebekOgrenci> sinifOgrencileri(const Sinif &sinif) const;
    int eksik(const Sinif &sinif) const;
    // {"cinsiyetler": [{"ogrenci_id", "cinsiyet"}, ...]}.
    Json kayitGovdesi() const;
    // What a save of `degisiklikler` acts on: each changed student's
    // gender as `ogrenciler` (the list shown, or one read) holds it; a
    // student not there stands as gone.
    static Json kayitOzu(const Degisiklikler &degisiklikler, const QList<KelebekOgrenci> &ogrenciler);

    // Takes the genders of a spreadsheet; gives the notification's text and
    // whether it is an error.
    struct ExcelSonucu
    {
        QString mesaj;
        bool hata = false;
    };
    ExcelSonucu excelden(const ExcelListesi &liste);

private:
    Degisiklikler degisiklikler_;
};

namespace ogrenci_secimi {

// The students whose number, name and class contain the search text, by the
// Turkish search key; every student for an empty text. Positions in the list.
QList<qsizetype> suz(const QList<KelebekOgrenci> &ogrenciler, const QString &arama);

} // namespace ogrenci_secimi
