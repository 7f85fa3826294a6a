#pragma once

// The duty places screen of a roster: the buildings with their places and,
// for the school roster, each building's rotation, the deputy-principal rota
// and the fixed teachers; for the boarding roster the night-duty hours.
// Every edit stays on the screen until "KAYDET". The roster opens it from its
// places button.

#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/tek_seferlik.h"
#include "bilesenler/yonlendirme.h"
#include "ekranlar/nobet/nobet_pencereleri.h"
#include "ekranlar/nobet/nobet_yerleri_kartlari.h"
#include "cekirdek/nobet/nobet_yerleri.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <array>
#include <optional>

class KaydetDugmesi;
class KaydirmaTabani;
class QScrollArea;
class QStackedLayout;
class Tazelenir;

class NobetYerleriEkrani : public QWidget, public KapanisSorusu
{
    Q_OBJECT
public:
    // The clock that says which week is this week; tests fix it.
    static NobetYerleriEkraniState::Saat saat;
    static constexpr int sutunGenisligi = 760;

    explicit NobetYerleriEkrani(bool pansiyon, QWidget *ebeveyn = nullptr);

    bool pansiyon() const { return durum_->pansiyon; }
    NobetYerleriEkraniState &durum() const { return *durum_; }
    Tazelenir *tazelenir() const { return tazelenir_; }

    // ---- actions of the cards and their menus
    // A 24-hour picker at the stored night-duty start (bas) or end; a chosen
    // time is stored, cancelling changes nothing.
    QCoro::Task<> saatSec(bool bas);
    QCoro::Task<> binaEkle();
    // "ad", "yukari", "asagi" or "sil" on a building.
    QCoro::Task<> binaMenusu(int bina, QString secim);
    QCoro::Task<> yerDuzenle(int bina, std::optional<int> yer);
    // Both reload the accounts before their picker opens: one runs at a
    // time, a second tap meanwhile is dropped.
    QCoro::Task<> idareciEkle();
    QCoro::Task<> sabitEkle(std::optional<QString> kullaniciId);
    void sablon();
    QCoro::Task<> kaydet();
    // Leaving asks first while edits are unsaved.
    QCoro::Task<> kapat();
    // Signing out and closing the program ask the same question.
    bool kaydedilmemisVar() const override { return durum_->degisti; }
    QCoro::Task<bool> kapanabilir() override;

    // ---- what tests look at
    YonlendirmeAlani *yonlendirme() const { return yonlendirme_; }
    QList<YonlendirmeAdimi> yonlendirmeAdimlari() const;
    KaydetDugmesi *kaydetDugmesi() const { return kaydet_; }
    QScrollArea *kaydirma() const { return kaydirma_; }
    // The column of cards as it shows now; none before the first load.
    QWidget *sutun() const;

protected:
    void closeEvent(QCloseEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    // Counts the dialogs under way: no quiet reload replaces the places a
    // dialog was opened on.
    class PencereAcik
    {
    public:
        explicit PencereAcik(NobetYerleriEkrani *ekran);
        ~PencereAcik();
        PencereAcik(const PencereAcik &) = delete;
        PencereAcik &operator=(const PencereAcik &) = delete;

    private:
        QPointer<NobetYerleriEkrani> ekran_;
    };

    // What the next rebuild must redo: a deputy edit touches only its card,
    // which must redraw within a frame; anything else the whole page.
    enum class Yenilenecek { hicbiri, idareciKarti, hepsi };

    // Rebuilds once the running event handler is done: a box may be in the
    // middle of its click when an edit asks for a new column.
    void insaIste();
    void insa();
    // A deputy edit, after which only the deputy card is built again.
    void idareciDegis(const std::function<void()> &degisiklik);
    void ustCubuguKur();
    void govdeyiKur();
    void kaydetDugmesiniYerlestir();
    // Whether the state is still the one a dialog was opened on.
    bool ayniYukleme(int yuklemeNo) const { return durum_->yuklemeNo == yuklemeNo; }

    NobetYerleriEkraniState *durum_;
    Tazelenir *tazelenir_;
    std::array<YonlendirmeHedefi, 6> hedefler_;
    // Builds the cards, whose buttons come back to the actions above.
    NobetYerleriKartlari kartlar_;
    int acikPencereler_ = 0;
    TekSeferlik kisiSecimi_;
    Yenilenecek yenilenecek_ = Yenilenecek::hicbiri;
    bool idareciDegisiyor_ = false;
    QPointer<QWidget> idareciKarti_;
    nobet_cizelgesi_ekrani::ErtelenmisCagri insaCagrisi_{this, [this] { insa(); }};

    YonlendirmeAlani *yonlendirme_;
    QWidget *ust_;
    QStackedLayout *icerik_;
    QWidget *yukleniyor_;
    QWidget *hataGorunumu_;
    QWidget *govde_;
    QScrollArea *kaydirma_;
    // A removed row (a deputy, a place, a fixed teacher) slides nothing
    // above it down, also at the page's foot.
    KaydirmaTabani *taban_;
    KaydetDugmesi *kaydet_;
};
