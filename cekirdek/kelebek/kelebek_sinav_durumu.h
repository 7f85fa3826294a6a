#pragma once

// What the exam session screen and its dialogs work out without widgets:
// notices and summaries, confirmation texts, the marks of a room's seats,
// request bodies, the invigilator choice, the envelope table and the names
// of the printouts.

#include "cekirdek/kelebek/kelebek_modeli.h"

#include <QHash>
#include <QList>
#include <QRgb>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelebek_sinav {

// Exam-type colours, by the type's position modulo seven; a key not among
// the types takes the last one.
inline constexpr QRgb palet[7] = {0xFF34558B, 0xFFB9532F, 0xFF2F8F5B, 0xFF8A4F9C,
                                  0xFFC9851A, 0xFF1F7A7A, 0xFF6B6259};
inline constexpr QRgb kirmizi = 0xFFD2453B;
inline constexpr QRgb turuncu = 0xFFC9851A;
inline constexpr QRgb yesil = 0xFF2F8F5B;
inline constexpr QRgb pas = 0xFFB9532F;
QRgb turRengi(qsizetype sira);
QRgb anahtarRengi(const QString &anahtar, const QStringList &anahtarlar);

// A seat of a session: the seat number in a room.
struct KoltukRef
{
    qint64 koltuk = 0;
    QString salon;
    bool operator==(const KoltukRef &) const = default;
};

// "30 öğrenci · 28 yerleşti · 32 koltuk".
QString ozetSatiri(const KelebekSinav &sinav);
// The gender rule in words; empty for "yok".
QString kuralMetni(const QString &cinsiyetKurali);
// The notice of unplaced students; empty when none.
QString yerlesmeyenMetni(const KelebekSinav &sinav);
// One notice per publish reason, in a fixed order.
QStringList yayinUyarilari(const KelebekSinav &sinav);
// The red summary of rule violations (the desk-mate kind left out); empty
// when none.
QString ihlalMetni(const KelebekSinav &sinav);
// The note on desk mates who sit the same exam; empty when none.
QString masaMetni(const KelebekSinav &sinav);
// Violations of a room other than the desk-mate kind, repeats included.
int salonIhlalSayisi(const KelebekSinav &sinav, const QString &salonId);

struct KoltukIsareti
{
    QStringList metinler; // distinct, in order
    bool kural = false;   // a violation other than the desk-mate kind
};
QHash<qint64, KoltukIsareti> koltukIsaretleri(const KelebekSinav &sinav, const QString &salonId);

// The room whose id is given, else the first; none for an exam without rooms.
const KelebekSinavSalonu *seciliSalon(const KelebekSinav &sinav, const std::optional<QString> &id);

bool gozetmenVar(const KelebekSinav &sinav);
// "Yayınla", "Değişiklikleri yayınla" or "Yayında".
QString yayinDugmesi(const KelebekSinav &sinav);
bool yayinEtkin(const KelebekSinav &sinav, bool duzenlenebilir);

struct Onay
{
    QString baslik;
    QString metin;
    QString dugme;
};
// None for a first placement, which asks nothing.
std::optional<Onay> yerlestirmeOnayi(const KelebekSinav &sinav);
Onay yayinOnayi(const KelebekSinav &sinav);
QString yayinMesaji(const KelebekSinav &sinav);
Onay silmeOnayi(const KelebekSinav &sinav);
Onay gozetmenAtamaOnayi();
// What the user confirms of an exam in a question: what the question says
// and what the page shows of the exam the write acts on (its name, day and
// hours, whether it is placed and published, the reasons waiting for a
// publish, the invigilators).
Json onaylananOz(const KelebekSinav &sinav, const Onay &onay);
// What changed in the exam since the user saw it, as a line under the
// question; empty when nothing of what `onaylananOz` holds changed.
QString degisimNotu(const KelebekSinav &gorulen, const KelebekSinav &simdi);

// The invigilators of every room, with the given list for one room.
Json gozetmenGovdesi(const KelebekSinav &sinav, const QString &salonId, const QStringList &kullanicilar);
Json degistirGovdesi(const KoltukRef &a, const KoltukRef &b);
// What a swap stands on of one seat: who sits there (the student's id, null
// when empty) and whether it takes a student at all (its room in the
// session, the seat in the grid and not closed).
Json koltukOzu(const KelebekSinav &sinav, const KoltukRef &koltuk);
// The teachers who invigilate another room of the exam.
QSet<QString> digerGozetmenler(const KelebekSinav &sinav, const QString &salonId);

// "1. Dönem - Matematik_14.01.2025": the name and the day, with the
// characters a file name may not hold made "-" and control characters
// left out. A day that is no date stays as written.
QString dosyaKoku(const KelebekSinav &sinav);
QString dosyaAdi(const QString &tur, const KelebekSinav &sinav, const KelebekSinavSalonu *salon);
// A part of a file name taken from data: the characters a file name may not
// hold made "-", control characters and leading dots left out.
QString temizAd(const QString &metin);

// The envelope table: rooms with students, a count per exam type (none
// when the room has none of it), the room's students; the totals.
struct ZarfSatiri
{
    QString salon;
    QList<std::optional<qint64>> sayilar;
    qint64 toplam = 0;
};
struct ZarfTablosu
{
    QList<KelebekSinavTuru> turler;
    QList<ZarfSatiri> satirlar;
    QList<qint64> turToplamlari;
    qint64 toplam = 0;
};
ZarfTablosu zarfTablosu(const KelebekSinav &sinav);

} // namespace kelebek_sinav

// The invigilator dialog's choice for one room.
class GozetmenSecimi
{
public:
    GozetmenSecimi(const KelebekSinavSalonu &salon, QList<KelebekOgretmeni> ogretmenler, QSet<QString> digerSalonlar,
                   QMap<QString, GozetmenDurumu> durumlar);

    const QStringList &secili() const { return secili_; }
    // The larger of the wanted count and the selection, and at least 1 so
    // that ticking never has to drop from an empty selection.
    qint64 sinir() const;
    QString baslik() const;
    // Another room of this exam, or another exam at the same time.
    bool mesgul(const QString &id) const;
    // Free ones first, then by duties, then by name; a search text keeps the
    // names that contain it, both lower-cased plainly.
    QList<KelebekOgretmeni> liste(const QString &arama) const;
    // Ticking beyond the limit drops the earliest ticked.
    void isaretle(const QString &id, bool secili);

    struct Isaret
    {
        QString metin;
        QRgb renk;
    };
    QList<Isaret> isaretler(const QString &id) const;
    static QString altYazi(const KelebekOgretmeni &ogretmen);

private:
    QString salonAdi_;
    qint64 istenen_;
    QList<KelebekOgretmeni> ogretmenler_;
    QSet<QString> diger_;
    QMap<QString, GozetmenDurumu> durumlar_;
    QStringList secili_;
};
