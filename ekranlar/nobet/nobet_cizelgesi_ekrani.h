#pragma once

// The duty roster screen: the weekly school duty roster, or with `pansiyon`
// the monthly boarding-house night roster. It shows one period as a table
// with the teacher panel when wide, as day cards when narrow, and saves,
// publishes and prints it.

#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/tek_seferlik.h"
#include "bilesenler/yonlendirme.h"
#include "ekranlar/nobet/nobet_pencereleri.h"
#include "ekranlar/nobet/nobet_cizelgesi_durumu.h"
#include "ekranlar/nobet/nobet_gorunumleri.h"
#include "ekranlar/nobet/nobet_koltuklari.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <optional>

class KaydirmaTabani;
class OgretmenPaneli;
class QLabel;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;
class Tazelenir;

class HaftalikNobetEkrani : public KoltukEkrani, public KapanisSorusu
{
    Q_OBJECT
public:
    // From this body width on, the table and the panel show.
    static constexpr int genisEsik = 900;
    // The scroll to the target day; tests make it instant.
    static std::chrono::milliseconds kaydirmaSuresi;
    // The clock that picks the period a new screen opens at.
    static HaftalikNobetEkraniState::Saat saat;

    explicit HaftalikNobetEkrani(bool pansiyon, QWidget *ebeveyn = nullptr);

    bool pansiyon() const { return durum_->pansiyon; }
    HaftalikNobetEkraniState &durum() const override { return *durum_; }
    Tazelenir *tazelenir() const { return tazelenir_; }

    // ---- actions of the seats, the deputy slots and the bars
    // A seat's menu, a deputy slot's picker and an export wait on the server
    // before their dialog opens or their write goes out: one of them runs at
    // a time, a second tap meanwhile is dropped.
    QCoro::Task<> koltukMenusu(nobet_cizelgesi_ekrani::KoltukAnahtari k) override;
    QCoro::Task<> yerlestirSor(nobet_cizelgesi_ekrani::KoltukAnahtari k, QString kisi,
                              std::optional<QString> kaynak) override;
    QCoro::Task<> idareciDuzenle(int gun, int sira) override;
    QCoro::Task<std::optional<QString>> imzaSor();
    QCoro::Task<> pdf();
    QCoro::Task<> excel();
    // The print menu's choice: refused while edits are unsaved.
    void yazdir(const QString &deger);
    QCoro::Task<> tebligListesiAc();
    QCoro::Task<> yerleriAc();
    // Leaving asks first while edits are unsaved.
    QCoro::Task<> kapat();
    // Signing out and closing the program ask the same question.
    bool kaydedilmemisVar() const override;
    QCoro::Task<bool> kapanabilir() override;

    // A drag holds off rebuilding the pieces it started from.
    void suruklemeBasladi() override;
    void suruklemeBitti() override;

    // ---- what tests look at
    bool genis() const { return genis_; }
    // How often the screen was drawn from the state, anew or in place.
    int insaSayisi() const { return insaSayisi_; }
    NobetTablosu *tablo() const { return tablo_; }
    QScrollArea *tabloKaydirma() const { return tabloKaydirma_; }
    // The copy of the table's sideways scroll bar at the foot of the view.
    QScrollBar *yatayCubuk() const { return yatayCubuk_; }
    QList<GunKarti *> gunKartlari() const;
    OgretmenPaneli *panel() const { return panel_; }
    bool panelGorunur() const;
    QWidget *altCubuk() const { return altCubuk_; }
    QToolButton *yazdirDugmesi() const { return yazdir_; }
    QScrollArea *kaydirma() const { return kaydirma_; }
    QWidget *hedefKarti(int gun) const { return gunAnahtarlari_.value(gun); }
    YonlendirmeAlani *yonlendirme() const { return yonlendirme_; }
    QList<YonlendirmeAdimi> yonlendirmeAdimlari() const;
    QStringList bildirimKutulari() const;

