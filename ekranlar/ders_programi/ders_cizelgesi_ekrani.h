#pragma once

// The timetable editor: one saved timetable on the weekly grid. It owns the
// document while it is open, keeps the undo history, generates candidates,
// saves versions, restores old ones and prints.

#include "bilesenler/kapanis_sorusu.h"
#include "cekirdek/ders_programi/ders_cizelgesi_durumu.h"
#include "cekirdek/ders_programi/ders_programi_modeli.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BilgiKutusu;
class BolumluSecim;
class CizelgeAlani;
class DersVerileri;
class QLabel;
class QPushButton;
class QStackedWidget;
class Tazelenir;
class UstBaslik;

class DersCizelgesiEkrani : public QWidget, public KapanisSorusu
{
    Q_OBJECT
public:
    DersCizelgesiEkrani(QString id, QList<Hesap> hesaplar, QStringList siniflar, QWidget *ebeveyn = nullptr);

    const QString &id() const { return id_; }
    DersCizelgesiDurumu &durum() { return durum_; }
    const DersCizelgesiDurumu &durum() const { return durum_; }
    const QList<Hesap> &hesaplar() const { return hesaplar_; }
    const QStringList &siniflar() const { return siniflar_; }

    // Edits the server does not have yet (choices changed on the import's
    // page while this timetable was being created): laid over the document
    // the first load brings, as unsaved edits.
    void yukleninceUstuneKoy(ProgramBelgesi belge, QString ad);

    // Loading, saving and versions.
    QCoro::Task<> yukle(bool sessiz = false);
    QCoro::Task<> tazele();
    bool tazelenebilir() const;
    // The user's refresh (F5, the sidebar's "Yenile (F5)") while the editor
    // is shown: the timetable loaded afresh, after asking when edits are
    // unsaved; those stay one undo step away. Nothing while a dialog is
    // open over the editor, a save runs or a generation is under way.
    // `yenilendi` runs only once the timetable did load afresh.
    QCoro::Task<> yenile(std::function<void()> yenilendi = {});
    QCoro::Task<> kaydet();
    QCoro::Task<> surumler();
    // `ek`, when given, is told under the question.
    QCoro::Task<bool> degisiklikleriBirak(const QString &ek = {});
    // The back action: asks before unsaved changes go, then closes the page.
    QCoro::Task<> geri();

    // Commands of the toolbar.
    QCoro::Task<> adiDegistir();
    QCoro::Task<> olustur();
    QCoro::Task<> adaylariGoster();
    void adayUygula(const OlusanAday &aday);
    QCoro::Task<> yazdir(QString deger);
    void geriAl();
    void yinele();

    // The grid and its panel.
    void kipSec(int kip);
    void gorunumSec(CizelgeGorunumu gorunum);
    void yakinlikSec(std::optional<double> yakinlik);
    void kartaDokun(qsizetype indeks);
    QCoro::Task<> satiraDokun(QString satirId);
    void al(const QString &atama, qint64 uzunluk, std::optional<qsizetype> yer = std::nullopt);
    void hucreyeDokun(const Hucre &hucre);
    void birak();
    void seciliKapat();
    void kilit(qsizetype indeks);
    void kaldir(qsizetype indeks);
    void birlestir(qsizetype indeks);
    QCoro::Task<> bol(qsizetype indeks);
    QCoro::Task<> bekleyenBol(QString atama, qint64 uzunluk);
    QCoro::Task<std::optional<QList<qint64>>> parcalariSor(QString dersAdi, qint64 uzunluk);
    QCoro::Task<> ihlalleriGoster();
    void aramaDegisti(const QString &anahtar);
    void panelTercihi(bool genis);

    // The data-entry view's change hook.
    void veriDegisti();

    // Edits the server does not have: unsaved ones, and those a reload kept
    // one undo step away. Every reload the user asks for and every way out
    // of the editor asks first while there are any.
    bool kaydedilmemisVar() const override;
    QCoro::Task<bool> kapanabilir() override;

    // The shown texts and controls, for tests.
    QString baslikMetni() const;
    CizelgeAlani *cizelgeAlani() const { return alan_; }
    DersVerileri *dersVerileri() const;
    QPushButton *dugme(const QString &ad) const;
    QWidget *govde() const;
    QString yuklemeHatasiMetni() const;

protected:
    void showEvent(QShowEvent *olay) override;
    // With unsaved edits the page stays and asks; "yes" then closes it.
    void closeEvent(QCloseEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    // The title's name, and its unsaved mark (" •" or nothing).
    QString baslikAdi() const;
    QString kirliIsareti() const;
    enum class Yukleme { tam, sessiz, istenen };
    // Whether it put a document in place. `birakilan`: the change count at
    // which the user let the unsaved edits go; later ones are kept.
    QCoro::Task<bool> yukleme(Yukleme tur, std::optional<quint64> birakilan = std::nullopt);
    // The unsaved edits an asked-for reload kept in the undo history (the
    // newest whole document there), or none.
    const CizelgeAnligi *saklananDegisiklikler() const;
    // Undo back over a reload, when data edits made since would go: asks first.
    QCoro::Task<> veriliGeriAl();
    // Leaving "Veriler" ends its view: it starts afresh when chosen again.
    void verileriBirak();
    // For the bell times page: the timetable as the service holds it now
    // (none when it cannot be read), and the reload the user asks for, which
    // tells whether the timetable did load afresh.
    QCoro::Task<std::optional<ProgramBelgesi>> servistekiBelge();
    QCoro::Task<bool> istenenYenileme();
    // A dialog or a menu over the editor, a data-entry dialog or a
    // generation works on the document: no reload may replace it.
    bool belgeKullanimda() const;
    void guncelle(bool verileriYenile = true);
    void bildir(const QString &metin, bool hata = false);

    QString id_;
    QList<Hesap> hesaplar_;
    QStringList siniflar_;
    DersCizelgesiDurumu durum_;
    bool olusturuluyor_ = false;
    bool yenileniyor_ = false;
    // What stood when "Kaydet" was pressed: the body without its version,
    // and the change count then.
    struct KayitAni
    {
        Json govde;
        quint64 sayac = 0;
    };
    QCoro::Task<> gonder(KayitAni an);
    // "Kaydet" was asked for while a save ran: what stood then.
    std::optional<KayitAni> siradakiKayit_;
    std::optional<std::pair<ProgramBelgesi, QString>> ustuneKonacak_;
    bool geriAlmaSoruluyor_ = false;

    Tazelenir *tazelenir_;
    UstBaslik *baslik_;
    QWidget *arac_;
    QPushButton *adaylar_;
    QPushButton *geriAl_;
    QPushButton *yinele_;
    QPushButton *surum_;
    QPushButton *kaydet_;
    QStackedWidget *kaydetYeri_;
    QLabel *siradaki_;
    QStackedWidget *govde_;
    BilgiKutusu *hata_;
    BolumluSecim *kipSecimi_;
    QStackedWidget *kipler_;
    CizelgeAlani *alan_;
    QPointer<DersVerileri> veriler_;
};
