#pragma once

// The first screen of the "Ders Programı" section: the school's saved
// timetables, new, copy and delete, the way into the editor, and the import
// of an aSc Timetables export.

#include "bilesenler/yonlendirme.h"
#include "cekirdek/ders_programi/ders_programi_modeli.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class MesgulDugme;
class BilgiKutusu;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class Tazelenir;
class UstBaslik;

// An imported document with the import's notes.
struct AscSonucu
{
    ProgramBelgesi belge;
    QStringList notlar;
};

namespace ders_programlari_ekrani {

// Reads an export's bytes into a ready document in a worker of its own;
// fails with the reader's error.
QCoro::Task<AscSonucu> ascDosyasiniOku(QByteArray bayt);

// The file's name without its ".xml" ending, in any letter case.
QString ascAdi(const QString &dosyaAdi);

// The import's file dialog: the chosen file's name and bytes, none when
// nothing was chosen. Tests put their own.
using DosyaSecici = std::function<QCoro::Task<std::optional<std::pair<QString, QByteArray>>>(QWidget *)>;
DosyaSecici &dosyaSecici();

// Relays a worker's end to the waiting coroutine on the UI thread.
class IsciBekleyici : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void bitti();
};

} // namespace ders_programlari_ekrani

class DersProgramlariEkrani : public QWidget
{
    Q_OBJECT
public:
    explicit DersProgramlariEkrani(QWidget *ebeveyn = nullptr);

    QCoro::Task<> yukle();
    QCoro::Task<> tazele();
    // Opens the timetable in the editor; `kaydedilmemis`: a document and
    // name the editor shows over it as unsaved edits.
    QCoro::Task<> ac(QString id, std::optional<std::pair<ProgramBelgesi, QString>> kaydedilmemis = std::nullopt);
    QCoro::Task<> ascIceAktar();
    QCoro::Task<> yeniProgram();
    QCoro::Task<> kopyala(ProgramOzeti program);
    QCoro::Task<> sil(ProgramOzeti program);
    QList<YonlendirmeAdimi> yonlendirmeAdimlari() const;

    const std::optional<DersProgramiVerisi> &veri() const { return veri_; }
    const std::optional<QString> &hata() const { return hata_; }
    bool iceAktariliyor() const { return iceAktariliyor_; }
    Tazelenir *tazelenir() const { return tazelenir_; }
    QPushButton *yeniDugmesi() const { return yeni_; }
    MesgulDugme *iceAktarDugmesi() const { return iceAktar_; }
    QWidget *govde() const;
    // The timetables' rows as shown: title and summary.
    QList<std::pair<QString, QString>> satirlar() const;
    // The row widget of a timetable, for clicks in tests.
    QWidget *satir(const QString &id) const;

private:
    void guncelle();
    void listeKur();

    int yuklemeNo_ = 0;
    std::optional<DersProgramiVerisi> veri_;
    std::optional<QString> hata_;
    bool iceAktariliyor_ = false;
    // Timetables whose copy or delete is under way: a second click (a double
    // click, or a click while the question is open) starts nothing.
    QSet<QString> islemde_;
    // Marks a timetable's copy or delete as under way until the result is
    // let go; none when one is under way already.
    std::shared_ptr<void> islemBaslat(const QString &id);
    YonlendirmeHedefi yeniHedefi_;
    YonlendirmeHedefi iceAktarHedefi_;
    Tazelenir *tazelenir_;
    UstBaslik *baslik_;
    YonlendirmeAlani *yonlendirme_;
    QStackedWidget *govde_;
    BilgiKutusu *hataKutusu_;
    QVBoxLayout *liste_;
    QPushButton *yeni_;
    MesgulDugme *iceAktar_;
};