    // The day cards and the table record where each day is.
    void gunAnahtari(int gun, QWidget *w) override { gunAnahtarlari_[gun] = w; }
    YonlendirmeHedefi &koltukHedefi() override { return koltukHedefi_; }
    YonlendirmeHedefi &idareciHedefi() override { return idareciHedefi_; }

protected:
    void resizeEvent(QResizeEvent *olay) override;
    void closeEvent(QCloseEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    // Rebuilds once the running event handler is done: a seat may be in
    // the middle of its drop when an edit asks for a new body.
    void insaIste();
    // A build anew of every piece, as after a switch of the theme, whose
    // colours the pieces took when they were built.
    void tamInsaIste();
    void insa();
    // The pieces a build puts in place of the last ones.
    QWidget *ustCubugu();
    // What the top bar shows besides its fixed buttons.
    QString ustYapisi() const;
    void seciciyiKur();
    void seciciyiGuncelle();
    // What the body's pieces stand for, besides what the seats and slots
    // show: the period, its places, its days and their slots. While it
    // stays, an edit, a save or a refresh updates the pieces where they
    // stand rather than building them anew.
    QString govdeYapisi() const;
    void govdeyiKur();
    void govdeyiYenile();
    // The seats and deputy slots that a load from the service gave another
    // record (a colleague put another teacher in) say so to the window's
    // rules: where they stand they are no longer what the user aimed at.
    void degisenKayitlariBildir();
    // The notices above the roster, built anew only when they change.
    void bildirimleriKur(const NobetHaftasi &donem, bool yerindeKalir);
    QString bildirimYapisi(const NobetHaftasi &donem) const;
    QWidget *altCubugu();
    // The bar's buttons show the state in place: a save button that says
    // "Kaydedildi" now says "Taslak olarak kaydet" where it stands.
    void altCubuguGuncelle();
    // Save, publish and delete-draft of the bottom bar, one at a time.
    QCoro::Task<> altCubukEylemi(QString eylem);
    QCoro::Task<> ogretmenYaz(nobet_cizelgesi_ekrani::KoltukAnahtari k);
    void yatayCubuguGuncelle();
    // Pulling the body down at its top reloads the period.
    QCoro::Task<> cekilince();
    QWidget *bildirimler(const NobetHaftasi &donem, QWidget *ebeveyn);
    void bosGuneGit();
    int govdeGenisligi() const;

    HaftalikNobetEkraniState *durum_;
    Tazelenir *tazelenir_;
    YonlendirmeHedefi seciciHedefi_;
    YonlendirmeHedefi koltukHedefi_;
    YonlendirmeHedefi idareciHedefi_;
    YonlendirmeHedefi altCubukHedefi_;
    YonlendirmeHedefi yerlerHedefi_;
    QMap<int, QPointer<QWidget>> gunAnahtarlari_;
    int surukleme_ = 0;
    bool bekleyenInsa_ = false;
    bool tamInsa_ = true;
    int insaSayisi_ = 0;
    QString ustYapisi_;
    QString govdeYapisi_;
    QString bildirimYapisi_;
    // What each seat and deputy slot stood for at the last build (by its
    // key), and the count of the service's loads it was built after.
    QHash<QString, QString> gosterilenKayitlar_;
    int gorulenNo_ = -1;
    // Whether the bottom bar has its publish button.
    std::optional<bool> altYayinlaVar_;
    nobet_cizelgesi_ekrani::ErtelenmisCagri insaCagrisi_{this, [this] { insa(); }};
    bool hedefeGidilecek_ = false;
    TekSeferlik secim_;
    TekSeferlik yazma_;
    bool genis_ = false;
    // The teacher panel's room is the body's, shown or not.
    bool panelYeriVar_ = false;

    YonlendirmeAlani *yonlendirme_;
    QWidget *ust_;
    QWidget *secici_;
    QLabel *donemBasligi_;
    QWidget *durumCipi_;
    QPushButton *buDonem_;
    QStackedLayout *icerik_;
    QWidget *yukleniyor_;
    QWidget *hataGorunumu_;
    QWidget *govde_;
    // The body's page stays for the screen's life, and so does the table's
    // scroll area in it: a rebuild swaps what they hold, and neither view
    // moves back to its start.
    QScrollArea *kaydirma_;
    // The period the body shows, at the width it was laid out for: while
    // they stay, a notice that goes (the first-period hint after the first
    // save) leaves its room and a shorter body keeps the view's foot, so
    // that no seat moves under the pointer.
    QDate govdeDonemi_;
    int govdeGenisligi_ = 0;
    KaydirmaTabani *taban_;
    QWidget *bildirimYeri_;
    QScrollArea *tabloKaydirma_;
    QWidget *kartlar_;
    QWidget *yatayZemin_;
    QScrollBar *yatayCubuk_;
    OgretmenPaneli *panel_;
    QWidget *altCubuk_;
    QPointer<QToolButton> silDugmesi_;
    QPointer<QPushButton> kaydetDugmesi_;
    QPointer<QPushButton> yayinlaDugmesi_;
    QToolButton *yazdir_ = nullptr;
    QPointer<NobetTablosu> tablo_;
};
