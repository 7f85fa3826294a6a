#pragma once

// The student-list upload's steps that need no dialog: the boarding filter,
// the registered students, the bodies sent, the texts shown, and the hand-
// made column mapping of a file without a recognised header.

#include "cekirdek/tablolar/excel_sutunlari.h"
#include "cekirdek/ortak/modeller.h"
#include "cekirdek/tablolar/yukleme_hazirligi.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace excel_yukleme {

// The unit as the flow names it: "Ana birim (örgün)" for the main unit.
QString birimAdi(const QString &birim);

// The rows of boarding students, by the file's boarding-status text.
bool yatili(const OgrenciSatiri &satir);
QList<OgrenciSatiri> pansiyonFiltresi(const QList<OgrenciSatiri> &satirlar);

// The school's students still at school (no graduation date), as the checks
// compare them; objects that are not students are passed over.
QList<KayitliOgrenci> kayitlilar(const Json &cevap);

// The body of one group's upload.
Json gonderimGovdesi(const QString &liste, const YuklemeGrubu &grup);

// The confirmation's texts.
QString sinifSatiri(const QList<OgrenciSatiri> &satirlar);
QString pansiyonFiltreMetni(qsizetype alinan, qsizetype disarida);
QString kurumDisiMetni(qsizetype sayi, const QString &birim, bool olusturulacak);
QString tamamlananMetni(int sayi);
QString atlananMetni(int sayi);
// The rows past the last row a list is read to, before the upload and, with
// `yuklendi`, in the closing summary.
QString disaridaKalanMetni(int sayi, bool yuklendi);
// The dialog shown when a boarding file names no boarding student.
QString yatiliYokMetni(qsizetype okunan);

struct Toplamlar
{
    qint64 eklenen = 0;
    qint64 guncellenen = 0;
    qint64 hatali = 0;
    // Adds one answer's counts (a count that is not a whole number adds 0).
    void ekle(const Json &cevap);
};
// The closing summary.
QString ozetMetni(const QString &liste, const QString &birim, const Toplamlar &toplam, qsizetype kurumDisiSayisi,
                  const QString &kurumDisiBirimi, int disaridaKalan = 0);

// What each column of a file without a recognised header holds, as the
// administrator chooses it.
class SutunEslestirme
{
public:
    struct Secenek
    {
        QString anahtar; // empty: "Kullanma"
        QString etiket;
    };
    static constexpr int azamiSutun = 12;
    static constexpr int ornekSayisi = 4;

    // None when the rows hold no cell with text.
    static std::optional<SutunEslestirme> yap(const HamSatirlar &satirlar, const QString &liste);

    int sutunSayisi() const { return int(secimler_.size()); }
    const QList<QStringList> &ornekler() const { return ornekler_; }
    // The sample cell of a column, empty where the row is shorter.
    QString ornek(int satir, int sutun) const;
    const QList<Secenek> &secenekler() const { return secenekler_; }

    const QString &secim(int sutun) const { return secimler_[sutun]; }
    void sec(int sutun, const QString &anahtar);
    // The first problem of the choices, none when they can be used.
    std::optional<QString> sorun() const;
    // The columns for the reader; only meaningful without a problem.
    ExcelSutunlari sonuc() const;

private:
    std::optional<int> bul(const QString &anahtar) const;

    QList<Secenek> secenekler_;
    QList<QStringList> ornekler_;
    QStringList secimler_;
};

} // namespace excel_yukleme
