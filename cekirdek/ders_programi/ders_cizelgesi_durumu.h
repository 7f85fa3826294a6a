#pragma once

// The timetable editor's state without its window: the open document, its
// version and unsaved flag, the card in hand, the selection, the undo and
// redo snapshots and every grid edit. The editor screen shows this state
// and sends what it says to the server.

#include "cekirdek/ders_programi/cizelge_satirlari.h"
#include "cekirdek/ortak/modeller.h"
#include "cekirdek/ders_programi/program_olusturma.h"
#include "ders_motoru/src/belge.h"
#include "ders_motoru/src/belge_sinirlari.h"
#include "ders_motoru/src/dogrulayici.h"
#include "ders_motoru/src/duzenleme.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// One undo step: the placement list and the assignment map. The records
// inside are shared with the document, which is sound because every edit
// replaces a record instead of changing it. The step over an asked-for
// reload holds the whole document and its name instead: the school itself
// may differ on either side of it. Such a step holds edits the server does
// not have, so neither a data edit nor the cap on the history drops it.
struct CizelgeAnligi
{
    QList<Yerlesim> yerlesimler;
    SiraliHarita<QString, Atama> atamalar;
    std::optional<ProgramBelgesi> belge{};
    QString ad{};
    // For a whole document: the state of the data (everything but the
    // grid) it holds, and that of the document the reload put in its place.
    quint64 veri = 0;
    quint64 yenilenenVeri = 0;
};

// The card in hand: its assignment, its length and, for a card lifted from
// the grid, the placement it came from.
struct TutulanKart
{
    QString atama;
    qint64 uzunluk = 0;
    std::optional<qsizetype> kaynak;
};

class DersCizelgesiDurumu
{
public:
    static constexpr qsizetype enCokAnlik = 200;
    // What the document reader still opens.
    static constexpr qsizetype enCokYerlesim = belge_sinirlari::yerlesim;
    static constexpr qsizetype enCokKart = belge_sinirlari::kart;

    std::optional<ProgramBelgesi> belge;
    QString ad;
    qint64 surum = 0;
    std::optional<QString> yuklemeHatasi;
    std::optional<DogrulamaSonucu> dogrulama;
    bool kirli = false;
    bool kaydediliyor = false;
    // 0 grid, 1 data entry.
    int kip = 0;
    CizelgeGorunumu gorunum = CizelgeGorunumu::subeler;
    std::optional<qsizetype> secili;
    std::optional<TutulanKart> tutulan;
    QHash<Hucre, YerDurumu> hucreDurumlari;
    QList<CizelgeAnligi> geriYigini;
    QList<CizelgeAnligi> yineleYigini;
    QString aramaAnahtari;
    // Cell width of the grid; none fits the week to the window.
    std::optional<double> yakinlik;
    // The panel wide or narrow as the user chose; none follows the cards.
    std::optional<bool> panelGenis;

    // Quiet reloads only while nothing of the user's is in the way.
    bool tazelenebilir() const;
    // A loaded document replaces everything the editor held.
    void yuklendi(ProgramBelgesi yeni, QString yeniAd, qint64 yeniSurum);
    // A reload the user asked for: as a load, but unsaved edits stay one
    // undo step away, so that an undo brings them back over the version
    // loaded and they can be saved on it; the card selected and the card in
    // hand stay where the new document still holds them. `oncekiKalir`:
    // the edits an earlier reload kept stay within reach too, below them.
    void yenilendi(ProgramBelgesi yeni, QString yeniAd, qint64 yeniSurum, bool oncekiKalir = false);
    // A document and name the server does not have, over the version held:
    // shown as unsaved edits of the data.
    void kaydedilmemisKoy(ProgramBelgesi yeni, QString yeniAd);

    // The last generation run's candidates; a later run replaces them and
    // nothing else removes them.
    const std::optional<QList<OlusanAday>> &sonAdaylar() const { return sonAdaylar_; }
    void adaylarGeldi(QList<OlusanAday> adaylar);
    // The indexes of those that still fit the document's cards, each as
    // `uyarlanmis` gives it: a split, a merge or a data edit may leave one
    // placing a card the lesson no longer has, or one off the grid. An undo
    // or a reload can make them fit again.
    const QList<qsizetype> &uyanAdaylar() const { return uyanAdaylar_; }
    // The candidate as the document's data stands now: what a data edit
    // did to the document's placements, done to the candidate's too; the
    // cards of a lesson that is gone go, and so do rooms that are gone.
    OlusanAday uyarlanmis(qsizetype indeks) const;

    // Raised by every change of the document or its name.
    quint64 degisiklikSayaci() const { return sayac_; }
    // The body of a save: the version it is based on, the name and the document.
    Json kayitGovdesi() const;
    // A save answered: the new version; the unsaved flag is cleared only
    // when nothing changed since the body was built at `govdeSayaci`.
    void kaydedildi(qint64 yeniSurum, quint64 govdeSayaci);

    CizelgeAnligi simdiki() const;
    void anlikGoruntu();
    void degisiklik();
    void veriDegisti();
    // The next undo puts back a whole document kept over a reload, and the
    // document shown holds data edits made since that reload ("Veriler",
    // the availability of sections and teachers): they would go with it.
    bool geriAlmaVeriyiGoturur() const;
    // Each answers whether it put back a whole document (a step over a
    // reload), whose records are all new.
    bool geriAl();
    bool yinele();
    void geriYukle(const CizelgeAnligi &anlik);
    // A different name is kept and marks the document unsaved.
    bool adiDegistir(const QString &yeniAd);

    // Selects the card, or clears the selection when it was selected.
    void kartaDokun(qsizetype indeks);
    // The placement shown in the detail box, when there is one.
    const Yerlesim *seciliYerlesim() const;

    void al(const QString &atama, qint64 uzunluk, std::optional<qsizetype> yer = std::nullopt);
    void birak();
    // Drops the card in hand on the cell; gives the reason when it may not
    // go there (and keeps it in hand).
    std::optional<QString> hucreyeDokun(const Hucre &hucre);

    void kilit(qsizetype indeks);
    void kaldir(qsizetype indeks);
    // The engine's refusal as its message (a merge it cannot make).
    std::optional<QString> birlestir(qsizetype indeks);
    // Each gives the reason when the split is refused; nothing changes then.
    std::optional<QString> bol(qsizetype indeks, const QList<qint64> &parcalar);
    std::optional<QString> bekleyenBol(const QString &atama, qint64 uzunluk, const QList<qint64> &parcalar);
    void adayUygula(const OlusanAday &aday);

    // Availability and links chosen in the dialog; no undo step. Each
    // answers whether anything changed: the same choices change nothing.
    bool subeUygunlugu(const QString &subeId, const HucreKumesi &kapali, const std::optional<QString> &sinif);
    bool ogretmenUygunlugu(const QString &ogretmenId, const HucreKumesi &kapali, const HucreKumesi &gorev,
                           const std::optional<QString> &hesap);

    QList<BekleyenKart> bekleyenler() const;
    // The wide panel when the user chose it, else while cards wait or one is held.
    bool genisPanel() const;

private:
    void anlikGoruntu(CizelgeAnligi anlik);
    // `oncekiler` are the placements the selection and the card in hand
    // were chosen among.
    void tutulanlariKoru(const QList<Yerlesim> &oncekiler, std::optional<qsizetype> eskiSecili,
                         std::optional<TutulanKart> eskiTutulan);
    // Undo's and redo's common end: the step restored, nothing selected or held.
    void adimiGeriKoy(const CizelgeAnligi &anlik);
    // The whole document and its name, for the step over a reload.
    CizelgeAnligi butunu() const;
    // Works out again which candidates fit; after anything that may change
    // the cards, the grid or the rooms.
    void adaylariSina();
    // A new state of the data, after a load or a data edit.
    void veriYenilendi();
    std::optional<QList<OlusanAday>> sonAdaylar_;
    QList<qsizetype> uyanAdaylar_;
    quint64 sayac_ = 0;
    quint64 veri_ = 0;
    quint64 veriSayaci_ = 0;
};
